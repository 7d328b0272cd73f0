#include "platform/text_screen_size.h"

#include <sys/ioctl.h>
#include <unistd.h>

TTextScreenSize TextScreenSize() {
  winsize size{};
  if (ioctl(STDOUT_FILENO, TIOCGWINSZ, &size) != 0 || size.ws_col == 0 || size.ws_row == 0) return {80, 25};
  // Counts beyond 255 do not fit the mouse driver's text screen.
  auto clamp = [](unsigned n) { return static_cast<std::uint8_t>(n > 255 ? 255 : n); };
  return {clamp(size.ws_col), clamp(size.ws_row)};
}
