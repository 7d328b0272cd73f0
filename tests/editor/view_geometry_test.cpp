#include <gtest/gtest.h>

#include "editor/view_geometry.h"

namespace {

struct GeometryCase {
  const char* Name;
  std::uint8_t SizeIndex;
  std::uint16_t Width, Height;  // only for the custom size (index 9)
  int Pitch, Gap;
};

// The predefined papers and custom sizes at the limits of the two pitch rules.
const GeometryCase Cases[] = {
    {"s1", 0, 0, 0, 4, 1},          {"s2", 1, 0, 0, 3, 1},        {"s3", 2, 0, 0, 2, 2},
    {"s4", 3, 0, 0, 5, 1},          {"s5", 4, 0, 0, 4, 1},        {"s6", 5, 0, 0, 3, 2},
    {"s7", 6, 0, 0, 2, 1},          {"s8", 7, 0, 0, 2, 1},        {"s9", 8, 0, 0, 1, 2},
    {"10x10", 9, 10, 10, 45, 1},    {"175x40", 9, 175, 40, 3, 1}, {"110x91", 9, 110, 91, 5, 1},
    {"2x2", 9, 2, 2, 228, 1},       {"175x270", 9, 175, 270, 1, 1}, {"11x2", 9, 11, 2, 50, 1},
};

class ViewGeometry : public ::testing::TestWithParam<GeometryCase> {
 protected:
  void SetUp() override {
    const GeometryCase& c = GetParam();
    paper = c.SizeIndex == 9 ? PaperSize{c.Width, c.Height} : DefaultPaperSizes[c.SizeIndex];
    view = ViewGeometryFor(c.SizeIndex, paper);
  }

  TDotPlace DotAt(int x, int y) const { return view.DotAt(x, y); }

  PaperSize paper{};
  TViewGeometry view;
};

TEST_P(ViewGeometry, PitchGapCentresAndPointerDots) {
  const GeometryCase& c = GetParam();
  const int p = c.Pitch;
  const int w = paper.Width, h = paper.Height;
  EXPECT_EQ(view.PitchX, p);
  EXPECT_EQ(view.PitchY, p);
  EXPECT_EQ(view.CellDotGap, c.Gap);
  // The dots fit in 550 x 456 pixels.
  EXPECT_LE(p * w, 550);
  EXPECT_LE(p * h, 456);

  const auto first = view.DotCentre(0, 0);
  EXPECT_EQ(first.X, 12 + p / 2);
  EXPECT_EQ(first.Y, 12 + p / 2);
  const auto last = view.DotCentre(static_cast<std::int16_t>(w - 1), static_cast<std::int16_t>(h - 1));
  EXPECT_EQ(last.X, 12 + p * (w - 1) + p / 2);
  EXPECT_EQ(last.Y, 12 + p * (h - 1) + p / 2);

  // Every dot's centre maps back to that dot (corners and the middle).
  for (auto [column, row] : {std::pair{0, 0}, {w - 1, 0}, {0, h - 1}, {w - 1, h - 1}, {w / 2, h / 2}}) {
    const auto centre = view.DotCentre(static_cast<std::int16_t>(column), static_cast<std::int16_t>(row));
    const auto dot = DotAt(centre.X, centre.Y);
    EXPECT_EQ(dot.Column, column);
    EXPECT_EQ(dot.Row, row);
    EXPECT_TRUE(OnPaper(dot, paper));
  }
  // The last pixel of a dot's square still belongs to it; the next is the neighbour's.
  EXPECT_EQ(DotAt(12 + p - 1, 12 + p - 1).Column, 0);
  EXPECT_EQ(DotAt(12 + p, 12).Column, 1);
  // Up to pitch - 1 pixels left of or above the matrix count as column or
  // row 0 (division toward zero); a pitch further is -1, outside.
  EXPECT_EQ(DotAt(12 - (p - 1), 12 - (p - 1)).Column, 0);
  EXPECT_EQ(DotAt(12 - (p - 1), 12 - (p - 1)).Row, 0);
  if (12 - p >= 0) {
    const auto outside = DotAt(12 - p, 12 - p);
    EXPECT_EQ(outside.Column, -1);
    EXPECT_EQ(outside.Row, -1);
    EXPECT_FALSE(OnPaper(outside, paper));
  }
  // Just past the last column and row.
  const auto beyond = DotAt(12 + p * w, 12 + p * h);
  EXPECT_FALSE(OnPaper(beyond, paper));
  EXPECT_EQ(beyond.Column, w);
  EXPECT_EQ(beyond.Row, h);
}

INSTANTIATE_TEST_SUITE_P(Sizes, ViewGeometry, ::testing::ValuesIn(Cases),
                         [](const auto& info) { return std::string("size_") + info.param.Name; });

TEST(ViewGeometryPointer, SevenPixelsLeftOfColumnZeroAtPitchFour) {
  const TViewGeometry view = ViewGeometryFor(0, DefaultPaperSizes[0]);  // pitch 4
  EXPECT_EQ(view.DotAt(11, 100).Column, 0);
  EXPECT_EQ(view.DotAt(7, 100).Column, -1);
}

}  // namespace
