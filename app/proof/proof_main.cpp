// dudivizi-proof: a braille graphic as a true-size PDF or SVG, a 300 dpi PNG,
// or Unicode braille text.
#include <cerrno>
#include <string>
#include <unistd.h>

#include "app/banner.h"
#include "app/error_messages.h"
#include "app/proof/make_proof.h"
#include "app/proof/proof_options.h"
#include "platform/exit_chain.h"
#include "platform/file_stream.h"
#include "platform/program_files.h"
#include "platform/write_all.h"

int main(int argc, char** argv) {
  exitchain::InstallSignalHandlers();
  int exitCode = 0;
  {
    TProofRequest request = ReadProofWords(std::vector<std::string>(argv + (argc > 0 ? 1 : 0), argv + argc));
    request.ProgramPath = OwnProgramPath(argc > 0 ? argv[0] : nullptr);
    if (request.Usage) {
      WriteAll(STDOUT_FILENO, kProofUsage);
    } else if (request.Version) {
      WriteAll(STDOUT_FILENO, "dudivizi-proof " + std::string(kVersion) + "\n");
    } else {
      for (const SwitchNote& note : request.SwitchNotes)
        WriteAll(STDERR_FILENO, "dudivizi-proof: " + note.Switch + ": " + note.Text + "\n");
      TProofOutcome outcome = MakeProof(request);
      if (outcome.ExitCode == 0 && !WriteAll(STDOUT_FILENO, outcome.StandardOutput)) {
        outcome = ProofRefusal(stWriteError, "Standard output error. ");
      }
      // Messages go to standard error, so that they never mix with the
      // braille text on standard output.
      if (outcome.ExitCode != 0) {
        WriteAll(STDERR_FILENO, std::string(ErrorOpening(isatty(STDERR_FILENO))) + outcome.Message + "\n");
      }
      exitCode = outcome.ExitCode;
    }
  }
  exitchain::RunAll();
  return exitCode;
}
