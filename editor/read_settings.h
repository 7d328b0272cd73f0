// The choices a picture is read with that the editor changes (F5, F6, F7,
// Shift+F5, Shift+F6): a reread takes them, and an undone reread gives them
// back.
#pragma once

#include <cstdint>

struct TReadSettings {
  std::uint8_t Darkness = 0;
  bool Resize = false;
  // The lightness threshold, 1 to 9; 0: none given (the picture's own rule).
  std::uint8_t Lightness = 0;
  bool operator==(const TReadSettings&) const = default;
};

// The lightness a step lower or higher: from none given, the step is taken
// from the threshold that pictures with colours are judged at then (5).
// 0 when there is no such step (below 1, above 9).
inline std::uint8_t LightnessStep(std::uint8_t lightness, int step) {
  const int from = lightness == 0 ? 5 : lightness;
  const int to = from + step;
  return to >= 1 && to <= 9 ? static_cast<std::uint8_t>(to) : 0;
}
