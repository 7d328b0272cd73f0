#include <gtest/gtest.h>

#include <array>
#include <string>

#include "editor_session.h"

namespace {

using Picture = std::vector<std::uint8_t>;

Picture Screen(const EditorSession& s) {
  return {s.devices.Graphics.Pixels().begin(), s.devices.Graphics.Pixels().end()};
}

// The window in 640 x 480 with the 8 x 8 font at size 2: eleven lines of
// keys and the page line.
constexpr int kLeft = 138, kTop = 109, kRight = 500, kBottom = 395;
// What the window's screen save takes: 363 x 287 pixels at 4 bits, and a 4-byte header.
constexpr std::size_t kSaveBytes = 4 + 287 * 182;

using HelpPage = std::array<const char*, 12>;
const HelpPage kFirstPage = {
    "F3 - Pencil \x1d Eraser ", "F4 - Move \x1d Draw     ", "F5 - Reread & darken ",
    "F6 - Reread & lighten",    "F7 - Reread & resize ",   "F8 - Change color    ",
    "^I - Invert picture  ",    "A-Z - Enter braille  ",   "arrows - Move/Draw   ",
    "^arrows - Shift pic. ",    "^X,<Enter> Write+Exit",   "F1 - Next page (1/3)",
};
// The keys added since the first page was made: the history, the file, the
// way out without writing, the full screen, the tactile check, the lightness,
// the print queue.
const HelpPage kLastPage = {
    "^Z Undo ^Y,Sh+^Z Redo", "F2, ^S - Write file  ", "F10 - Exit, no write ", "Alt+X - Write+Exit   ",
    "F11 - Full screen    ", "BkSp - Erase cell    ", "Space - Blank cell   ", "Right button = F3    ",
    "F9 - Tactile check   ", "Sh+F5/F6 - Lightness ", "F12 - Send to printer", "Any key - Close (3/3)",
};

void ExpectHelpShown(const EditorSession& s, const HelpPage& lines = kFirstPage) {
  EXPECT_FALSE(s.devices.Mouse.PointerVisible());
  // Raised frame: white left and top, dark grey right and bottom, two pixels.
  EXPECT_EQ(s.Pixel(kLeft, kTop), 15);
  EXPECT_EQ(s.Pixel(kLeft + 1, kTop + 1), 15);
  EXPECT_EQ(s.Pixel(kLeft, 250), 15);
  EXPECT_EQ(s.Pixel(300, kTop + 1), 15);
  EXPECT_EQ(s.Pixel(kRight, kTop), 8);
  EXPECT_EQ(s.Pixel(kLeft, kBottom), 8);
  EXPECT_EQ(s.Pixel(kRight, kBottom), 8);
  EXPECT_EQ(s.Pixel(kRight - 1, 250), 8);
  EXPECT_EQ(s.Pixel(300, kBottom - 1), 8);
  EXPECT_EQ(s.Pixel(kLeft + 2, kTop + 2), 7);
  EXPECT_EQ(s.Pixel(kRight - 2, kBottom - 2), 7);
  EXPECT_EQ(s.Pixel(kRight + 1, 250), 0) << "nothing beyond the window";
  // Twelve black lines of double-size text centred at x 319, y 131 + 22 i.
  for (int i = 0; i < 12; ++i) {
    const int y = 131 + 22 * i;
    EXPECT_EQ(CountColour(s, 0, kLeft + 2, y - 11, kRight - 2, y + 10), 4 * GlyphBits(lines[i])) << i;
    EXPECT_EQ(CountColour(s, 0, kLeft + 2, y - 11, 150, y + 10), 0) << "centred: nothing left of x 151, line " << i;
    EXPECT_EQ(CountColour(s, 0, 487, y - 11, kRight - 2, y + 10), 0) << "nothing right of x 486, line " << i;
  }
}

// Dots under the window and a mark of the test's own that only a saved screen brings back.
void DrawUnderTheWindow(EditorSession& s) {
  s.ClickDot(50, 40);
  s.ClickDot(75, 100);
  s.devices.Graphics.PutPixel(450, 200, 5);
}

TEST(HelpWindow, F1ShowsTheKeysAndAnyKeyRestoresTheScreenUnderIt) {
  struct Closer {
    const char* Name;
    std::uint8_t Scan;
  };
  // A letter with a pattern, Esc, and an extended key whose second code (63,
  // "?") has a pattern too: none of them does anything else.
  for (const Closer closer : {Closer{"a", scA}, Closer{"Esc", scEsc}, Closer{"F5", scF5}}) {
    SCOPED_TRACE(closer.Name);
    EditorSession s;
    s.Letters.fill(0);
    s.Letters['a'] = 63;
    s.Letters['?'] = 63;
    Picture before;
    s.Then([&] { DrawUnderTheWindow(s); }).Then([&] {
      s.MoveToDot(30, 30);
    }).Then([&] {
      before = Screen(s);
      s.Key(scF1);
    }).Then([&] {
      ExpectHelpShown(s);
      s.Key(closer.Scan);
    }).Then([&] {
      EXPECT_TRUE(s.devices.Mouse.PointerVisible());
      EXPECT_TRUE(Screen(s) == before) << "the screen under the window comes back";
      EXPECT_EQ(s.RaisedDots().size(), 2u);
      EXPECT_EQ(s.State().CursorColumn, 0);
      EXPECT_EQ(s.State().Reading.Darkness, 3);
    });
    EXPECT_EQ(s.Run(), TEditorEnd::Write);
    EXPECT_TRUE(s.AllStepsRan());
  }
}

TEST(HelpWindow, F1TurnsThePagesAndClosesTheLastOne) {
  EditorSession s;
  Picture before;
  s.Then([&] {
    DrawUnderTheWindow(s);
  }).Then([&] {
    before = Screen(s);
    s.Key(scF1);
  }).Then([&] {
    ExpectHelpShown(s);
    s.Key(scF1);
  }).Then([&] {
    EXPECT_EQ(CountColour(s, 0, kLeft + 2, 131 - 11, kRight - 2, 131 + 10), 4 * GlyphBits("Alt+P Pencil  L Line "));
    EXPECT_EQ(CountColour(s, 0, kLeft + 2, 373 - 11, kRight - 2, 373 + 10), 4 * GlyphBits("F1 - Next page (2/3)"));
    s.Key(scF1);
  }).Then([&] {
    ExpectHelpShown(s, kLastPage);
    s.Key(scF1);
  }).Then([&] {
    EXPECT_TRUE(s.devices.Mouse.PointerVisible());
    EXPECT_TRUE(Screen(s) == before) << "the screen under the window comes back";
    // Opened again, it starts at the first page.
    s.Key(scF1);
  }).Then([&] {
    ExpectHelpShown(s);
    s.Key(scEsc);
  });
  EXPECT_EQ(s.Run(), TEditorEnd::Write);
  EXPECT_TRUE(s.AllStepsRan());
}

TEST(HelpWindow, MouseButtonsDoNotCloseItAndAreNotActedOn) {
  EditorSession s;
  s.Then([&] { s.Key(scF1); }).Then([&] {
    s.ClickDot(50, 40);
    s.MoveTo(600, 465);  // over Exit
    s.Press(mbLeft);
    s.Release(mbLeft);
    s.Press(mbRight);
    s.Release(mbRight);
  }).Then([&] {
    ExpectHelpShown(s);
    EXPECT_TRUE(s.RaisedDots().empty());
    EXPECT_EQ(s.State().Tool, TTool::Pencil);
    s.Key(scEsc);
  }).Then([&] {
    // Closed; the buttons are up by now, so the next pass only sees the pointer over Exit.
    EXPECT_TRUE(s.devices.Mouse.PointerVisible());
    EXPECT_TRUE(s.RaisedDots().empty());
    EXPECT_EQ(s.Shape(), &HandPointer);
    EXPECT_FALSE(s.State().ExitRequested);
  });
  EXPECT_EQ(s.Run(), TEditorEnd::Write);
  EXPECT_TRUE(s.AllStepsRan());
}

TEST(HelpWindow, WithoutMemoryForTheSaveTheMatrixIsRedrawn) {
  struct Case {
    std::size_t HeapLimit;
    bool Saved;
  };
  for (const Case c : {Case{kSaveBytes - 1, false}, Case{kSaveBytes, true}}) {
    SCOPED_TRACE(c.HeapLimit);
    EditorSession s;
    s.Setup.HeapLimit = c.HeapLimit;
    Picture before;
    s.Then([&] { DrawUnderTheWindow(s); }).Then([&] {
      before = Screen(s);
      s.Key(scF1);
    }).Then([&] {
      ExpectHelpShown(s);
      s.Key(scEnter);  // closes the window, does not end the editor
    }).Then([&] {
      Picture after = Screen(s);
      EXPECT_EQ(after[200 * 640 + 450], c.Saved ? 5 : 0) << "the mark survives only a saved screen";
      after[200 * 640 + 450] = before[200 * 640 + 450];
      EXPECT_TRUE(after == before) << "the matrix and its frame are whole again";
      EXPECT_EQ(s.DotColourSeen(50, 40), 14);
      EXPECT_EQ(s.Pixel(321, 465), 15);
      EXPECT_FALSE(s.State().ExitRequested);
    });
    EXPECT_EQ(s.Run(), TEditorEnd::Write);
    EXPECT_TRUE(s.AllStepsRan());
  }
}

TEST(HelpWindow, LabelsStayAtSizeOneAfterTheWindow) {
  EditorSession s;
  s.Then([&] {
    s.Key(scF1);
    s.Key(scSpace);
    s.Key(scF3);
    s.Key(scF4);
  }).Then([&] {
    ExpectLabel(s, 40, "Eraser", 9);
    ExpectLabel(s, 60, "Draw", 14);
  });
  EXPECT_EQ(s.Run(), TEditorEnd::Write);
  EXPECT_TRUE(s.AllStepsRan());
}

}  // namespace
