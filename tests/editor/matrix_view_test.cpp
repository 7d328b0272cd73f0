#include <gtest/gtest.h>

#include "editor_session.h"

namespace {

// A raised dot is a single pixel up to pitch 3 and a circle outline of
// radius pitch / 2 - 1 above; a lowered one paints the same pixels black.
TEST(MatrixView, DotsArePixelsOrCirclesByPitch) {
  struct Case {
    std::uint8_t SizeIndex;
    std::uint16_t Width, Height;
    int Radius;  // 0: one pixel
  };
  for (const Case c : {Case{1, 0, 0, 0}, Case{0, 0, 0, 1}, Case{3, 0, 0, 1}, Case{9, 10, 10, 21}}) {
    SCOPED_TRACE(c.Radius);
    EditorSession s(c.SizeIndex, c.Width, c.Height);
    s.Then([&] { s.ClickDot(1, 1); }).Then([&] {
      const auto centre = s.Centre(1, 1);
      const int x = centre.X, y = centre.Y, r = c.Radius;
      if (r == 0) {
        EXPECT_EQ(s.Pixel(x, y), 14);
        EXPECT_EQ(CountColour(s, 14, x - 5, y - 5, x + 5, y + 5), 1);
      } else {
        for (auto [dx, dy] : {std::pair{0, -r}, {0, r}, {-r, 0}, {r, 0}}) EXPECT_EQ(s.Pixel(x + dx, y + dy), 14);
        EXPECT_EQ(s.Pixel(x, y), 0) << "not filled";
        EXPECT_EQ(s.Pixel(x + r + 1, y), 0);
        EXPECT_EQ(s.Pixel(x, y - r - 1), 0);
      }
      s.ClickDot(1, 1, mbRight);
      s.ClickDot(1, 1);
    }).Then([&] {
      const auto centre = s.Centre(1, 1);
      EXPECT_EQ(CountColour(s, 14, centre.X - 25, centre.Y - 25, centre.X + 25, centre.Y + 25), 0);
    });
    EXPECT_EQ(s.Run(), TEditorEnd::Write);
    EXPECT_TRUE(s.AllStepsRan());
  }
}

// The frame lies half the origin outside the dots: (6, 6) to (17 + pitch x width, 17 + pitch x height).
TEST(MatrixView, TheFrameFollowsThePaper) {
  struct Case {
    std::uint8_t SizeIndex;
    std::uint16_t Width, Height;
    int Right, Bottom;
  };
  for (const Case c : {Case{0, 0, 0, 321, 465}, Case{8, 0, 0, 174, 269}, Case{9, 175, 40, 542, 137}}) {
    SCOPED_TRACE(c.Right);
    EditorSession s(c.SizeIndex, c.Width, c.Height);
    s.Then([&] {
      for (auto [x, y] : {std::pair{6, 6}, {c.Right, 6}, {6, c.Bottom}, {c.Right, c.Bottom}, {6, 100}}) {
        EXPECT_EQ(s.Pixel(x, y), 15) << x << "," << y;
      }
      EXPECT_EQ(s.Pixel(c.Right + 1, c.Bottom), 0);
      EXPECT_EQ(s.Pixel(6, c.Bottom + 1), 0);
      EXPECT_EQ(s.Pixel(7, 7), 0);
    });
    EXPECT_EQ(s.Run(), TEditorEnd::Write);
    EXPECT_TRUE(s.AllStepsRan());
  }
}

}  // namespace
