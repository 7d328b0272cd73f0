// dudivizi-proof: a braille graphic as a true-size PDF or SVG, a 300 dpi PNG,
// or Unicode braille text.
#include <cerrno>
#include <string>
#include <unistd.h>

#include "app/app.h"
#include "app/proof/make_proof.h"
#include "app/proof/proof_options.h"
#include "platform/exit_chain.h"
#include "platform/text_console.h"

namespace {

// Messages go to standard error, so that they never mix with the braille text
// on standard output. The proof asks nothing, so there are no keys.
class TErrorConsole : public TKeylessConsole {
 public:
  void Write(std::string_view text) override { WriteAll(STDERR_FILENO, text); }

  static bool WriteAll(int fd, std::string_view text) {
    while (!text.empty()) {
      const ssize_t n = write(fd, text.data(), text.size());
      if (n < 0 && errno == EINTR) continue;
      if (n <= 0) return false;
      text.remove_prefix(static_cast<std::size_t>(n));
    }
    return true;
  }
};

}  // namespace

int main(int argc, char** argv) {
  exitchain::InstallSignalHandlers();
  int exitCode = 0;
  {
    TErrorConsole console;
    const TProofRequest request = ReadProofWords(std::vector<std::string>(argv + (argc > 0 ? 1 : 0), argv + argc));
    auto app = std::make_unique<TGraphicApp>();
    app->Con = &console;
    exitCode = ExitCodeOf([&] {
      if (request.Usage) {
        TErrorConsole::WriteAll(STDOUT_FILENO, kProofUsage);
      } else {
        std::string text;
        MakeProof(*app, request, text);
        if (!TErrorConsole::WriteAll(STDOUT_FILENO, text)) app->ReportError(stWriteError, "Standard output error. ");
      }
    });
  }
  exitchain::RunAll();
  return exitCode;
}
