// The CUPS filter of a queue made with dudivizi.ppd: a picture of a format
// the program reads becomes the bytes of its braille graphic on standard
// output, converted by the installed program in batch mode, exactly as
// `dudivizi PICTURE OUT.gra -i SWITCHES` converts it.
//   dudivizi-filter JOB USER TITLE COPIES OPTIONS [FILE]
// That is CUPS's filter interface: argv[0] is the queue's name, the document
// is FILE or standard input, its type is in CONTENT_TYPE and the queue's PPD
// in PPD. The job's options and title are outside input: the options are
// only compared with fixed tables (cups/job_switches.h), the title is not
// used, and the program is started without a shell on file names of the
// filter's own.
#include <cups/cups.h>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <optional>
#include <spawn.h>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

#include "cups/job_switches.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;

// Set when CUPS cancels the job (SIGTERM). A signal handler can reach no
// object, hence a variable of the file.
volatile std::sig_atomic_t Cancelled = 0;

extern "C" void OnTerminate(int) { Cancelled = 1; }

void Log(const char* level, const std::string& text) { std::fprintf(stderr, "%s: %s\n", level, text.c_str()); }

// The program: beside the filter (a build folder), else in the bin folder of
// the installation the filter lies in (PREFIX/lib/cups/filter).
std::optional<std::string> FindProgram() {
  std::error_code error;
  const fs::path self = fs::read_symlink("/proc/self/exe", error);
  if (error) return std::nullopt;
  const fs::path folder = self.parent_path();
  for (const fs::path& candidate : {folder / "dudivizi", folder / "../../../bin/dudivizi"}) {
    if (access(candidate.c_str(), X_OK) == 0) return candidate.lexically_normal().string();
  }
  return std::nullopt;
}

// A folder of the filter's own in the job's temporary folder, removed with
// everything in it when the filter ends.
class TScratchFolder {
 public:
  TScratchFolder() {
    const char* base = std::getenv("TMPDIR");
    std::string name = std::string(base && *base ? base : "/tmp") + "/dudivizi-XXXXXX";
    if (mkdtemp(name.data())) Path = name;
  }
  ~TScratchFolder() {
    std::error_code ignored;
    if (!Path.empty()) fs::remove_all(Path, ignored);
  }
  TScratchFolder(const TScratchFolder&) = delete;
  TScratchFolder& operator=(const TScratchFolder&) = delete;
  std::string Path;  // empty when it could not be made
};

bool WriteAll(int fd, const char* data, std::size_t size) {
  while (size > 0) {
    const ssize_t n = write(fd, data, size);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    data += n;
    size -= static_cast<std::size_t>(n);
  }
  return true;
}

bool CopyStream(int from, int to) {
  char buffer[65536];
  for (;;) {
    const ssize_t n = read(from, buffer, sizeof buffer);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return false;
    if (n == 0) return true;
    if (!WriteAll(to, buffer, static_cast<std::size_t>(n))) return false;
  }
}

// The document under a name of the folder with the ending its type is read
// by: a link to the file CUPS names, or a copy of standard input.
bool PlaceDocument(const char* file, const std::string& target) {
  if (file) {
    std::error_code error;
    const fs::path whole = fs::absolute(file, error);
    return !error && symlink(whole.c_str(), target.c_str()) == 0;
  }
  const int out = open(target.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
  if (out < 0) return false;
  const bool copied = CopyStream(STDIN_FILENO, out);
  return close(out) == 0 && copied;
}

std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// Runs the program with the words given, its standard input empty and its
// output in files of the folder; its exit code, or -1 when it could not be
// started or was stopped by a signal. A cancelled job stops it too.
int RunProgram(const std::string& program, const std::vector<std::string>& words, const std::string& outPath,
               const std::string& errPath) {
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  std::vector<char*> argv;
  argv.push_back(const_cast<char*>(program.c_str()));
  for (const std::string& word : words) argv.push_back(const_cast<char*>(word.c_str()));
  argv.push_back(nullptr);
  pid_t pid = 0;
  const int started = posix_spawn(&pid, program.c_str(), &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  if (started != 0) return -1;
  int status = 0;
  bool stopped = false;
  while (waitpid(pid, &status, 0) < 0) {
    if (errno != EINTR) return -1;
    if (Cancelled && !stopped) {
      kill(pid, SIGTERM);
      stopped = true;
    }
  }
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// The program's lines for the log: without its carriage returns, the
// indentation of its messages and the scratch folder's path.
std::vector<std::string> MessageLines(const std::string& text, const std::string& folder) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  std::string line;
  while (std::getline(in, line)) {
    std::string clean;
    for (char c : line) {
      if (c != '\r') clean += c;
    }
    for (std::size_t at; (at = clean.find(folder + "/")) != std::string::npos;) clean.erase(at, folder.size() + 1);
    const std::size_t first = clean.find_first_not_of(' ');
    if (first != std::string::npos) lines.push_back(clean.substr(first));
  }
  return lines;
}

// The copies CUPS asks for: a whole number from 1 to 9999, else one.
int CopiesOf(const char* text) {
  int copies = 0;
  for (const char* c = text; *c; ++c) {
    if (*c < '0' || *c > '9' || copies > 999) return 1;
    copies = copies * 10 + (*c - '0');
  }
  return copies >= 1 ? copies : 1;
}

int Filter(int argc, char** argv) {
  // A type of cupsd's own table, safe to name.
  const char* type = std::getenv("CONTENT_TYPE");
  const std::optional<std::string_view> ending = PictureEnding(type ? type : "");
  if (!ending) {
    Log("ERROR", "Dudivizi does not convert documents of the type " + std::string(type ? type : "(none)") + ".");
    return 1;
  }
  TScratchFolder folder;
  if (folder.Path.empty()) {
    Log("ERROR", std::string("Dudivizi has no temporary folder: ") + std::strerror(errno));
    return 1;
  }
  const std::string document = folder.Path + "/picture" + std::string(*ending);
  if (!PlaceDocument(argc == 7 ? argv[6] : nullptr, document)) {
    Log("ERROR", std::string("Dudivizi cannot read the document: ") + std::strerror(errno));
    return 1;
  }
  const std::optional<std::string> program = FindProgram();
  if (!program) {
    Log("ERROR", "The dudivizi program is not installed beside its filter.");
    return 1;
  }
  cups_option_t* options = nullptr;
  const int count = cupsParseOptions(argv[5], 0, &options);
  const char* ppdPath = std::getenv("PPD");
  const std::string ppd = ppdPath ? ReadFile(ppdPath) : std::string();
  const TJobSwitches chosen = JobSwitches(
      [&](std::string_view option) -> std::optional<std::string> {
        const char* value = cupsGetOption(std::string(option).c_str(), count, options);
        if (value) return std::string(value);
        return std::nullopt;
      },
      [&](std::string_view option) { return PpdDefault(ppd, option); });
  cupsFreeOptions(count, options);
  for (const std::string& option : chosen.Unknown)
    Log("WARNING", "The " + option + " asked for is not one of this queue's; Dudivizi's default is used.");

  const std::string graphicPath = folder.Path + "/picture.gra";
  std::vector<std::string> words = {document, graphicPath, "-i"};
  words.insert(words.end(), chosen.Switches.begin(), chosen.Switches.end());
  std::string shown = "dudivizi PICTURE OUT.gra -i";
  for (const std::string& word : chosen.Switches) shown += " " + word;
  Log("DEBUG", "Converting with " + shown);
  const std::string outPath = folder.Path + "/program.out", errPath = folder.Path + "/program.err";
  const int code = RunProgram(*program, words, outPath, errPath);
  if (Cancelled) return 1;
  const std::vector<std::string> said = MessageLines(ReadFile(outPath), folder.Path);
  const std::vector<std::string> reasons = MessageLines(ReadFile(errPath), folder.Path);
  for (const std::string& line : said) Log("DEBUG", line);
  if (code != 0) {
    // The reason on standard error is the precise one; the message after
    // "Error!" says the same in the program's words.
    std::string why = !reasons.empty() ? reasons.back() : said.empty() ? std::string() : said.back();
    if (why.starts_with("dudivizi: ")) why.erase(0, 10);
    Log("ERROR", "Dudivizi could not convert the picture (exit code " + std::to_string(code) + "): " + why);
    return 1;
  }
  // Hints such as "no dot is raised" concern the user.
  for (const std::string& line : reasons) Log("WARNING", line);

  const int in = open(graphicPath.c_str(), O_RDONLY | O_CLOEXEC);
  if (in < 0) {
    Log("ERROR", std::string("Dudivizi's braille graphic cannot be read: ") + std::strerror(errno));
    return 1;
  }
  const int copies = CopiesOf(argv[4]);
  bool sent = true;
  for (int copy = 0; copy < copies && sent && !Cancelled; ++copy) {
    sent = lseek(in, 0, SEEK_SET) == 0 && CopyStream(in, STDOUT_FILENO);
  }
  close(in);
  if (!sent) {
    Log("ERROR", std::string("Dudivizi could not send the braille graphic: ") + std::strerror(errno));
    return 1;
  }
  return Cancelled ? 1 : 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 6 || argc > 7) {
    std::fprintf(stderr, "Usage: dudivizi-filter job-id user title copies options [file]\n");
    return 1;
  }
  struct sigaction action {};
  action.sa_handler = OnTerminate;
  sigemptyset(&action.sa_mask);
  sigaction(SIGTERM, &action, nullptr);  // without SA_RESTART: the wait for the program is woken
  signal(SIGPIPE, SIG_IGN);
  return Filter(argc, argv);
}
