/*
 * Checks how the 640 by 480 screen is placed in a window and how pixels are mapped between the
 * two. FitScreen yields the drawn rectangle, which WindowToScreen and ScreenToWindow then take as
 * their geometry. The mapping is compared with a separate floating-point calculation over whole
 * windows, and the two directions are checked against each other at whole scales.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "platform/display.h"
#include "platform/screen_fit.h"

namespace {

struct FitCase {
  const char* Name;
  int WindowWidth, WindowHeight;
  TScreenFit Fit;
};

TEST(ScreenFit, WholeScaleWheneverOneFitsElseTheLargestSmoothOne) {
  // At 1300x1000 the scale is 2, and the spare 20 and 40 pixels are halved into borders of 10 and
  // 20. At 800x400 no whole scale fits: the width becomes 400 * 640 / 480, cut to 533, and the
  // left border (800 - 533) / 2, cut to 133. An empty window still gets a 1x1 rectangle, so
  // dividing by the drawn size stays possible.
  for (const FitCase& c : std::vector<FitCase>{
           {"the screen's own size", 640, 480, {0, 0, 640, 480, true}},
           {"twice the size", 1280, 960, {0, 0, 1280, 960, true}},
           {"a little more than twice", 1300, 1000, {10, 20, 1280, 960, true}},
           {"a pixel short of twice", 1279, 959, {319, 239, 640, 480, true}},
           {"wide: the height decides", 2000, 960, {360, 0, 1280, 960, true}},
           {"tall: the width decides", 1280, 2000, {0, 520, 1280, 960, true}},
           {"three times", 1920, 1440, {0, 0, 1920, 1440, true}},
           {"narrower than the screen", 480, 400, {0, 20, 480, 360, false}},
           {"lower than the screen", 800, 400, {133, 0, 533, 400, false}},
           {"the screen's aspect, smaller", 320, 240, {0, 0, 320, 240, false}},
           {"no size at all", 0, 0, {0, 0, 1, 1, false}},
       }) {
    const TScreenFit fit = FitScreen(c.WindowWidth, c.WindowHeight);
    EXPECT_EQ(fit, c.Fit) << c.Name << ": got " << fit.X << "," << fit.Y << " " << fit.Width << "x"
                          << fit.Height << (fit.Sharp ? " sharp" : " smooth");
  }
}

// The screen pixel drawn at a window pixel, from the geometry alone: the one
// under the window pixel's centre, the borders giving the edge.
TPixel Shown(const TScreenFit& fit, TPixel w) {
  // With 480 window pixels for 640 screen pixels, window pixel 479 gives 479.5 * 640 / 480 =
  // 639.3, so screen pixel 639. The clamp turns border positions into 0 or size - 1.
  auto axis = [](int v, int start, int drawn, int size) {
    const double at = std::floor((v - start + 0.5) * size / drawn);
    return static_cast<int>(std::fmin(std::fmax(at, 0), size - 1));
  };
  return {axis(w.X, fit.X, fit.Width, kScreenWidth), axis(w.Y, fit.Y, fit.Height, kScreenHeight)};
}

TEST(ScreenFit, EveryWindowPixelPointsAtTheScreenPixelShownThere) {
  for (const auto& [width, height] : std::vector<std::pair<int, int>>{
           {640, 480}, {1300, 1000}, {1920, 1200}, {480, 400}, {800, 400}, {333, 251}}) {
    const TScreenFit fit = FitScreen(width, height);
    for (int y = 0; y < height; ++y)
      for (int x = 0; x < width; ++x)
        ASSERT_EQ(WindowToScreen(fit, {x, y}), Shown(fit, {x, y}))
            << "window " << width << "x" << height << ", pixel " << x << "," << y;
  }
}

TEST(ScreenFit, AtAWholeScaleAWarpedPointerIsReadBackWhereItWasPut) {
  // These windows give scales 1, 2 and 3, where each screen pixel owns at least one window pixel.
  // Scaled down, several screen pixels share one, so an exact round trip is impossible.
  for (const auto& [width, height] : std::vector<std::pair<int, int>>{{640, 480}, {1300, 1000}, {2000, 1500}}) {
    const TScreenFit fit = FitScreen(width, height);
    for (int y = 0; y < kScreenHeight; ++y)
      for (int x = 0; x < kScreenWidth; ++x)
        ASSERT_EQ(WindowToScreen(fit, ScreenToWindow(fit, {x, y})), (TPixel{x, y}))
            << "window " << width << "x" << height << ", screen pixel " << x << "," << y;
  }
  // Scaled down, the window pixel lies within the screen pixel's reach.
  const TScreenFit small = FitScreen(480, 360);
  EXPECT_EQ(ScreenToWindow(small, {0, 0}), (TPixel{0, 0}));
  EXPECT_EQ(ScreenToWindow(small, {639, 479}), (TPixel{479, 359}));
  EXPECT_EQ(ScreenToWindow(small, {320, 240}), (TPixel{240, 180}));
}

}  // namespace
