// Long seeded random sessions: keys, pointer moves and buttons at random on
// the headless display, with the editor's promises checked after every event.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <string_view>

#include "devices/start_graphics.h"
#include "editor_session.h"
#include "support/temp_folder.h"

namespace {

using namespace std::string_view_literals;

struct RandomKey {
  std::uint8_t Scan, Shift;
  bool Grey;
};

// Every key of the editor but those that leave (Enter, Alt+X; F10 is pressed
// apart, and Y never, so that a session runs to its end), and a few without an action.
constexpr RandomKey kKeys[] = {
    {scF1, 0, false},  {scF2, 0, false},  {scF3, 0, false},   {scF4, 0, false},     {scF5, 0, false},
    {scF6, 0, false},  {scF7, 0, false},  {scF8, 0, false},   {scF9, 0, false},     {scEsc, 0, false},
    {scTab, 0, false}, {scA, 0, false},   {scB, 0, false},    {scL, 0, false},      {scSpace, 0, false},
    {scBackspace, 0, false}, {scUp, 0, true}, {scDown, 0, true}, {scLeft, 0, true}, {scRight, 0, true},
    {scUp, ssCtrl, true}, {scDown, ssCtrl, true}, {scLeft, ssCtrl, true}, {scRight, ssCtrl, true},
    {scZ, ssCtrl, false}, {scZ, ssCtrl, false}, {scY, ssCtrl, false}, {scZ, ssCtrl | ssLeftShift, false},
    {scS, ssCtrl, false},
};

struct Case {
  const char* Name;
  std::vector<std::string> Switches;  // after the file names
  bool Picture;                       // else an output name alone (a new drawing, or an old .gra)
  std::string_view Gra;               // a braille graphic to open, or empty
  unsigned Seed;
};

void PrintTo(const Case& c, std::ostream* os) { *os << c.Name; }

class EditorRandom : public ::testing::TestWithParam<Case> {};

TEST_P(EditorRandom, InvariantsHoldAfterEveryEvent) {
  const Case& c = GetParam();
  TempFolder folder;
  const std::string out = folder / "random.gra";
  std::vector<std::string> params;
  if (c.Picture) params = {SourceRoot() + "/samples/house.bmp", out, "-g"};
  // Written elsewhere: its last line fills rows beyond the paper, which the
  // program would refuse to write back over the file itself.
  if (!c.Gra.empty()) params = {folder.Write("old.gra", std::string(c.Gra)), out};
  if (params.empty()) params = {out};
  params.push_back("-i");
  params.insert(params.end(), c.Switches.begin(), c.Switches.end());

  EditorSession s;
  s.RunWhole = true;
  InitFrom(s.app, s.console, params);
  const int width = s.app.PaperWidth(), height = s.app.PaperHeight();
  std::mt19937 random(c.Seed);
  TDotMatrix first{}, last{};
  TReadSettings firstSettings;
  bool askedToLeave = false;
  int leftDown = 0;

  // screen: also look at every dot on the screen (every few events, which
  // finds a stale dot as well, only later).
  auto check = [&](int event, bool screen) {
    SCOPED_TRACE(testing::Message() << c.Name << ", after event " << event);
    for (int row = 0; row < kMatrixRows; ++row) {
      for (int column = 0; column < kMatrixCols; ++column) {
        const std::uint8_t v = s.app.Matrix[row][column];
        ASSERT_LE(v, 1) << column << "," << row;
        if (row >= height || column >= width) {
          ASSERT_EQ(v, first[row][column]) << "off the paper " << column << "," << row;
        }
      }
    }
    ASSERT_LT(s.app.CursorCol, width);
    ASSERT_LT(s.app.CursorRow, height);
    // The help window covers the matrix.
    if (!screen || !s.devices.Mouse.PointerVisible()) return;
    for (int row = 0; row < height; ++row) {
      for (int column = 0; column < width; ++column) {
        ASSERT_EQ(s.DotColourSeen(column, row), s.app.Matrix[row][column] ? s.app.DotColour : 0)
            << "the screen shows dot " << column << "," << row;
      }
    }
  };
  auto randomEvent = [&] {
    const unsigned what = random() % 10;
    if (askedToLeave) {
      s.Key(scN);  // anything but Y goes back
      askedToLeave = false;
    } else if (what < 4) {
      const RandomKey& key = kKeys[random() % std::size(kKeys)];
      s.Key(key.Scan, key.Shift, key.Grey);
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
    } else if (s.app.Edit && s.app.Edit->History.StateId() != s.app.Edit->SavedState) {
      s.Key(scF10);  // something would be lost: it asks
      askedToLeave = true;
    }
  };

  constexpr int kEvents = 600;
  s.Then([&] {
    first = s.app.Matrix;
    firstSettings = {s.app.Darkness, s.app.Resize};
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
    last = s.app.Matrix;
    ASSERT_TRUE(s.app.Edit);
    const std::size_t steps = s.app.Edit->History.UndoSteps();
    for (std::size_t k = 0; k <= steps; ++k) s.Key(scZ, ssCtrl);
  }).Then([&] {
    check(kEvents, true);
    EXPECT_TRUE(s.app.Matrix == first) << c.Name << ": undoing everything gives the first matrix";
    EXPECT_EQ(s.app.Darkness, firstSettings.Darkness);
    EXPECT_EQ(s.app.Resize, firstSettings.Resize);
    const std::size_t steps = s.app.Edit->History.RedoSteps();
    for (std::size_t k = 0; k < steps; ++k) s.Key(scY, ssCtrl);
  }).Then([&] {
    check(kEvents, true);
    EXPECT_TRUE(s.app.Matrix == last) << c.Name << ": redoing everything gives the last matrix";
  });
  EXPECT_EQ(s.Run(), -1);
  EXPECT_TRUE(s.AllStepsRan()) << c.Name;
  // Leaving (the window's close button) writes a file of the paper's exact size.
  const std::size_t lines = (height + 3) / 4;
  EXPECT_EQ(TempFolder::Read(out).size(), 5 + lines * (width + 2) + 3) << c.Name;
}

// Three lines for a paper of ten rows: the last one also sets rows 10 and 11.
constexpr std::string_view kGra = "\x1b\x35\x00\x1b\x07OOOO@@@ ABC\r\n    GHIJKLMNO\r\nOOOOOOOOOOOOOO\r\n\x1b\x06\x1a"sv;

INSTANTIATE_TEST_SUITE_P(Sessions, EditorRandom,
                         testing::Values(Case{"empty A4", {}, false, {}, 1},
                                         Case{"picture, A3 at 1.6", {"-s9"}, true, {}, 2},
                                         Case{"picture, custom reaching the Exit button", {"-w110", "-h91", "-d5"}, true,
                                              {}, 3},
                                         Case{"picture, tiny custom", {"-w5", "-h7", "-r"}, true, {}, 4},
                                         Case{"braille graphic, 10 x 10", {"-w10", "-h10"}, false, kGra, 5}),
                         [](const testing::TestParamInfo<Case>& info) { return "Seed" + std::to_string(info.param.Seed); });

}  // namespace
