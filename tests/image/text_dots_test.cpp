// A found word's box in dots, as the conversion lays the pixels on them.
#include <gtest/gtest.h>

#include "image/text_dots.h"

namespace {

struct DotsCase {
  const char* name;
  TDotLayout layout;
  TPixelBox box;
  TDotBox dots;
};

class DotsOfTest : public testing::TestWithParam<DotsCase> {};

TEST_P(DotsOfTest, AreTheDotsSharingAreaWithTheBox) {
  EXPECT_EQ(DotsOf(GetParam().box, GetParam().layout), GetParam().dots);
}

// Scale 4: dot k spans pixels 4k to 4k + 3.
const TDotLayout kByFour{4, 20, 10, false, 40};

INSTANTIATE_TEST_SUITE_P(
    Cases, DotsOfTest,
    testing::Values(
        DotsCase{"OnDotEdges", kByFour, {8, 4, 16, 12}, {2, 1, 4, 3}},
        DotsCase{"PartlyCoveredDots", kByFour, {9, 3, 17, 13}, {2, 0, 5, 4}},
        DotsCase{"AFractionalScale", {2.5, 20, 10, false, 25}, {5, 2, 6, 8}, {2, 0, 3, 4}},
        // Dot row 9 is the last the conversion fills.
        DotsCase{"ClippedToTheFilledDots", kByFour, {70, 30, 200, 200}, {17, 7, 20, 10}},
        DotsCase{"OutsideTheFilledDots", kByFour, {0, 40, 10, 44}, {}},
        // From the bottom: the picture's last pixel row (39) lies in dot
        // row 0 counted up, matrix row 9; pixel rows 28 to 35 in dot rows
        // 1 and 2 up, matrix rows 8 and 7.
        DotsCase{"RowsFromTheBottom", {4, 20, 10, true, 40}, {0, 28, 4, 36}, {0, 7, 1, 9}},
        DotsCase{"TheBottomRow", {4, 20, 10, true, 40}, {0, 39, 4, 40}, {0, 9, 1, 10}},
        DotsCase{"Direct", DirectLayout({76, 112}, 100, 50), {70, 40, 90, 60}, {70, 40, 76, 50}}),
    [](const testing::TestParamInfo<DotsCase>& info) { return std::string(info.param.name); });

TEST(ResizedLayout, FillsEveryRow) {
  const TDotLayout layout = ResizedLayout({76, 50, 2}, 100, true);
  EXPECT_EQ(layout.Columns, 76);
  EXPECT_EQ(layout.Rows, 50);
  EXPECT_TRUE(layout.FromBottom);
}

}  // namespace
