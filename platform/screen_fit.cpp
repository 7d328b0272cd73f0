#include "platform/screen_fit.h"

#include <algorithm>

#include "platform/display.h"

namespace {

// Floor division for a positive divisor (a border pixel left of or above the
// screen gives a negative numerator).
int FloorDiv(long long n, long long d) { return static_cast<int>(n >= 0 ? n / d : -((-n + d - 1) / d)); }

// The screen coordinate whose span holds the centre of window coordinate w,
// for a screen of `size` pixels drawn `drawn` pixels wide from `start`.
int ToScreen(int w, int start, int drawn, int size) {
  const long long centre2 = 2LL * (w - start) + 1;  // twice the centre's offset
  return std::clamp(FloorDiv(centre2 * size, 2LL * drawn), 0, size - 1);
}

int ToWindow(int s, int start, int drawn, int size) {
  return start + FloorDiv((2LL * s + 1) * drawn, 2LL * size);
}

}  // namespace

TScreenFit FitScreen(int windowWidth, int windowHeight) {
  const int w = std::max(windowWidth, 1), h = std::max(windowHeight, 1);
  TScreenFit fit;
  const int scale = std::min(w / kScreenWidth, h / kScreenHeight);
  if (scale >= 1) {
    fit.Width = kScreenWidth * scale;
    fit.Height = kScreenHeight * scale;
  } else if (static_cast<long long>(w) * kScreenHeight <= static_cast<long long>(h) * kScreenWidth) {
    // Narrower than the screen's aspect: the width decides.
    fit.Width = w;
    fit.Height = std::max(1, static_cast<int>((static_cast<long long>(w) * kScreenHeight + kScreenWidth / 2) / kScreenWidth));
    fit.Sharp = false;
  } else {
    fit.Height = h;
    fit.Width = std::max(1, static_cast<int>((static_cast<long long>(h) * kScreenWidth + kScreenHeight / 2) / kScreenHeight));
    fit.Sharp = false;
  }
  fit.X = (w - fit.Width) / 2;
  fit.Y = (h - fit.Height) / 2;
  return fit;
}

TPixel WindowToScreen(const TScreenFit& fit, TPixel w) {
  return {ToScreen(w.X, fit.X, fit.Width, kScreenWidth), ToScreen(w.Y, fit.Y, fit.Height, kScreenHeight)};
}

TPixel ScreenToWindow(const TScreenFit& fit, TPixel s) {
  return {ToWindow(s.X, fit.X, fit.Width, kScreenWidth), ToWindow(s.Y, fit.Y, fit.Height, kScreenHeight)};
}
