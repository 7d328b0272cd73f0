/*
 * Draws on a TGraphics and reads the picture back with GetPixel, checking shapes, text and saved
 * areas pixel by pixel, and also the font table and the entering of graphics mode. SetPixels turns
 * the picture into a set of points, in which a pixel drawn in colour 0 looks the same as one never
 * touched. The GraphicsTest fixture registers a headless display, detects it and enters graphics,
 * in that order, before each of its tests. Some tests draw on a second TGraphics that never enters
 * a mode, which works because drawing goes to the picture and needs no open screen.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <utility>
#include <vector>

#include "platform/font8x8.h"
#include "platform/graphics.h"
#include "platform/headless_display.h"

namespace {

using Point = std::pair<int, int>;

// Every pixel that is not colour 0.
std::set<Point> SetPixels(const TGraphics& g) {
  std::set<Point> out;
  for (int y = 0; y < kScreenHeight; ++y) {
    for (int x = 0; x < kScreenWidth; ++x) {
      if (g.GetPixel(static_cast<std::int16_t>(x), static_cast<std::int16_t>(y)) != 0) out.insert({x, y});
    }
  }
  return out;
}

// Edges are inclusive. The start values are inside out, so the first point sets all four edges,
// and an empty set leaves Left greater than Right.
struct Box {
  int Left = 1 << 20, Top = 1 << 20, Right = -1, Bottom = -1;
};

Box BoundingBox(const std::set<Point>& points) {
  Box b;
  for (auto [x, y] : points) {
    b.Left = std::min(b.Left, x);
    b.Right = std::max(b.Right, x);
    b.Top = std::min(b.Top, y);
    b.Bottom = std::max(b.Bottom, y);
  }
  return b;
}

class GraphicsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // A failed ASSERT in SetUp keeps the test body from running on a half-prepared screen.
    ASSERT_EQ(g.RegisterDisplayDriver(&display), 0);
    std::int16_t driverClass = 0, mode = 0;
    g.DetectDisplay(driverClass, mode);
    g.EnterGraphics(driverClass, mode, "");
    ASSERT_EQ(g.GraphicsStatus(), grOk);
  }
  // Declared before g, which is given its address: members are destroyed in reverse order, so the
  // display outlives g.
  THeadlessDisplay display;
  TGraphics g;
};

TEST_F(GraphicsTest, CircleOfRadiusOneIsFourPixelsAroundTheCentre) {
  g.SetColor(14);
  g.Circle(100, 50, 1);
  // The centre (100, 50) and the diagonal neighbours stay at colour 0, since Circle draws an
  // outline.
  EXPECT_EQ(SetPixels(g), (std::set<Point>{{99, 50}, {101, 50}, {100, 49}, {100, 51}}));
  EXPECT_EQ(g.GetPixel(101, 50), 14);
}

TEST_F(GraphicsTest, CircleOfRadius21IsAClosedRoundOutline) {
  const int cx = 300, cy = 200, r = 21;
  g.SetColor(9);
  g.Circle(cx, cy, r);
  const std::set<Point> pixels = SetPixels(g);
  ASSERT_FALSE(pixels.empty());
  for (auto [x, y] : pixels) {
    const double distance = std::hypot(x - cx, y - cy);
    // Rounding to the nearest pixel along one axis moves a point at most half a pixel off the true
    // circle; 0.6 leaves a little room.
    EXPECT_NEAR(distance, r, 0.6) << x << "," << y;
    // Square pixels: the same outline under every reflection of the square.
    for (Point mirrored : {Point{2 * cx - x, y}, Point{x, 2 * cy - y}, Point{cx + (y - cy), cy + (x - cx)}})
      EXPECT_TRUE(pixels.count(mirrored)) << x << "," << y;
  }
  for (Point extreme : {Point{cx + r, cy}, Point{cx - r, cy}, Point{cx, cy + r}, Point{cx, cy - r}})
    EXPECT_TRUE(pixels.count(extreme));
  // One closed curve: every pixel reachable from any other through neighbours,
  // and each pixel with at least two neighbours.
  std::set<Point> reached{*pixels.begin()};
  std::vector<Point> todo{*pixels.begin()};
  // A flood fill over the eight neighbours. A pixel is queued only when its insertion into reached
  // is new, so the loop ends.
  while (!todo.empty()) {
    auto [x, y] = todo.back();
    todo.pop_back();
    int neighbours = 0;
    for (int dy = -1; dy <= 1; ++dy) {
      for (int dx = -1; dx <= 1; ++dx) {
        Point n{x + dx, y + dy};
        if ((dx || dy) && pixels.count(n)) {
          ++neighbours;
          if (reached.insert(n).second) todo.push_back(n);
        }
      }
    }
    // Fewer than two neighbours would mean a loose end, that is, a gap in the curve.
    EXPECT_GE(neighbours, 2);
  }
  EXPECT_EQ(reached.size(), pixels.size());
}

TEST_F(GraphicsTest, LinesIncludeBothEndsAndLineToMovesOn) {
  struct LineCase {
    int X1, Y1, X2, Y2;
    // The longer of the two distances plus one: from (30, 40) to (33, 52) that is 12 + 1 = 13, in
    // either direction.
    std::size_t Pixels;
  };
  for (const LineCase& c : std::vector<LineCase>{{10, 10, 20, 10, 11},
                                                 {20, 10, 10, 10, 11},
                                                 {5, 5, 5, 5, 1},
                                                 {0, 0, 7, 7, 8},
                                                 {30, 40, 33, 52, 13},
                                                 {33, 52, 30, 40, 13}}) {
    TGraphics fresh;
    fresh.SetColor(15);
    fresh.MoveTo(c.X1, c.Y1);
    fresh.LineTo(c.X2, c.Y2);
    const std::set<Point> pixels = SetPixels(fresh);
    EXPECT_EQ(pixels.size(), c.Pixels) << c.X1 << "," << c.Y1 << " to " << c.X2 << "," << c.Y2;
    EXPECT_TRUE(pixels.count({c.X1, c.Y1}));
    EXPECT_TRUE(pixels.count({c.X2, c.Y2}));
  }
  // The second LineTo starts where the first ended.
  g.SetColor(7);
  g.MoveTo(0, 0);
  g.LineTo(0, 3);
  g.LineTo(3, 3);
  // Two lines of 4 pixels share the corner (0, 3), which makes 7.
  EXPECT_EQ(SetPixels(g), (std::set<Point>{{0, 0}, {0, 1}, {0, 2}, {0, 3}, {1, 3}, {2, 3}, {3, 3}}));
}

TEST_F(GraphicsTest, LinesAreClippedToTheScreen) {
  g.SetColor(15);
  g.MoveTo(-100, 479);
  g.LineTo(739, 479);
  g.MoveTo(639, -5);
  g.LineTo(639, 2);
  std::set<Point> pixels = SetPixels(g);
  // Of the first line x = 0 to 639 is left, of the second y = 0 to 2. Clipping must cut the parts
  // outside, not move the ends.
  EXPECT_EQ(pixels.size(), 640u + 3u);
  EXPECT_TRUE(pixels.count({639, 479}));
  EXPECT_EQ(g.MaxX(), 639);
  EXPECT_EQ(g.MaxY(), 479);
}

TEST_F(GraphicsTest, RectanglesAndFillsIncludeBothCorners) {
  g.SetColor(15);
  g.Rectangle(20, 15, 10, 10);  // corners in either order
  const std::set<Point> outline = SetPixels(g);
  // The shape is 11 wide and 6 high: two full rows, and two sides of 4 between them so that
  // corners count once, 30 in all.
  EXPECT_EQ(outline.size(), 2u * 11u + 2u * 4u);
  for (Point corner : {Point{10, 10}, Point{20, 10}, Point{10, 15}, Point{20, 15}}) EXPECT_TRUE(outline.count(corner));
  EXPECT_FALSE(outline.count({15, 12}));

  TGraphics fill;
  fill.SetFill(1, 7);
  fill.FillRect(1, 1, 3, 2);
  EXPECT_EQ(SetPixels(fill), (std::set<Point>{{1, 1}, {2, 1}, {3, 1}, {1, 2}, {2, 2}, {3, 2}}));
  EXPECT_EQ(fill.GetPixel(3, 2), 7);
  fill.SetFill(0, 7);  // the empty pattern fills with colour 0
  fill.FillRect(0, 0, 639, 479);
  EXPECT_TRUE(SetPixels(fill).empty());
}

TEST_F(GraphicsTest, XorLineModeInvertsAndRestores) {
  g.SetFill(1, 5);
  g.FillRect(0, 0, 20, 20);
  g.SetLineMode(1);
  g.SetColor(15);
  g.Rectangle(2, 2, 8, 8);
  // 5 ^ 15 is 10, and inverting again gives 5. The corner belongs to two sides, so it also shows
  // that a pixel is inverted once per rectangle; twice would leave 5 here.
  EXPECT_EQ(g.GetPixel(2, 2), 5 ^ 15);
  EXPECT_EQ(g.GetPixel(8, 5), 5 ^ 15);
  g.Rectangle(2, 2, 8, 8);
  EXPECT_EQ(g.GetPixel(2, 2), 5);
  g.SetLineMode(0);
  g.MoveTo(0, 0);
  g.LineTo(4, 0);
  EXPECT_EQ(g.GetPixel(2, 0), 15);
}

TEST_F(GraphicsTest, CentredTextAtSizeTwoSitsOnItsPoint) {
  // "H" is 7 pixels wide and 7 high in its 8 x 8 cell.
  g.SetColor(0);
  g.SetFill(1, 4);
  g.FillRect(80, 80, 120, 120);
  g.SetColor(15);
  g.SetTextFont(0, 0, 2);
  g.SetTextAlign(1, 1);
  g.DrawText(100, 100, "H");
  std::set<Point> white;
  // SetPixels also returns the background of colour 4, so the text has to be picked out by its
  // colour.
  for (auto p : SetPixels(g)) {
    if (g.GetPixel(p.first, p.second) == 15) white.insert(p);
  }
  // The cell is 16 x 16 at size two and begins at 100 - 8 = 92. The 7 font pixels become 14, so
  // the glyph ends at 105 and the cell's last two columns stay empty.
  const Box box = BoundingBox(white);
  EXPECT_EQ(box.Left, 92);
  EXPECT_EQ(box.Top, 92);
  EXPECT_EQ(box.Right, 105);
  EXPECT_EQ(box.Bottom, 105);
  EXPECT_EQ(g.GetPixel(93, 93), 15);  // one font pixel is 2 x 2
  EXPECT_EQ(g.GetPixel(98, 92), 4);   // between the two stems: the background stays
  // Four cells of 8 x 2 pixels: the width counts whole cells, including the empty column of the
  // last letter.
  EXPECT_EQ(g.TextWidth("Exit"), 64);
  EXPECT_EQ(g.TextHeight("Exit"), 16);
}

TEST_F(GraphicsTest, TextSetsOnlyGlyphPixelsAndRedrawingInBlackErasesIt) {
  g.SetTextFont(0, 0, 1);
  g.SetTextAlign(1, 1);
  g.SetColor(14);
  g.DrawText(599, 40, "Pencil");
  const std::set<Point> pencil = SetPixels(g);
  // The cells lie side by side without overlapping, so the pixels on the screen must equal the set
  // bits of the six glyphs.
  std::size_t glyphBits = 0;
  for (char c : std::string("Pencil")) {
    for (std::uint8_t row : Font8x8[static_cast<std::uint8_t>(c)]) glyphBits += static_cast<std::size_t>(__builtin_popcount(row));
  }
  EXPECT_EQ(pencil.size(), glyphBits);
  const Box box = BoundingBox(pencil);
  // Six cells are 48 wide and 8 high, so centring gives x from 575 to 622 and y from 36 to 43.
  EXPECT_GE(box.Left, 599 - 24);
  EXPECT_LE(box.Right, 599 + 23);
  EXPECT_GE(box.Top, 36);
  EXPECT_LE(box.Bottom, 43);
  EXPECT_EQ(g.TextWidth("Pencil"), 48);
  EXPECT_EQ(g.TextHeight("Pencil"), 8);

  // Replacing a label: the old text in colour 0, then the new one.
  g.SetColor(0);
  g.DrawText(599, 40, "Pencil");
  EXPECT_TRUE(SetPixels(g).empty());
  g.SetColor(9);
  g.DrawText(599, 40, "Eraser");
  g.SetColor(0);
  g.DrawText(599, 40, "Eraser");
  EXPECT_TRUE(SetPixels(g).empty());
}

TEST(Font8x8, CodePage437GlyphsAreAllDistinct) {
  // A font map that lends one glyph to a look-alike would show here.
  std::set<std::array<std::uint8_t, 8>> seen;
  const std::array<std::uint8_t, 8> blank{};
  for (int code = 0; code < 256; ++code) {
    const bool shouldBeBlank = code == 0 || code == 0x20 || code == 0xFF;
    EXPECT_EQ(Font8x8[code] == blank, shouldBeBlank) << code;
    if (!shouldBeBlank) {
      EXPECT_TRUE(seen.insert(Font8x8[code]).second) << "glyph " << code << " repeats";
    }
  }
}

TEST(Font8x8, Glyph29IsADoubleHeadedHorizontalArrow) {
  const auto& arrow = Font8x8[29];
  int shaftRow = -1;
  for (int row = 0; row < 8; ++row) {
    if (arrow[row] == 0xFF) shaftRow = row;
  }
  ASSERT_GE(shaftRow, 0) << "a full-width shaft";
  for (int row = 0; row < 8; ++row) {
    std::uint8_t mirrored = 0;
    for (int bit = 0; bit < 8; ++bit) {
      // Reverses the row: bit 0 goes to 0x80 and bit 7 to 0x01. A row equal to its own reverse,
      // such as 0x24, is symmetric.
      if (arrow[row] & (1 << bit)) mirrored |= static_cast<std::uint8_t>(0x80 >> bit);
    }
    EXPECT_EQ(mirrored, arrow[row]) << "row " << row << " symmetric left to right";
  }
  // Heads: wider than the shaft's one row just above and below it.
  EXPECT_NE(arrow[shaftRow - 1], 0);
  EXPECT_NE(arrow[shaftRow + 1], 0);
}

TEST_F(GraphicsTest, SavedAreaComesBackUnchanged) {
  // The help window's rectangle of 363 x 265 must fit the 16-bit size.
  const std::uint16_t size = g.AreaSize(138, 119, 500, 383);
  ASSERT_GT(size, 0);
  // 500 - 138 + 1 = 363 and 383 - 119 + 1 = 265. At two pixels to a byte that is at least 48097
  // bytes, below 65536, while a whole screen would need 153600 and gets 0 as its answer.
  EXPECT_GE(size, 363u * 265u / 2u);
  EXPECT_EQ(g.AreaSize(0, 0, 639, 479), 0) << "a whole screen does not fit 16 bits";

  for (int y = 100; y < 400; ++y) {
    // Neighbours differ by 7 across and 3 down, modulo 16, so an area put back one pixel off does
    // not match.
    for (int x = 130; x < 510; ++x) g.PutPixel(x, y, static_cast<std::uint8_t>((x * 7 + y * 3) % 16));
  }
  const TGraphics::Picture before = g.Pixels();
  std::vector<std::uint8_t> saved(size);
  g.SaveArea(138, 119, 500, 383, saved);
  g.SetFill(1, 7);
  // The fill reaches beyond the saved area on all sides, so the loop below also catches a restore
  // that writes outside it.
  g.FillRect(130, 110, 505, 390);
  g.RestoreArea(138, 119, saved, 0);
  for (int y = 110; y <= 390; ++y) {
    for (int x = 130; x <= 505; ++x) {
      const bool inside = x >= 138 && x <= 500 && y >= 119 && y <= 383;
      ASSERT_EQ(g.GetPixel(x, y), inside ? before[y * 640 + x] : 7) << x << "," << y;
    }
  }
}

TEST_F(GraphicsTest, AreaRestoredElsewhereAndClipped) {
  g.PutPixel(0, 0, 3);
  g.PutPixel(2, 1, 12);  // odd width: the last pixel of a row shares no byte
  std::vector<std::uint8_t> saved(g.AreaSize(0, 0, 2, 1));
  g.SaveArea(2, 1, 0, 0, saved);  // corners in either order
  // Only 2 x 2 of the 3 x 2 area fit here. The pixel of colour 12 would fall at x = 640 and has to
  // be dropped, not carried into another row.
  g.RestoreArea(638, 478, saved, 0);
  EXPECT_EQ(g.GetPixel(638, 478), 3);
  EXPECT_EQ(g.GetPixel(639, 479), 0);
  g.RestoreArea(10, 10, saved, 0);
  EXPECT_EQ(g.GetPixel(10, 10), 3);
  EXPECT_EQ(g.GetPixel(12, 11), 12);
  // A buffer shorter than the area is left alone.
  std::vector<std::uint8_t> tooSmall(saved.size() - 1, 0xAA);
  g.SaveArea(0, 0, 2, 1, tooSmall);
  EXPECT_EQ(tooSmall, std::vector<std::uint8_t>(saved.size() - 1, 0xAA));
  g.RestoreArea(20, 20, tooSmall, 0);
  EXPECT_EQ(g.GetPixel(20, 20), 0);
}

TEST(GraphicsMode, DriverDetectionAndEntering) {
  TGraphics g;
  EXPECT_LT(g.RegisterDisplayDriver(nullptr), 0);
  EXPECT_EQ(g.GraphicsStatus(), grNoDriver);
  EXPECT_FALSE(g.GraphicsStatusText(g.GraphicsStatus()).empty());

  THeadlessDisplay noVideo;
  noVideo.VideoAvailable = false;
  ASSERT_EQ(g.RegisterDisplayDriver(&noVideo), 0);
  std::int16_t driverClass = 0, mode = 0;
  g.DetectDisplay(driverClass, mode);
  EXPECT_LT(driverClass, 0);

  THeadlessDisplay display;
  g.RegisterDisplayDriver(&display);
  g.DetectDisplay(driverClass, mode);
  EXPECT_EQ(driverClass, kVgaClass);
  // The registered display is a VGA, but the class passed in decides. The mismatch has to be
  // refused before a screen is opened.
  g.EnterGraphics(kEgaClass, kVgaHiMode, "");
  EXPECT_NE(g.GraphicsStatus(), grOk) << "an EGA has no 640 x 480 mode";
  EXPECT_FALSE(display.ScreenOpen());

  // Drawn while no mode is entered, to have something that entering must clear.
  g.PutPixel(5, 5, 9);
  g.EnterGraphics(kVgaClass, kVgaHiMode, "");
  EXPECT_EQ(g.GraphicsStatus(), grOk);
  EXPECT_TRUE(g.InGraphics());
  EXPECT_EQ(g.GetPixel(5, 5), 0) << "entering clears the screen";
  g.CloseGraphics();
  EXPECT_FALSE(display.ScreenOpen());

  THeadlessDisplay noWindow;
  noWindow.ScreenCanOpen = false;
  g.RegisterDisplayDriver(&noWindow);
  // Here the mode itself is valid and the screen fails to open, which has its own status.
  g.EnterGraphics(kVgaClass, kVgaHiMode, "");
  EXPECT_EQ(g.GraphicsStatus(), grCannotOpen);
  EXPECT_NE(g.GraphicsStatusText(grCannotOpen), g.GraphicsStatusText(grOk));
}

}  // namespace
