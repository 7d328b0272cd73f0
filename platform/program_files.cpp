/*
 * Works out file paths from the program's own path; only the file beside the program is looked
 * for, the installed path is returned unchecked.
 */
#include "platform/program_files.h"

#include <climits>
#include <unistd.h>

std::string ProgramFile(std::string_view programPath, std::string_view installedFolder,
                        std::string_view fileName) {
  const std::size_t slash = programPath.rfind('/');
  const std::string_view folder = slash == std::string_view::npos ? std::string_view() : programPath.substr(0, slash + 1);
  std::string beside = std::string(folder).append(fileName);
  if (access(beside.c_str(), F_OK) == 0) return beside;
  constexpr std::string_view kBin = "bin/";
  // The slash before "bin/" keeps "/usr/sbin/" from matching; "/usr/bin/" less its last 4
  // characters leaves "/usr/".
  const bool inBin = folder == kBin || (folder.size() > kBin.size() && folder.ends_with("/bin/"));
  if (!inBin) return beside;
  return std::string(folder.substr(0, folder.size() - kBin.size()))
      .append(installedFolder)
      .append("/")
      .append(fileName);
}

std::string OwnProgramPath(const char* argv0) {
  char path[PATH_MAX];
  // readlink writes no terminator, so one byte is held back for it.
  const ssize_t n = readlink("/proc/self/exe", path, sizeof path - 1);
  if (n <= 0) return argv0 ? argv0 : "";
  path[n] = '\0';
  return path;
}
