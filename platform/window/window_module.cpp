// The entry of the window backend when it is built as a module that the
// program loads only once it needs a window (see platform/loaded_display.h).
#include "platform/window/sdl_display.h"

extern "C" __attribute__((visibility("default"))) TDisplay* DudiviziCreateWindowDisplay() {
  return new TSdlDisplay();
}
