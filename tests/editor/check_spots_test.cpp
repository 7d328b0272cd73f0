// F9: the tactile check's spots in their own colour until the next key.
#include <gtest/gtest.h>

#include "editor_session.h"

namespace {

TEST(CheckSpots, F9ColoursTheSpotsUntilTheNextKey) {
  // At 2.0 mm (paper row 1) two empty dots are needed: two bars one empty
  // row apart are too close; a speck of two dots; a bar far from them.
  EditorSession s(1);
  for (int c = 10; c < 20; ++c) s.Start[10][c] = s.Start[12][c] = s.Start[40][c] = 1;
  s.Start[30][50] = s.Start[30][51] = 1;
  auto seen = [&](std::uint8_t bars, std::uint8_t speck, std::uint8_t far) {
    EXPECT_EQ(s.DotColourSeen(10, 10), bars);
    EXPECT_EQ(s.DotColourSeen(19, 12), bars);
    EXPECT_EQ(s.DotColourSeen(51, 30), speck);
    EXPECT_EQ(s.DotColourSeen(15, 40), far);
    EXPECT_EQ(s.DotColourSeen(15, 11), 0) << "the gap stays empty";
  };
  s.Then([&] { s.Key(scF9); }).Then([&] {
    seen(12, 12, 14);
    s.Arrow(scRight);  // any key: the cursor moves, the spots go
  }).Then([&] { seen(14, 14, 14); });
  // F8 to light red dots (yellow, white, then 1 to 12): the spots are light green.
  for (int i = 0; i < 13; ++i) s.Then([&] { s.Key(scF8); });
  s.Then([&] {
    ASSERT_EQ(s.State().DotColour, 12);
    s.Key(scF9);
  }).Then([&] { seen(10, 10, 12); });
  EXPECT_EQ(s.Run(), TEditorEnd::Write);
  EXPECT_TRUE(s.AllStepsRan());
  EXPECT_EQ(s.Dots(), s.Start) << "the check changes no dot";
}

}  // namespace
