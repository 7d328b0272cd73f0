// Which sheet a custom size goes on, at the edges where one sheet stops
// holding it, and where the first dot lies.
#include <gtest/gtest.h>

#include <algorithm>

#include "app/proof/page_layout.h"

namespace {

TEST(LayOutPage, CustomSizeTakesTheSmallestSheetThatHoldsIt) {
  const struct {
    int Columns, Rows;
    double Pitch;
    const char* Sheet;  // nullptr: none holds it
  } cases[] = {
      {84, 118, 2.5, "A4 portrait"},    // 210 x 295 mm: the sheet's full width
      {85, 118, 2.5, "A3 portrait"},    // 212.5 mm wide and too high across A4
      {85, 84, 2.5, "A4 landscape"},    // 212.5 x 210 mm
      {118, 84, 2.5, "A4 landscape"},   // 295 x 210 mm
      {119, 84, 2.5, "A3 landscape"},   // 297.5 mm: wider than A3 upright
      {118, 168, 2.5, "A3 portrait"},   // 295 x 420 mm
      {118, 169, 2.5, nullptr},
      {168, 118, 2.5, "A3 landscape"},  // 420 x 295 mm
      {169, 118, 2.5, nullptr},
      {175, 270, 1.0, "A4 portrait"},   // the largest graphic at the smallest distance
      {2, 2, 10.0, "A4 portrait"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.Columns) + " x " + std::to_string(c.Rows));
    TLayoutRequest request;
    request.SizeIndex = 9;
    request.Columns = c.Columns;
    request.Rows = c.Rows;
    request.Pitch = c.Pitch;
    const TLayoutResult result = LayOutPage(request);
    if (!c.Sheet) {
      EXPECT_FALSE(result.Layout);
      EXPECT_NE(result.Problem, "");
      continue;
    }
    ASSERT_TRUE(result.Layout) << result.Problem;
    EXPECT_STREQ(result.Layout->Sheet.Name, c.Sheet);
    // Centred: as much sheet left of the dot area as right of it.
    const TPageLayout& page = *result.Layout;
    EXPECT_NEAR(page.AreaLeft(), page.Sheet.Width - page.AreaLeft() - page.AreaWidth(), 1e-9);
    EXPECT_NEAR(page.AreaTop(), page.Sheet.Height - page.AreaTop() - page.AreaHeight(), 1e-9);
    EXPECT_DOUBLE_EQ(page.CentreX(1) - page.CentreX(0), c.Pitch);
  }
}

TEST(LayOutPage, DotAndDistanceLimits) {
  const struct {
    std::optional<double> Pitch, Dot;
    bool Accepted;
  } cases[] = {
      {std::nullopt, std::nullopt, true},  // 2.5 and 1.5 mm
      {1.0, 1.0, true},
      {0.99, 0.5, false},
      {10.0, 10.0, true},
      {10.01, 1.5, false},
      {2.0, 2.01, false},
      {2.0, 0.49, false},
      {1.2, std::nullopt, true},  // the dot no wider than its distance
  };
  for (const auto& c : cases) {
    TLayoutRequest request;
    request.SizeIndex = 9;
    request.Columns = request.Rows = 10;
    request.Pitch = c.Pitch;
    request.Dot = c.Dot;
    const TLayoutResult result = LayOutPage(request);
    EXPECT_EQ(result.Layout.has_value(), c.Accepted) << c.Pitch.value_or(0) << " " << c.Dot.value_or(0);
    if (result.Layout) {
      EXPECT_DOUBLE_EQ(result.Layout->Dot, c.Dot.value_or(std::min(kDefaultDot, result.Layout->Pitch)));
    }
  }
}

}  // namespace
