#include "platform/standard_output.h"

#include <sys/stat.h>
#include <unistd.h>

bool IsStandardOutput(const std::string& name) {
  if (name == kStandardStreamName) return true;
  // The same inode on the same device: /dev/stdout leads through
  // /proc/self/fd/1 to "pipe:[...]", which no name opens, and stat follows
  // it all the same.
  struct stat named, out;
  return stat(name.c_str(), &named) == 0 && fstat(STDOUT_FILENO, &out) == 0 && named.st_dev == out.st_dev &&
         named.st_ino == out.st_ino;
}

bool StandardOutputIsTerminal() { return isatty(STDOUT_FILENO) != 0; }

bool StandardOutputIsDevice() {
  struct stat out;
  return fstat(STDOUT_FILENO, &out) == 0 && S_ISCHR(out.st_mode);
}
