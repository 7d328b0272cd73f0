// Long seeded random sessions: keys, pointer moves and buttons at random on
// the headless display, with the editor's promises checked after every event.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <set>
#include <utility>
#include <string>
#include <string_view>

#include "devices/start_graphics.h"
#include "editor_session.h"

namespace {

struct RandomKey {
  std::uint8_t Scan, Shift;
  bool Grey;
};

// Every key of the editor but those that leave (Enter, Alt+X; F10 is pressed
// apart, and Y never, so that a session runs to its end; Enter only while a
// part floats, when it puts the part down), and a few without an action.
constexpr RandomKey kKeys[] = {
    {scF1, 0, false},  {scF2, 0, false},  {scF3, 0, false},   {scF4, 0, false},     {scF5, 0, false},
    {scF6, 0, false},  {scF7, 0, false},  {scF8, 0, false},   {scF9, 0, false},     {scEsc, 0, false},
    {scTab, 0, false}, {scA, 0, false},   {scB, 0, false},    {scL, 0, false},      {scSpace, 0, false},
    {scBackspace, 0, false}, {scUp, 0, true}, {scDown, 0, true}, {scLeft, 0, true}, {scRight, 0, true},
    {scUp, ssCtrl, true}, {scDown, ssCtrl, true}, {scLeft, ssCtrl, true}, {scRight, ssCtrl, true},
    {scZ, ssCtrl, false}, {scZ, ssCtrl, false}, {scY, ssCtrl, false}, {scZ, ssCtrl | ssLeftShift, false},
    {scS, ssCtrl, false},
    // The drawing tools, their styles and patterns, and the selection's keys.
    {scP, ssAlt, false}, {scL, ssAlt, false}, {scR, ssAlt, false}, {scE, ssAlt, false}, {scF, ssAlt, false},
    {scS, ssAlt, false}, {scS, ssAlt, false}, {scD, ssAlt, false}, {sc0, ssAlt, false}, {sc3, ssAlt, false},
    {scH, ssAlt, false}, {scV, ssAlt, false}, {scO, ssAlt, false}, {scDel, 0, true}, {scDel, ssLeftShift, true},
    {scIns, ssCtrl, true}, {scIns, ssLeftShift, true}, {scIns, ssLeftShift, true},
};

struct Case {
  const char* Name;
  std::uint8_t SizeIndex;
  std::uint16_t Width, Height;  // of a custom paper (index 9)
  TReadSettings Reading;
  bool Picture;    // the host rereads a picture; else a new drawing
  bool Graphic;    // opened on a braille graphic's dots, its last line filling rows beyond the paper
  unsigned Seed;
};

void PrintTo(const Case& c, std::ostream* os) { *os << c.Name; }

class EditorRandom : public ::testing::TestWithParam<Case> {};

TEST_P(EditorRandom, InvariantsHoldAfterEveryEvent) {
  const Case& c = GetParam();
  EditorSession s(c.SizeIndex, c.Width, c.Height);
  s.Setup.Reading = c.Reading;
  // Letters of one, two and three dots, and space.
  s.Letters['a'] = 1;
  s.Letters['b'] = 3;
  s.Letters['l'] = 7;
  if (c.Picture) s.WithPicture();
  const int width = s.Width(), height = s.Height();
  if (c.Graphic) {
    for (int column = 0; column < width; column += 3) s.Start[column % height][column] = 1;
    // The last line of four rows sets rows 10 and 11 as well, which are never shown.
    for (int row = 8; row < 12; ++row) std::fill_n(s.Start[row].begin(), width, 1);
  }
  std::mt19937 random(c.Seed);
  TDotMatrix first{}, last{};
  TReadSettings firstSettings;
  bool askedToLeave = false;
  std::size_t undone = 0;
  int leftDown = 0;

  // screen: also look at every dot on the screen (every few events, which
  // finds a stale dot as well, only later).
  auto check = [&](int event, bool screen) {
    SCOPED_TRACE(testing::Message() << c.Name << ", after event " << event);
    for (int row = 0; row < kMatrixRows; ++row) {
      for (int column = 0; column < kMatrixCols; ++column) {
        const std::uint8_t v = s.Dots()[row][column];
        ASSERT_LE(v, 1) << column << "," << row;
        if (row >= height || column >= width) {
          ASSERT_EQ(v, first[row][column]) << "off the paper " << column << "," << row;
        }
      }
    }
    ASSERT_LT(s.State().CursorColumn, width);
    ASSERT_LT(s.State().CursorRow, height);
    // Nothing floats or is dragged but with the tool that does it.
    const TSelection& selection = s.editor->Selection();
    const bool selecting = selection.State() != TSelection::TState::None;
    if (selecting) {
      ASSERT_EQ(s.State().DrawTool, TDrawTool::Select);
      // Moved, turned or pasted, a part keeps a dot on the paper to be taken by.
      ASSERT_FALSE(ClipToPaper(selection.Rect(), s.Setup.Paper).Empty());
    }
    if (!s.editor->Preview().empty()) {
      ASSERT_EQ(s.State().Drag, TDrag::Shape);
    }
    // The help window covers the matrix.
    if (!screen || !s.devices.Mouse.PointerVisible()) return;
    std::set<std::pair<int, int>> preview;
    for (const TDotPlace& dot : s.editor->Preview()) preview.insert({dot.Column, dot.Row});
    const bool floating = selection.State() == TSelection::TState::Floating;
    const TDotRect part = selection.Rect(), origin = selection.Origin();
    const TDotBlock partDots = selection.Dots(s.Dots());
    // At pitch 1 the selection's frame lies on the dots round it.
    const bool frameOnDots = selecting && s.View().PitchX == 1;
    for (int row = 0; row < height; ++row) {
      for (int column = 0; column < width; ++column) {
        const bool onFrame = (column == part.Column - 1 || column == part.Column + part.Width ||
                              row == part.Row - 1 || row == part.Row + part.Height) &&
                             column >= part.Column - 1 && column <= part.Column + part.Width &&
                             row >= part.Row - 1 && row <= part.Row + part.Height;
        if (frameOnDots && onFrame) continue;
        // The shape being dragged over the matrix (lowering dots in dark
        // grey), a floating part over its old place, which shows empty.
        std::uint8_t colour = s.Dots()[row][column] ? s.State().DotColour : 0;
        if (preview.count({column, row})) {
          colour = s.State().Tool == TTool::Pencil ? s.State().DotColour : 8;
        } else if (floating && part.Contains({column, row})) {
          colour = partDots.At(column - part.Column, row - part.Row) ? s.State().DotColour : 0;
        } else if (floating && origin.Contains({column, row})) {
          colour = 0;
        }
        // F9's spots, in their colour until the next key.
        const TDotMatrix* spots = s.editor->CheckShown();
        if (spots && (*spots)[row][column] && s.editor->ShownDot(column, row)) colour = CheckColour(s.State().DotColour);
        ASSERT_EQ(s.DotColourSeen(column, row), colour) << "the screen shows dot " << column << "," << row;
      }
    }
  };
  auto randomEvent = [&] {
    const unsigned what = random() % 10;
    if (askedToLeave) {
      s.Key(scN);  // anything but Y goes back
      askedToLeave = false;
    } else if (what < 4) {
      if (s.editor->Selection().State() == TSelection::TState::Floating && random() % 4 == 0) {
        s.Key(scEnter);
      } else {
        const RandomKey& key = kKeys[random() % std::size(kKeys)];
        s.Key(key.Scan, key.Shift, key.Grey);
      }
    } else if (what < 5) {
      // Shift held or let go for a shape being dragged.
      s.display.InjectShiftState(random() % 2 ? ssLeftShift : 0);
    } else if (what < 7) {
      int x = static_cast<int>(random() % kScreenWidth), y = static_cast<int>(random() % kScreenHeight);
      // Not onto the Exit button, where the left button leaves.
      if (x >= ExitButtonRect.X && y >= ExitButtonRect.Y) y = ExitButtonRect.Y - 1 - static_cast<int>(random() % 40);
      s.MoveTo(x, y);
    } else if (what < 9) {
      const MouseButton button = random() % 3 ? mbLeft : mbRight;
      const bool down = button == mbLeft ? !leftDown : random() % 2;
      if (button == mbLeft) leftDown = down;
      if (button == mbLeft && s.devices.Mouse.PointerX() >= ExitButtonRect.X &&
          s.devices.Mouse.PointerY() >= ExitButtonRect.Y) {
        s.MoveTo(0, 0);
      }
      (down ? s.Press(button) : s.Release(button));
    } else if (s.editor->History().StateId() != s.State().SavedState) {
      s.Key(scF10);  // something would be lost: it asks
      askedToLeave = true;
    }
  };

  constexpr int kEvents = 600;
  s.Then([&] {
    first = s.Dots();
    firstSettings = s.State().Reading;
    check(0, true);
  });
  for (int event = 1; event <= kEvents; ++event) {
    s.Then([&, event] {
      check(event, event % 5 == 0);
      if (event < kEvents) randomEvent();
    });
  }
  // The stroke ends, the help window and the question close; then every change is undone.
  s.Then([&] { s.Release(mbLeft), s.Key(scN); }).Then([&] {
    check(kEvents, true);
    last = s.Dots();
    undone = s.editor->History().UndoSteps();
    // One more: the first takes a part afloat back, if there is one.
    for (std::size_t k = 0; k <= undone; ++k) s.Key(scZ, ssCtrl);
  }).Then([&] {
    check(kEvents, true);
    EXPECT_TRUE(s.Dots() == first) << c.Name << ": undoing everything gives the first matrix";
    EXPECT_EQ(s.State().Reading.Darkness, firstSettings.Darkness);
    EXPECT_EQ(s.State().Reading.Resize, firstSettings.Resize);
    // As many as were undone: the session may have left changes to redo.
    for (std::size_t k = 0; k < undone; ++k) s.Key(scY, ssCtrl);
  }).Then([&] {
    check(kEvents, true);
    EXPECT_TRUE(s.Dots() == last) << c.Name << ": redoing everything gives the last matrix";
  });
  // Leaving (the window's close button) hands back the dots to be written.
  EXPECT_EQ(s.Run(), TEditorEnd::Write);
  EXPECT_TRUE(s.AllStepsRan()) << c.Name;
  EXPECT_TRUE(s.Dots() == last) << c.Name;
}

INSTANTIATE_TEST_SUITE_P(Sessions, EditorRandom,
                         testing::Values(Case{"empty A4", 0, 0, 0, {3, true}, false, false, 1},
                                         Case{"picture, A3 at 1.6", 8, 0, 0, {3, true}, true, false, 2},
                                         Case{"picture, custom reaching the Exit button", 9, 110, 91, {5, true}, true,
                                              false, 3},
                                         Case{"picture, tiny custom", 9, 5, 7, {3, false}, true, false, 4},
                                         Case{"braille graphic, 10 x 10", 9, 10, 10, {3, true}, false, true, 5}),
                         [](const testing::TestParamInfo<Case>& info) { return "Seed" + std::to_string(info.param.Seed); });

}  // namespace
