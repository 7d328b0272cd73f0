// The choices a picture is read with that the editor changes (F5, F6, F7):
// a reread takes them, and an undone reread gives them back.
#pragma once

#include <cstdint>

struct TReadSettings {
  std::uint8_t Darkness = 0;
  bool Resize = false;
  bool operator==(const TReadSettings&) const = default;
};
