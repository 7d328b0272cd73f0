// Writing a whole text to a file descriptor, as far as it takes it: a write
// cut short goes on with the rest, an interrupted one is tried again. It
// uses write(2) alone, so a signal handler may call it.
#pragma once

#include <cerrno>
#include <string_view>
#include <unistd.h>

// False when the descriptor took no more (a closed pipe, a full disk).
inline bool WriteAll(int fd, std::string_view text) {
  while (!text.empty()) {
    const ssize_t n = write(fd, text.data(), text.size());
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    text.remove_prefix(static_cast<std::size_t>(n));
  }
  return true;
}
