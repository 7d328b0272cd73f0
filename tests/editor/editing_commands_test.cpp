#include <gtest/gtest.h>

#include <string>

#include "devices/start_graphics.h"
#include "editor_session.h"
#include "support/temp_folder.h"

namespace {

using Dots = std::vector<std::pair<int, int>>;

TEST(CursorKeys, MoveStopAtTheBordersAndFollowThePointer) {
  EditorSession s;  // 76 x 112
  auto cursorIs = [&](int column, int row) {
    EXPECT_EQ(s.app.CursorCol, column);
    EXPECT_EQ(s.app.CursorRow, row);
    const auto centre = s.app.DotCentre(static_cast<std::int16_t>(column), static_cast<std::int16_t>(row));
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
    s.MoveToDot(75, 111);
    s.Arrow(scRight);
    s.Arrow(scDown);
  }).Then([&] {
    cursorIs(75, 111);
    EXPECT_TRUE(s.RaisedDots().empty()) << "Move mode draws nothing";
  });
  EXPECT_EQ(s.Run(), -1);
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
    EXPECT_EQ(s.RaisedDots(), (Dots{{1, 0}, {2, 0}, {2, 1}}));
    EXPECT_EQ(s.DotColourSeen(2, 1), 14);
    s.MoveToDot(0, 50);
    s.Arrow(scLeft);  // against the border: no move, no dot
  }).Then([&] {
    EXPECT_EQ(s.RaisedDots().size(), 3u);
    s.Key(scF3);  // the eraser: the dot arrived at is lowered
    s.MoveToDot(2, 0);
    s.Arrow(scDown);
  }).Then([&] {
    EXPECT_EQ(s.RaisedDots(), (Dots{{1, 0}, {2, 0}}));
    EXPECT_EQ(s.DotColourSeen(2, 1), 0);
  });
  EXPECT_EQ(s.Run(), -1);
  EXPECT_TRUE(s.AllStepsRan());
}

TEST(DotColour, F8CyclesThroughTheFifteenColoursAndRecoloursOnlyRaisedDots) {
  EditorSession s;
  std::vector<int> seen;
  s.Then([&] { s.ClickDot(10, 10); });
  for (int i = 0; i < 15; ++i) {
    s.Then([&] { s.Key(scF8); }).Then([&] {
      seen.push_back(s.app.DotColour);
      EXPECT_EQ(s.DotColourSeen(10, 10), s.app.DotColour);
      EXPECT_EQ(s.DotColourSeen(11, 10), 0);
      EXPECT_EQ(s.Pixel(6, 6), 15) << "the frame stays white";
    });
  }
  EXPECT_EQ(s.Run(), -1);
  EXPECT_TRUE(s.AllStepsRan());
  EXPECT_EQ(seen, (std::vector<int>{15, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14}));
}

TEST(Invert, CtrlIAndTabInvertThePaperOnlyAndTwiceGivesItBack) {
  EditorSession s(9, 20, 10);
  s.app.Matrix[10][0] = 0;
  s.Then([&] {
    s.ClickDot(3, 4);
    s.ClickDot(19, 9);
  }).Then([&] { s.Key(scI, ssCtrl); }).Then([&] {
    EXPECT_EQ(s.RaisedDots().size(), 20u * 10 - 2);
    EXPECT_EQ(s.app.Matrix[4][3], 0);
    EXPECT_EQ(s.app.Matrix[0][20], 0) << "beyond the paper nothing changes";
    EXPECT_EQ(s.app.Matrix[10][0], 0);
    EXPECT_EQ(s.DotColourSeen(0, 0), 14);
    EXPECT_EQ(s.DotColourSeen(3, 4), 0);
    EXPECT_TRUE(s.devices.Mouse.PointerVisible());
    s.Key(scTab);
  }).Then([&] {
    EXPECT_EQ(s.RaisedDots(), (Dots{{3, 4}, {19, 9}}));
    EXPECT_EQ(s.DotColourSeen(0, 0), 0);
    EXPECT_EQ(s.DotColourSeen(3, 4), 14);
  });
  EXPECT_EQ(s.Run(), -1);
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
    for (std::uint8_t tool : {0, 1}) {
      SCOPED_TRACE(std::string(c.Name) + (tool ? " with the eraser" : " with the pencil"));
      EditorSession s(9, w, h);
      // Dots on all four edges and one inside.
      const Dots start{{0, 0}, {11, 0}, {5, 3}, {0, 7}, {11, 7}};
      for (auto [x, y] : start) s.app.Matrix[y][x] = 1;
      s.app.Matrix[0][w] = 1;  // beyond the paper: never moved in
      s.Then([&] {
        if (tool) s.Key(scF3);
        s.MoveToDot(4, 4);
        s.Arrow(scRight);  // cursor (5, 4)
      }).Then([&] { s.Arrow(c.Scan, ssCtrl); }).Then([&] {
        for (int y = 0; y < h; ++y) {
          for (int x = 0; x < w; ++x) {
            const int fromX = x - c.Dx, fromY = y - c.Dy;
            std::uint8_t want = tool;  // the freed line
            if (fromX >= 0 && fromX < w && fromY >= 0 && fromY < h) {
              want = 0;
              for (auto [sx, sy] : start) want |= sx == fromX && sy == fromY;
            }
            ASSERT_EQ(s.app.Matrix[y][x], want) << x << "," << y;
            EXPECT_EQ(s.DotColourSeen(x, y), want ? 14 : 0) << x << "," << y;
          }
        }
        EXPECT_EQ(s.app.CursorCol, 5) << "the cursor does not move";
        EXPECT_EQ(s.app.CursorRow, 4);
        EXPECT_EQ(s.app.Tool, tool);
      });
      EXPECT_EQ(s.Run(), -1);
      EXPECT_TRUE(s.AllStepsRan());
    }
  }
}

// Patterns: all six dots, dots 1 4 6, and dot 2 with the two unused high bits.
void SetPatterns(TGraphicApp& app) {
  app.BrailleTable.fill(0);
  app.BrailleTable['a'] = 63;
  app.BrailleTable['b'] = 1 | 8 | 32;
  app.BrailleTable['l'] = 2 | 64 | 128;
}

TEST(BrailleCells, PlacesOfTheSixDotsAtGapOneAndTwo) {
  struct Case {
    std::uint8_t SizeIndex;
    int Gap;
  };
  for (const Case c : {Case{0, 1}, Case{2, 2}}) {
    SCOPED_TRACE(c.Gap);
    EditorSession s(c.SizeIndex);
    SetPatterns(s.app);
    const int g = c.Gap;
    ASSERT_EQ(s.app.CellDotGap, g);
    s.Then([&] {
      s.MoveToDot(10, 20);
      s.Key(scB);
    }).Then([&] {
      EXPECT_EQ(s.RaisedDots(), (Dots{{10, 20 - 2 * g}, {10 + g, 20 - 2 * g}, {10 + g, 20}}));
      EXPECT_EQ(s.app.CursorCol, 10 + 3 * g);
      EXPECT_EQ(s.app.CursorRow, 20);
      const auto centre = s.app.DotCentre(static_cast<std::int16_t>(10 + 3 * g), 20);
      EXPECT_EQ(s.devices.Mouse.PointerX(), centre.X);
      EXPECT_EQ(s.DotColourSeen(10 + g, 20), 14);
      s.Key(scL);  // only dot 2: bits 6 and 7 are not dots
    }).Then([&] {
      EXPECT_EQ(s.RaisedDots().size(), 4u);
      EXPECT_EQ(s.app.Matrix[20 - g][10 + 3 * g], 1);
      EXPECT_EQ(s.app.CursorCol, 10 + 6 * g);
    });
    EXPECT_EQ(s.Run(), -1);
    EXPECT_TRUE(s.AllStepsRan());
  }
}

TEST(BrailleCells, ACellMustFitBelowTheTopAndLeftOfTheRightEdge) {
  EditorSession s(9, 10, 10);  // g = 1
  SetPatterns(s.app);
  s.Then([&] {
    s.MoveToDot(0, 1);  // rows 0 and 1: no room for dot 1
    s.Key(scA);
  }).Then([&] {
    EXPECT_TRUE(s.RaisedDots().empty());
    EXPECT_EQ(s.app.CursorCol, 0) << "the cursor does not move either";
    s.MoveToDot(0, 2);
    s.Key(scA);
  }).Then([&] {
    EXPECT_EQ(s.RaisedDots().size(), 6u);
    EXPECT_EQ(s.app.CursorCol, 3);
    s.MoveToDot(9, 5);  // the right column would fall on column 10
    s.Key(scA);
  }).Then([&] {
    EXPECT_EQ(s.RaisedDots().size(), 6u);
    EXPECT_EQ(s.app.CursorCol, 9);
    s.MoveToDot(6, 9);  // fits; 6 + 3 < 10, so the cursor goes on to 9
    s.Key(scB);
    s.Key(scA);  // at column 9 nothing fits any more
  }).Then([&] {
    EXPECT_EQ(s.app.CursorCol, 9);
    EXPECT_EQ(s.RaisedDots().size(), 6u + 3);
  });
  EXPECT_EQ(s.Run(), -1);
  EXPECT_TRUE(s.AllStepsRan());
}

TEST(BrailleCells, NearTheRightEdgeFurtherLettersPileIntoTheLastCell) {
  EditorSession s(9, 10, 10);
  SetPatterns(s.app);
  s.Then([&] {
    s.MoveToDot(7, 5);
    s.Key(scB);  // 7 + 3 reaches the width: the cursor stays
    s.Key(scL);
  }).Then([&] {
    EXPECT_EQ(s.app.CursorCol, 7);
    EXPECT_EQ(s.RaisedDots(), (Dots{{7, 3}, {8, 3}, {7, 4}, {8, 5}}));
  });
  EXPECT_EQ(s.Run(), -1);
  EXPECT_TRUE(s.AllStepsRan());
}

TEST(BrailleCells, TheEraserLowersALettersDotsAndSpaceEntersItsOwnPattern) {
  EditorSession s;
  SetPatterns(s.app);
  s.Then([&] {
    s.MoveToDot(5, 10);
    s.Key(scA);
    s.Key(scSpace);  // pattern 0: only advances
  }).Then([&] {
    EXPECT_EQ(s.RaisedDots().size(), 6u);
    EXPECT_EQ(s.app.CursorCol, 11);
    s.Key(scF3);
    s.MoveToDot(5, 10);
    s.Key(scB);
  }).Then([&] {
    EXPECT_EQ(s.RaisedDots(), (Dots{{5, 9}, {6, 9}, {5, 10}}));
    EXPECT_EQ(s.DotColourSeen(6, 8), 0);
    s.app.BrailleTable[' '] = 4;  // dot 3
    s.Key(scF3);
    s.MoveToDot(20, 10);
    s.Key(scSpace);
  }).Then([&] { EXPECT_EQ(s.app.Matrix[10][20], 1); });
  EXPECT_EQ(s.Run(), -1);
  EXPECT_TRUE(s.AllStepsRan());
}

TEST(BrailleCells, BackspaceTurnsThePreviousCellOverWithTheOtherTool) {
  EditorSession s;
  SetPatterns(s.app);
  s.Then([&] {
    s.MoveToDot(5, 10);
    s.Key(scA);
    s.Key(scA);  // cells at 5 and 8, cursor 11
    s.Key(scBackspace);
  }).Then([&] {
    EXPECT_EQ(s.app.CursorCol, 8);
    EXPECT_EQ(s.RaisedDots().size(), 6u);
    for (auto [x, y] : s.RaisedDots()) EXPECT_LT(x, 7);
    EXPECT_EQ(s.app.Tool, 0) << "the tool ends unchanged";
    EXPECT_EQ(s.Shape(), &PencilPointer);
    const auto centre = s.app.DotCentre(8, 10);
    EXPECT_EQ(s.devices.Mouse.PointerX(), centre.X);
    EXPECT_EQ(s.devices.Mouse.PointerY(), centre.Y);
    s.Key(scF3);
    s.Key(scBackspace);  // the eraser raises all six dots of the cell at 5
  }).Then([&] {
    EXPECT_EQ(s.app.CursorCol, 5);
    EXPECT_EQ(s.app.Tool, 1);
    EXPECT_EQ(s.RaisedDots().size(), 6u);
    EXPECT_EQ(s.Shape(), &EraserPointer);
    s.Key(scBackspace);  // column 5 is not below 3: the cell at 2 exists
  }).Then([&] {
    EXPECT_EQ(s.app.CursorCol, 2);
    EXPECT_EQ(s.RaisedDots().size(), 12u);
    s.Key(scBackspace);  // column 2 < 3: nothing before it
  }).Then([&] {
    EXPECT_EQ(s.app.CursorCol, 2);
    EXPECT_EQ(s.RaisedDots().size(), 12u);
    s.MoveToDot(30, 1);  // row 1 < 2: no cell there
    s.Key(scBackspace);
  }).Then([&] {
    EXPECT_EQ(s.app.CursorCol, 30);
    EXPECT_EQ(s.RaisedDots().size(), 12u);
  });
  EXPECT_EQ(s.Run(), -1);
  EXPECT_TRUE(s.AllStepsRan());
}

TEST(BrailleCells, BackspaceWithAPatternOfItsOwnEntersThatCell) {
  EditorSession s;
  SetPatterns(s.app);
  s.app.BrailleTable[8] = 32;  // dot 6
  s.Then([&] {
    s.MoveToDot(9, 10);
    s.Key(scBackspace);
  }).Then([&] {
    EXPECT_EQ(s.RaisedDots(), (Dots{{10, 10}}));
    EXPECT_EQ(s.app.CursorCol, 12);
  });
  EXPECT_EQ(s.Run(), -1);
  EXPECT_TRUE(s.AllStepsRan());
}

// --- rereading the picture ---


// The paper's dots after a batch conversion with these switches.
TDotMatrix Converted(const std::string& picture, const std::string& output, std::vector<std::string> switches) {
  RecordingConsole console;
  TGraphicApp app;
  std::vector<std::string> params{picture, output, "-i"};
  params.insert(params.end(), switches.begin(), switches.end());
  InitFrom(app, console, params);
  app.ConvertPicture();
  return app.Matrix;
}

bool SamePaper(const TGraphicApp& app, const TDotMatrix& want) {
  for (int y = 0; y < app.PaperHeight(); ++y) {
    for (int x = 0; x < app.PaperWidth(); ++x) {
      if (app.Matrix[y][x] != want[y][x]) return false;
    }
  }
  return true;
}

// A dot that is flat after the conversion, for a change by hand.
std::pair<int, int> FlatDot(const TGraphicApp& app) {
  for (int y = app.PaperHeight() - 1; y >= 0; --y) {
    for (int x = app.PaperWidth() - 1; x >= 0; --x) {
      if (!app.Matrix[y][x]) return {x, y};
    }
  }
  return {0, 0};
}

class Reread : public ::testing::Test {
 protected:
  TempFolder folder;
  const std::string picture = SourceRoot() + "/samples/house.bmp";
  std::string Out(const char* name) { return folder / name; }
};

TEST_F(Reread, F5F6AndF7ConvertAgainAndDiscardHandMadeChanges) {
  EditorSession s;
  InitFrom(s.app, s.console, {picture, Out("edit.gra"), "-g", "-i", "-d3"});
  s.app.BrailleTable.fill(0);
  const std::string ref = Out("ref.gra");
  auto handMade = [&] {
    const auto [x, y] = FlatDot(s.app);
    s.ClickDot(x, y);
  };
  s.Then([&] {
    EXPECT_TRUE(SamePaper(s.app, Converted(picture, ref, {"-d3"}))) << "the editor opens on the conversion";
    handMade();
    s.Key(scF3);  // the tool, the colour and the cursor survive a reread
    s.Key(scF8);
    s.MoveToDot(7, 7);
    s.Arrow(scRight);
    s.Key(scF5);
  }).Then([&] {
    EXPECT_EQ(s.app.Darkness, 2);
    EXPECT_TRUE(SamePaper(s.app, Converted(picture, ref, {"-d2"})));
    EXPECT_EQ(s.app.Tool, 1);
    EXPECT_EQ(s.app.DotColour, 15);
    EXPECT_EQ(s.app.CursorCol, 8);
    EXPECT_EQ(s.app.CursorRow, 7);
    EXPECT_TRUE(s.app.Resize);
    for (auto [x, y] : s.RaisedDots()) {
      ASSERT_EQ(s.DotColourSeen(x, y), 15) << "the new matrix is drawn";
    }
    s.Key(scF3);
    handMade();
    s.Key(scF6);
    s.Key(scF6);
  }).Then([&] {
    EXPECT_EQ(s.app.Darkness, 4);
    EXPECT_TRUE(SamePaper(s.app, Converted(picture, ref, {"-d4"})));
    handMade();
    s.Key(scF7);
  }).Then([&] {
    EXPECT_FALSE(s.app.Resize);
    EXPECT_TRUE(SamePaper(s.app, Converted(picture, ref, {"-d4", "-r"})));
    handMade();
    s.Key(scF7);
  }).Then([&] {
    EXPECT_TRUE(s.app.Resize);
    EXPECT_TRUE(SamePaper(s.app, Converted(picture, ref, {"-d4"})));
  });
  EXPECT_EQ(s.Run(), -1);
  EXPECT_TRUE(s.AllStepsRan());
}

TEST_F(Reread, AtTheDarknessLimitsF5AndF6DoNothingAndHandMadeDotsSurvive) {
  struct Case {
    const char* Switch;
    std::uint8_t Scan;
    int Darkness;
  };
  for (const Case c : {Case{"-d0", scF5, 0}, Case{"-d9", scF6, 9}}) {
    SCOPED_TRACE(c.Switch);
    EditorSession s;
    InitFrom(s.app, s.console, {picture, Out("edit.gra"), "-g", "-i", c.Switch});
    std::pair<int, int> hand;
    s.Then([&] {
      hand = FlatDot(s.app);
      s.ClickDot(hand.first, hand.second);
      s.Key(c.Scan);
    }).Then([&] {
      EXPECT_EQ(s.app.Darkness, c.Darkness);
      EXPECT_EQ(s.app.Matrix[hand.second][hand.first], 1);
    });
    EXPECT_EQ(s.Run(), -1);
    EXPECT_TRUE(s.AllStepsRan());
  }
}

// A braille graphic file for paper 76 x 112: dot (3, 0) and column 10 of rows 8 to 11.
std::string GraFile() {
  std::string text = "\x1b\x35";
  text += '\0';
  text += "\x1b\x07";
  for (int line = 0; line < 28; ++line) {
    std::string row(76, ' ');
    if (line == 0) row[3] = 'A';
    if (line == 2) row[10] = 'O';
    text += row + "\r\n";
  }
  return text + "\x1b\x06\x1a";
}

TEST_F(Reread, WithoutAPictureTheRereadKeysDoNothing) {
  const std::string gra = folder.Write("old.gra", GraFile());
  struct Case {
    const char* Name;
    std::vector<std::string> Params;
    Dots Start;
  };
  const Case cases[] = {
      {"only an output file", {Out("new.gra"), "-i"}, {}},
      {"a braille graphic file", {gra, "-i"}, {{3, 0}, {10, 8}, {10, 9}, {10, 10}, {10, 11}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    EditorSession s;
    InitFrom(s.app, s.console, c.Params);
    ASSERT_TRUE(s.app.GraphicInterface);
    s.Then([&] {
      EXPECT_EQ(s.RaisedDots(), c.Start) << "the editor opens on the file's dots";
      for (auto [x, y] : c.Start) EXPECT_EQ(s.DotColourSeen(x, y), 14);
      s.ClickDot(40, 40);
      s.Key(scF5);
      s.Key(scF6);
      s.Key(scF7);
    }).Then([&] {
      EXPECT_EQ(s.app.Darkness, 3);
      EXPECT_TRUE(s.app.Resize);
      EXPECT_EQ(s.RaisedDots().size(), c.Start.size() + 1);
      EXPECT_EQ(s.app.Matrix[40][40], 1);
    });
    EXPECT_EQ(s.Run(), -1);
    EXPECT_TRUE(s.AllStepsRan());
  }
}

TEST_F(Reread, LeavingTheEditorWritesTheDrawing) {
  const std::string gra = folder.Write("same.gra", GraFile());
  struct Case {
    const char* Name;
    std::vector<std::string> Params;
    std::string Output;
  };
  const Case cases[] = {
      {"a new drawing", {Out("new.gra"), "-i"}, Out("new.gra")},
      {"a braille graphic file replaced in place", {gra, "-i"}, gra},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    EditorSession s;
    s.RunWhole = true;
    InitFrom(s.app, s.console, c.Params);
    s.Then([&] {
      s.ClickDot(75, 111);
      s.ClickDot(3, 0, mbRight);  // eraser
      s.ClickDot(3, 0);
      s.Key(scEnter);
    });
    EXPECT_EQ(s.Run(), -1);
    const auto bytes = TempFolder::Read(c.Output);
    ASSERT_EQ(bytes.size(), 5u + 28 * 78 + 3);
    // Dot (75, 111): the last line, column 75, bottom dot of its group.
    EXPECT_EQ(bytes[5 + 27 * 78 + 75], 'H');
    EXPECT_EQ(bytes[5 + 3], ' ') << "dot (3, 0) erased";
  }
}

}  // namespace
