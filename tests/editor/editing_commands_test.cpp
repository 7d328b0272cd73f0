/*
 * Drives the running editor with keys and mouse moves, and checks cursor movement, dot colour,
 * inverting, shifting, braille entry and rereading of the picture. A test sets up a session,
 * queues steps with Then and plays them with Run; input given in one step is checked in the next,
 * once the editor has handled it. Checks compare the dot matrix with the screen, the pointer and
 * the editor's state, since a command may have to change several of them together. AllStepsRan
 * after Run matters because checks sit inside the steps: an editor that ended early would
 * otherwise skip them unnoticed.
 */
#include <gtest/gtest.h>

#include <string>

#include "devices/start_graphics.h"
#include "editor_session.h"

namespace {

using Dots = std::vector<std::pair<int, int>>;

TEST(CursorKeys, MoveStopAtTheBordersAndFollowThePointer) {
  EditorSession s;  // 76 x 112
  // Checks the pointer along with the cursor: an arrow key has to carry the mouse pointer to the
  // centre of the new dot, or the next key would start from the wrong place.
  auto cursorIs = [&](int column, int row) {
    EXPECT_EQ(s.State().CursorColumn, column);
    EXPECT_EQ(s.State().CursorRow, row);
    const auto centre = s.Centre(static_cast<std::int16_t>(column), static_cast<std::int16_t>(row));
    EXPECT_EQ(s.devices.Mouse.PointerX(), centre.X);
    EXPECT_EQ(s.devices.Mouse.PointerY(), centre.Y);
  };
  s.Then([&] {
    s.Arrow(scLeft);
    s.Arrow(scUp);
  }).Then([&] {
    cursorIs(0, 0);
    s.Arrow(scRight);
    s.Arrow(scDown);
  }).Then([&] {
    cursorIs(1, 1);
    s.MoveToDot(30, 40);  // the mouse moved: the next step starts from its dot
    s.Arrow(scLeft);
  }).Then([&] {
    cursorIs(29, 40);
    s.MoveTo(400, 300);  // off the matrix: the cursor stays where it was
    s.Arrow(scDown);
  }).Then([&] {
    cursorIs(29, 41);
    // The last dot of a 76 x 112 paper, counted from 0, so neither Right nor Down has anywhere to
    // go.
    s.MoveToDot(75, 111);
    s.Arrow(scRight);
    s.Arrow(scDown);
  }).Then([&] {
    cursorIs(75, 111);
    EXPECT_TRUE(s.RaisedDots().empty()) << "Move mode draws nothing";
  });
  EXPECT_EQ(s.Run(), TEditorEnd::Write);
  EXPECT_TRUE(s.AllStepsRan());
}

TEST(CursorKeys, DrawModeSetsTheDotArrivedAtButNotAgainstTheBorder) {
  EditorSession s;
  s.Then([&] {
    s.Key(scF4);  // Draw
    s.Arrow(scRight);
    s.Arrow(scRight);
    s.Arrow(scDown);
  }).Then([&] {
    // The start dot (0, 0) stays flat, because a step writes the dot it reaches and not the one it
    // leaves. The list runs row by row, left to right, which is the order RaisedDots gives.
    EXPECT_EQ(s.RaisedDots(), (Dots{{1, 0}, {2, 0}, {2, 1}}));
    EXPECT_EQ(s.DotColourSeen(2, 1), 14);
    s.MoveToDot(0, 50);
    s.Arrow(scLeft);  // against the border: no move, no dot
  }).Then([&] {
    EXPECT_EQ(s.RaisedDots().size(), 3u);
    s.Key(scF3);  // the eraser: the dot arrived at is lowered
    s.MoveToDot(2, 0);
    // Goes from (2, 0) to (2, 1): the dot left behind stays raised although the eraser is chosen.
    s.Arrow(scDown);
  }).Then([&] {
    EXPECT_EQ(s.RaisedDots(), (Dots{{1, 0}, {2, 0}}));
    EXPECT_EQ(s.DotColourSeen(2, 1), 0);
  });
  EXPECT_EQ(s.Run(), TEditorEnd::Write);
  EXPECT_TRUE(s.AllStepsRan());
}

TEST(DotColour, F8CyclesThroughTheFifteenColoursAndRecoloursOnlyRaisedDots) {
  EditorSession s;
  std::vector<int> seen;
  s.Then([&] { s.ClickDot(10, 10); });
  // The steps queued here run later, in Run, when i is gone, so they must not use it; seen and s
  // outlive them.
  for (int i = 0; i < 15; ++i) {
    s.Then([&] { s.Key(scF8); }).Then([&] {
      seen.push_back(s.State().DotColour);
      EXPECT_EQ(s.DotColourSeen(10, 10), s.State().DotColour);
      EXPECT_EQ(s.DotColourSeen(11, 10), 0);
      EXPECT_EQ(s.Pixel(6, 6), 15) << "the frame stays white";
    });
  }
  EXPECT_EQ(s.Run(), TEditorEnd::Write);
  EXPECT_TRUE(s.AllStepsRan());
  // Starting from 14, the colour goes to 15 and then wraps to 1. Colour 0 is passed over because
  // flat dots are shown in it, and the fifteenth press is back at 14.
  EXPECT_EQ(seen, (std::vector<int>{15, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14}));
}

TEST(Invert, CtrlIAndTabInvertThePaperOnlyAndTwiceGivesItBack) {
  EditorSession s(9, 20, 10);
  // Beyond the paper: never changed.
  s.Start[10][0] = s.Start[0][20] = 1;
  s.Then([&] {
    s.ClickDot(3, 4);
    s.ClickDot(19, 9);
  }).Then([&] { s.Key(scI, ssCtrl); }).Then([&] {
    // 200 dots of paper less the two clicked. The two dots raised beyond the paper are not
    // counted, so RaisedDots covers the paper alone.
    EXPECT_EQ(s.RaisedDots().size(), 20u * 10 - 2);
    EXPECT_EQ(s.Dots()[4][3], 0);
    EXPECT_EQ(s.Dots()[0][20], 1) << "beyond the paper nothing changes";
    EXPECT_EQ(s.Dots()[10][0], 1);
    EXPECT_EQ(s.DotColourSeen(0, 0), 14);
    EXPECT_EQ(s.DotColourSeen(3, 4), 0);
    EXPECT_TRUE(s.devices.Mouse.PointerVisible());
    s.Key(scTab);
  }).Then([&] {
    EXPECT_EQ(s.RaisedDots(), (Dots{{3, 4}, {19, 9}}));
    EXPECT_EQ(s.DotColourSeen(0, 0), 0);
    EXPECT_EQ(s.DotColourSeen(3, 4), 14);
  });
  EXPECT_EQ(s.Run(), TEditorEnd::Write);
  EXPECT_TRUE(s.AllStepsRan());
}

TEST(Shift, EachDirectionMovesByOneDotAndFillsWithWhatTheToolDoesNotWrite) {
  struct Case {
    const char* Name;
    std::uint8_t Scan;
    int Dx, Dy;
  };
  const Case cases[] = {
      {"Ctrl+Up", scUp, 0, -1}, {"Ctrl+Down", scDown, 0, 1},
      {"Ctrl+Left", scLeft, -1, 0}, {"Ctrl+Right", scRight, 1, 0},
  };
  const int w = 12, h = 8;
  for (const Case& c : cases) {
    // The number serves twice: 0 is the pencil and 1 the eraser, and it is also the value expected
    // in the freed line. The pencil writes 1 and so leaves 0 behind, the eraser the reverse.
    for (std::uint8_t tool : {0, 1}) {
      SCOPED_TRACE(std::string(c.Name) + (tool ? " with the eraser" : " with the pencil"));
      EditorSession s(9, w, h);
      // Dots on all four edges and one inside.
      const Dots start{{0, 0}, {11, 0}, {5, 3}, {0, 7}, {11, 7}};
      for (auto [x, y] : start) s.Start[y][x] = 1;
      // Ctrl+Left with the pencil is the case that needs this dot: column 11 is freed and must
      // become 0, but a shift that read column 12 would bring a 1 into row 0.
      s.Start[0][w] = 1;  // beyond the paper: never moved in
      s.Then([&] {
        if (tool) s.Key(scF3);
        s.MoveToDot(4, 4);
        // The plain arrow moves the cursor; the same keys with Ctrl move the picture and must
        // leave the cursor at (5, 4).
        s.Arrow(scRight);  // cursor (5, 4)
      }).Then([&] { s.Arrow(c.Scan, ssCtrl); }).Then([&] {
        for (int y = 0; y < h; ++y) {
          for (int x = 0; x < w; ++x) {
            // Looks back to where a dot came from. With Ctrl+Right, (6, 3) takes the dot of (5,
            // 3), while column 0 would come from -1 and is therefore the freed line. Dots pushed
            // over the opposite edge are lost.
            const int fromX = x - c.Dx, fromY = y - c.Dy;
            std::uint8_t want = tool;  // the freed line
            if (fromX >= 0 && fromX < w && fromY >= 0 && fromY < h) {
              want = 0;
              for (auto [sx, sy] : start) want |= sx == fromX && sy == fromY;
            }
            ASSERT_EQ(s.Dots()[y][x], want) << x << "," << y;
            EXPECT_EQ(s.DotColourSeen(x, y), want ? 14 : 0) << x << "," << y;
          }
        }
        EXPECT_EQ(s.State().CursorColumn, 5) << "the cursor does not move";
        EXPECT_EQ(s.State().CursorRow, 4);
        EXPECT_EQ(s.State().Tool, tool ? TTool::Eraser : TTool::Pencil);
      });
      EXPECT_EQ(s.Run(), TEditorEnd::Write);
      EXPECT_TRUE(s.AllStepsRan());
    }
  }
}

// Patterns: all six dots, dots 1 4 6, and dot 2 with the two unused high bits.
void SetPatterns(TLetterTable& letters) {
  // Clearing the table also leaves space and backspace (entry 8) without a pattern. Space then
  // just advances, and backspace takes back the cell before the cursor instead of entering one.
  letters.fill(0);
  letters['a'] = 63;
  // Bit n - 1 stands for dot n, so 1, 8 and 32 are dots 1, 4 and 6.
  letters['b'] = 1 | 8 | 32;
  letters['l'] = 2 | 64 | 128;
}

TEST(BrailleCells, PlacesOfTheSixDotsAtGapOneAndTwo) {
  struct Case {
    std::uint8_t SizeIndex;
    int Gap;
  };
  for (const Case c : {Case{0, 1}, Case{2, 2}}) {
    SCOPED_TRACE(c.Gap);
    EditorSession s(c.SizeIndex);
    SetPatterns(s.Letters);
    const int g = c.Gap;
    // The places expected below are computed from the gap, so the test stops here if the size does
    // not have it.
    ASSERT_EQ(s.View().CellDotGap, g);
    s.Then([&] {
      s.MoveToDot(10, 20);
      s.Key(scB);
    }).Then([&] {
      // The cursor marks dot 3, the cell's bottom left. Dots 1 to 3 stand in its column at rows 20
      // - 2g, 20 - g and 20, dots 4 to 6 g columns to the right. At gap 2, b gives (10, 16), (12,
      // 16) and (12, 20), and the cursor advances 3g to column 16.
      EXPECT_EQ(s.RaisedDots(), (Dots{{10, 20 - 2 * g}, {10 + g, 20 - 2 * g}, {10 + g, 20}}));
      EXPECT_EQ(s.State().CursorColumn, 10 + 3 * g);
      EXPECT_EQ(s.State().CursorRow, 20);
      const auto centre = s.Centre(static_cast<std::int16_t>(10 + 3 * g), 20);
      EXPECT_EQ(s.devices.Mouse.PointerX(), centre.X);
      EXPECT_EQ(s.DotColourSeen(10 + g, 20), 14);
      s.Key(scL);  // only dot 2: bits 6 and 7 are not dots
    }).Then([&] {
      EXPECT_EQ(s.RaisedDots().size(), 4u);
      EXPECT_EQ(s.Dots()[20 - g][10 + 3 * g], 1);
      EXPECT_EQ(s.State().CursorColumn, 10 + 6 * g);
    });
    EXPECT_EQ(s.Run(), TEditorEnd::Write);
    EXPECT_TRUE(s.AllStepsRan());
  }
}

// At gap 1 a cell needs its row to be at least 2 and its column + 1 to be inside the width. The
// cursor has a stricter rule of its own: it advances only if column + 3 is still on the paper.
TEST(BrailleCells, ACellMustFitBelowTheTopAndLeftOfTheRightEdge) {
  EditorSession s(9, 10, 10);  // g = 1
  SetPatterns(s.Letters);
  s.Then([&] {
    s.MoveToDot(0, 1);  // rows 0 and 1: no room for dot 1
    s.Key(scA);
  }).Then([&] {
    EXPECT_TRUE(s.RaisedDots().empty());
    EXPECT_EQ(s.State().CursorColumn, 0) << "the cursor does not move either";
    s.MoveToDot(0, 2);
    s.Key(scA);
  }).Then([&] {
    EXPECT_EQ(s.RaisedDots().size(), 6u);
    EXPECT_EQ(s.State().CursorColumn, 3);
    s.MoveToDot(9, 5);  // the right column would fall on column 10
    s.Key(scA);
  }).Then([&] {
    EXPECT_EQ(s.RaisedDots().size(), 6u);
    EXPECT_EQ(s.State().CursorColumn, 9);
    s.MoveToDot(6, 9);  // fits; 6 + 3 < 10, so the cursor goes on to 9
    s.Key(scB);
    s.Key(scA);  // at column 9 nothing fits any more
  }).Then([&] {
    EXPECT_EQ(s.State().CursorColumn, 9);
    // The b at column 6 adds three dots; the a tried at column 9 adds none, as its right half
    // would need column 10.
    EXPECT_EQ(s.RaisedDots().size(), 6u + 3);
  });
  EXPECT_EQ(s.Run(), TEditorEnd::Write);
  EXPECT_TRUE(s.AllStepsRan());
}

TEST(BrailleCells, NearTheRightEdgeFurtherLettersPileIntoTheLastCell) {
  EditorSession s(9, 10, 10);
  SetPatterns(s.Letters);
  s.Then([&] {
    s.MoveToDot(7, 5);
    s.Key(scB);  // 7 + 3 reaches the width: the cursor stays
    s.Key(scL);
  }).Then([&] {
    EXPECT_EQ(s.State().CursorColumn, 7);
    // Both letters share the cell at column 7: b gives (7, 3), (8, 3) and (8, 5), and l adds its
    // dot 2 at (7, 4).
    EXPECT_EQ(s.RaisedDots(), (Dots{{7, 3}, {8, 3}, {7, 4}, {8, 5}}));
  });
  EXPECT_EQ(s.Run(), TEditorEnd::Write);
  EXPECT_TRUE(s.AllStepsRan());
}

TEST(BrailleCells, TheEraserLowersALettersDotsAndSpaceEntersItsOwnPattern) {
  EditorSession s;
  SetPatterns(s.Letters);
  s.Then([&] {
    s.MoveToDot(5, 10);
    s.Key(scA);
    s.Key(scSpace);  // pattern 0: only advances
  }).Then([&] {
    EXPECT_EQ(s.RaisedDots().size(), 6u);
    EXPECT_EQ(s.State().CursorColumn, 11);
    s.Key(scF3);
    s.MoveToDot(5, 10);
    s.Key(scB);
  }).Then([&] {
    // Of the six dots of a, the eraser lowers those in b's pattern, 1, 4 and 6, and leaves 5, 2
    // and 3.
    EXPECT_EQ(s.RaisedDots(), (Dots{{5, 9}, {6, 9}, {5, 10}}));
    EXPECT_EQ(s.DotColourSeen(6, 8), 0);
    // Changed while the editor is running, so the pattern has to be looked up when the key is
    // handled, not copied at the start.
    s.Letters[' '] = 4;  // dot 3
    s.Key(scF3);
    s.MoveToDot(20, 10);
    s.Key(scSpace);
  }).Then([&] { EXPECT_EQ(s.Dots()[10][20], 1); });
  EXPECT_EQ(s.Run(), TEditorEnd::Write);
  EXPECT_TRUE(s.AllStepsRan());
}

TEST(BrailleCells, BackspaceTurnsThePreviousCellOverWithTheOtherTool) {
  EditorSession s;
  SetPatterns(s.Letters);
  s.Then([&] {
    s.MoveToDot(5, 10);
    s.Key(scA);
    s.Key(scA);  // cells at 5 and 8, cursor 11
    s.Key(scBackspace);
  }).Then([&] {
    EXPECT_EQ(s.State().CursorColumn, 8);
    EXPECT_EQ(s.RaisedDots().size(), 6u);
    // The cell at 8 is lowered, leaving the one at 5 with its columns 5 and 6.
    for (auto [x, y] : s.RaisedDots()) EXPECT_LT(x, 7);
    EXPECT_EQ(s.State().Tool, TTool::Pencil) << "the tool ends unchanged";
    EXPECT_EQ(s.Shape(), &PencilPointer);
    const auto centre = s.Centre(8, 10);
    EXPECT_EQ(s.devices.Mouse.PointerX(), centre.X);
    EXPECT_EQ(s.devices.Mouse.PointerY(), centre.Y);
    s.Key(scF3);
    s.Key(scBackspace);  // the eraser raises all six dots of the cell at 5
  }).Then([&] {
    EXPECT_EQ(s.State().CursorColumn, 5);
    EXPECT_EQ(s.State().Tool, TTool::Eraser);
    // That cell was already fully raised, so the count stays at 6 and the cursor is what shows the
    // step back.
    EXPECT_EQ(s.RaisedDots().size(), 6u);
    EXPECT_EQ(s.Shape(), &EraserPointer);
    s.Key(scBackspace);  // column 5 is not below 3: the cell at 2 exists
  }).Then([&] {
    EXPECT_EQ(s.State().CursorColumn, 2);
    // The cell at 2 was flat, so turning it over with the eraser adds six dots.
    EXPECT_EQ(s.RaisedDots().size(), 12u);
    s.Key(scBackspace);  // column 2 < 3: nothing before it
  }).Then([&] {
    EXPECT_EQ(s.State().CursorColumn, 2);
    EXPECT_EQ(s.RaisedDots().size(), 12u);
    s.MoveToDot(30, 1);  // row 1 < 2: no cell there
    s.Key(scBackspace);
  }).Then([&] {
    EXPECT_EQ(s.State().CursorColumn, 30);
    EXPECT_EQ(s.RaisedDots().size(), 12u);
  });
  EXPECT_EQ(s.Run(), TEditorEnd::Write);
  EXPECT_TRUE(s.AllStepsRan());
}

TEST(BrailleCells, BackspaceWithAPatternOfItsOwnEntersThatCell) {
  EditorSession s;
  SetPatterns(s.Letters);
  s.Letters[8] = 32;  // dot 6
  s.Then([&] {
    s.MoveToDot(9, 10);
    s.Key(scBackspace);
  }).Then([&] {
    // Dot 6 of a cell at column 9 lies at column 10 on the cursor's row. With a pattern in entry 8
    // the key acts like a letter and advances from 9 to 12.
    EXPECT_EQ(s.RaisedDots(), (Dots{{10, 10}}));
    EXPECT_EQ(s.State().CursorColumn, 12);
  });
  EXPECT_EQ(s.Run(), TEditorEnd::Write);
  EXPECT_TRUE(s.AllStepsRan());
}

// --- rereading the picture ---

bool SamePaper(const EditorSession& s, const TDotMatrix& want) {
  // Compares the paper alone; what the matrix holds beyond its width and height does not count.
  for (int y = 0; y < s.Height(); ++y) {
    for (int x = 0; x < s.Width(); ++x) {
      if (s.Dots()[y][x] != want[y][x]) return false;
    }
  }
  return true;
}

// A dot that is flat in the editor, for a change by hand.
std::pair<int, int> FlatDot(const EditorSession& s) {
  // Searches from the bottom right corner. If no dot is flat it returns (0, 0), just as it would
  // for a flat first dot, so the picture must leave at least one flat.
  for (int y = s.Height() - 1; y >= 0; --y) {
    for (int x = s.Width() - 1; x >= 0; --x) {
      if (!s.Dots()[y][x]) return {x, y};
    }
  }
  return {0, 0};
}

// F5 reads the picture again darker, F6 lighter, F7 with resizing turned
// over: the host is asked with those settings, and what it gives replaces
// the whole matrix, hand-made changes and all; the tool, the colour and the
// cursor stay.
TEST(Reread, F5F6AndF7ReadAgainWithTheirSettingsAndDiscardHandMadeChanges) {
  EditorSession s;
  s.WithPicture();
  auto picture = [&](TReadSettings reading) { return StripedPicture(reading, s.Setup.Paper); };
  auto handMade = [&] {
    const auto [x, y] = FlatDot(s);
    s.ClickDot(x, y);
  };
  s.Then([&] {
    EXPECT_TRUE(SamePaper(s, picture({3, true}))) << "the editor opens on the dots it was given";
    handMade();
    s.Key(scF3);  // the tool, the colour and the cursor survive a reread
    s.Key(scF8);
    s.MoveToDot(7, 7);
    s.Arrow(scRight);
    s.Key(scF5);
  }).Then([&] {
    EXPECT_EQ(s.State().Reading, (TReadSettings{2, true}));
    EXPECT_TRUE(s.Dots() == picture({2, true})) << "the whole matrix is the host's";
    EXPECT_EQ(s.State().Tool, TTool::Eraser);
    EXPECT_EQ(s.State().DotColour, 15);
    EXPECT_EQ(s.State().CursorColumn, 8);
    EXPECT_EQ(s.State().CursorRow, 7);
    for (auto [x, y] : s.RaisedDots()) {
      ASSERT_EQ(s.DotColourSeen(x, y), 15) << "the new matrix is drawn";
    }
    // Back to the pencil first: with the eraser the click would not raise the flat dot, and there
    // would be no change by hand to discard.
    s.Key(scF3);
    handMade();
    s.Key(scF6);
    // Two presses in one step go from 2 over 3 to 4. The host is asked for both, which is why 3
    // appears in the list checked at the end.
    s.Key(scF6);
  }).Then([&] {
    EXPECT_EQ(s.State().Reading, (TReadSettings{4, true}));
    EXPECT_TRUE(s.Dots() == picture({4, true}));
    handMade();
    s.Key(scF7);
  }).Then([&] {
    EXPECT_EQ(s.State().Reading, (TReadSettings{4, false}));
    EXPECT_TRUE(s.Dots() == picture({4, false}));
    handMade();
    s.Key(scF7);
  }).Then([&] {
    EXPECT_EQ(s.State().Reading, (TReadSettings{4, true}));
    EXPECT_TRUE(s.Dots() == picture({4, true}));
  });
  EXPECT_EQ(s.Run(), TEditorEnd::Write);
  EXPECT_TRUE(s.AllStepsRan());
  EXPECT_EQ(s.host.Rereads, (std::vector<TReadSettings>{{2, true}, {3, true}, {4, true}, {4, false}, {4, true}}));
}

// Shift+F5 reads the picture again with a lower lightness threshold, Shift+F6
// with a higher one: from none given (Auto) a step goes from 5, and 1 and 9
// are the ends. The panel shows the threshold; Ctrl+Z gives the one before.
TEST(Reread, ShiftF5AndShiftF6ReadAgainWithALowerAndAHigherLightness) {
  EditorSession s;
  s.WithPicture();
  auto picture = [&](TReadSettings reading) { return StripedPicture(reading, s.Setup.Paper); };
  auto shifted = [&](std::uint8_t scan, int times) {
    for (int i = 0; i < times; ++i) s.Key(scan, ssLeftShift);
  };
  s.Then([&] {
    EXPECT_EQ(PanelTextSeen(s, 4), "Lightness");
    EXPECT_EQ(PanelTextSeen(s, 5), "Auto");
    shifted(scF5, 1);
  }).Then([&] {
    // The third setting is the lightness; where these tests leave it out, none is given and the
    // panel says Auto.
    EXPECT_EQ(s.State().Reading, (TReadSettings{3, true, 4}));
    EXPECT_TRUE(s.Dots() == picture({3, true, 4}));
    EXPECT_EQ(PanelTextSeen(s, 5), "4");
    EXPECT_EQ(PanelTextSeen(s, 3), "3") << "the darkness stays";
    shifted(scF5, 4);  // down to 1, and once more: nothing
  }).Then([&] {
    EXPECT_EQ(s.State().Reading.Lightness, 1);
    shifted(scF6, 9);  // up to 9, and once more
  }).Then([&] {
    EXPECT_EQ(s.State().Reading, (TReadSettings{3, true, 9}));
    EXPECT_EQ(PanelTextSeen(s, 5), "9");
    s.Key(scZ, ssCtrl);
  }).Then([&] {
    // The ninth Shift+F6 changed nothing and left no step of undo, so one Ctrl+Z goes from 9 to 8.
    EXPECT_EQ(s.State().Reading.Lightness, 8) << "undone with the reread";
    EXPECT_TRUE(s.Dots() == picture({3, true, 8}));
    EXPECT_EQ(PanelTextSeen(s, 5), "8");
  });
  EXPECT_EQ(s.Run(), TEditorEnd::Write);
  EXPECT_TRUE(s.AllStepsRan());
  std::vector<TReadSettings> asked;
  // Twelve requests: one to 4, three down to 1 and eight up to 9. Presses at the ends do not reach
  // the host, nor does the undo, which brings the dots back without rereading.
  for (int l : {4, 3, 2, 1, 2, 3, 4, 5, 6, 7, 8, 9}) asked.push_back({3, true, static_cast<std::uint8_t>(l)});
  EXPECT_EQ(s.host.Rereads, asked);
}

TEST(Reread, AtTheDarknessLimitsF5AndF6DoNothingAndHandMadeDotsSurvive) {
  struct Case {
    std::uint8_t Darkness;
    std::uint8_t Scan;
  };
  for (const Case c : {Case{0, scF5}, Case{9, scF6}}) {
    SCOPED_TRACE(int(c.Darkness));
    EditorSession s;
    s.Setup.Reading.Darkness = c.Darkness;
    s.WithPicture();
    // Kept outside the steps because the first step picks the dot and the second checks it.
    std::pair<int, int> hand;
    s.Then([&] {
      hand = FlatDot(s);
      s.ClickDot(hand.first, hand.second);
      s.Key(c.Scan);
    }).Then([&] {
      EXPECT_EQ(s.State().Reading.Darkness, c.Darkness);
      EXPECT_EQ(s.Dots()[hand.second][hand.first], 1);
    });
    EXPECT_EQ(s.Run(), TEditorEnd::Write);
    EXPECT_TRUE(s.AllStepsRan());
    EXPECT_TRUE(s.host.Rereads.empty()) << "the host is not asked";
  }
}

// A new drawing or a braille graphic has no picture: the host gives nothing,
// and the dots and the settings stay as they are.
TEST(Reread, WithoutAPictureTheRereadKeysDoNothing) {
  EditorSession s;
  const Dots start{{3, 0}, {10, 8}, {10, 9}, {10, 10}, {10, 11}};
  for (auto [x, y] : start) s.Start[y][x] = 1;
  s.Then([&] {
    s.ClickDot(40, 40);
    s.Key(scF5);
    s.Key(scF6);
    s.Key(scF7);
  }).Then([&] {
    EXPECT_EQ(s.State().Reading, (TReadSettings{3, true}));
    EXPECT_EQ(s.RaisedDots(), (Dots{{3, 0}, {10, 8}, {10, 9}, {10, 10}, {10, 11}, {40, 40}}));
    for (auto [x, y] : s.RaisedDots()) EXPECT_EQ(s.DotColourSeen(x, y), 14);
    EXPECT_EQ(PanelTextSeen(s, 3), "3");
    EXPECT_EQ(PanelTextSeen(s, 7), "On");
  });
  EXPECT_EQ(s.Run(), TEditorEnd::Write);
  EXPECT_TRUE(s.AllStepsRan());
  // The host is asked each time, but a refused setting is not kept: F6 asks for 4, one above the
  // unchanged 3, and not for 3 after the refused 2.
  EXPECT_EQ(s.host.Rereads, (std::vector<TReadSettings>{{2, true}, {4, true}, {3, false}}));
}

}  // namespace
