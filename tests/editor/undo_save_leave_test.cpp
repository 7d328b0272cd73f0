// Undo and redo, saving without leaving, leaving without writing, and the
// status panel, driven through the editor's keys on the headless display.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "editor_session.h"

namespace {

struct Snapshot {
  TDotMatrix Matrix;
  std::uint8_t Darkness;
  bool Resize;
};

// A flat dot at least minColumn columns from the left and minRow rows from the top.
std::pair<int, int> FlatPlace(const EditorSession& s, int minColumn, int minRow) {
  for (int row = minRow; row < s.Height() - 2; ++row) {
    for (int column = minColumn; column < s.Width() - 2; ++column) {
      if (!s.Dots()[row][column]) return {column, row};
    }
  }
  ADD_FAILURE() << "no flat dot";
  return {minColumn, minRow};
}

Snapshot Take(const EditorSession& s) { return {s.Dots(), s.State().Reading.Darkness, s.State().Reading.Resize}; }

void ExpectState(const EditorSession& s, const Snapshot& want, const std::string& what) {
  EXPECT_TRUE(s.Dots() == want.Matrix) << what;
  EXPECT_EQ(s.State().Reading.Darkness, want.Darkness) << what;
  EXPECT_EQ(s.State().Reading.Resize, want.Resize) << what;
  // The screen shows the matrix: raised dots in the dot colour, the rest black.
  for (int row = 0; row < s.Height(); ++row) {
    for (int column = 0; column < s.Width(); ++column) {
      ASSERT_EQ(s.DotColourSeen(column, row), s.Dots()[row][column] ? 14 : 0)
          << what << ": dot " << column << "," << row;
    }
  }
}

// Every kind of change is one step: undone one by one they give back each
// state before them, down to the matrix the editor opened with; redone, each
// state after them. Ctrl+Z, Ctrl+Y and Shift+Ctrl+Z act although the letter
// table holds cells for their codes.
TEST(EditorWork, EveryKindOfChangeIsUndoneAndRedoneWhole) {
  EditorSession s;
  s.WithPicture();
  s.Letters['a'] = 1;
  s.Letters[26] = s.Letters[25] = s.Letters[19] = 63;
  std::vector<std::function<void()>> changes = {
      [&] {  // a stroke of three reported positions
        s.MoveToDot(10, 30);
        s.Press(mbLeft);
        s.MoveToDot(20, 34);
        s.MoveToDot(20, 50);
        s.Release(mbLeft);
      },
      [&] {  // one dot by an arrow key in Draw mode, onto a flat dot
        const auto [column, row] = FlatPlace(s, 1, 0);
        s.Key(scF4);
        s.MoveToDot(column - 1, row);
        s.Arrow(scRight);
      },
      [&] {  // a letter whose dot 1 lies on a flat dot
        const auto [column, row] = FlatPlace(s, 0, 2);
        s.Key(scF4);
        s.MoveToDot(column, row + 2);
        s.Key(scA);
      },
      [&] { s.Key(scBackspace); },  // lowers that letter's dots again
      [&] { s.Key(scTab); },
      [&] { s.Arrow(scUp, ssCtrl); },
      [&] { s.Key(scF5); },
      [&] { s.Key(scF6), s.Key(scF6); },  // two rereads, two changes
      [&] { s.Key(scF7); },
      [&] {  // an eraser stroke after the reread
        s.Key(scF3);
        s.MoveToDot(0, 0);
        s.Press(mbLeft);
        s.MoveToDot(75, 111);
        s.Release(mbLeft);
        s.Key(scF3);
      },
  };
  std::vector<Snapshot> states;
  s.Then([&] { states.push_back(Take(s)); });
  for (auto& change : changes) {
    s.Then(change).Then([&] {
      states.push_back(Take(s));
      ASSERT_FALSE(s.Dots() == states[states.size() - 2].Matrix && s.State().Reading.Darkness == states[states.size() - 2].Darkness)
          << "change " << states.size() - 1 << " changed nothing";
    });
  }
  // The two F6 presses (change 8) made two steps.
  const std::size_t steps = changes.size() + 1, twoSteps = 8;
  for (std::size_t k = 0; k < steps; ++k) {
    s.Then([&] { s.Key(scZ, ssCtrl); });
    s.Then([&, k] {
      // Undo k lands before change 10 - k, one change further once past the two F6 steps.
      const std::size_t firstAfter = changes.size() - k;
      if (firstAfter == twoSteps) return;  // between the two F6 presses: no snapshot of it
      const std::size_t target = firstAfter > twoSteps ? firstAfter - 1 : firstAfter;
      ExpectState(s, states[target], "undone to the state after change " + std::to_string(target));
    });
  }
  s.Then([&] {
    ExpectState(s, states.front(), "everything undone");
    s.Key(scZ, ssCtrl);  // nothing more to undo
  }).Then([&] { ExpectState(s, states.front(), "an undo too many"); });
  for (std::size_t k = 0; k < steps; ++k) {
    s.Then([&, k] { k % 2 ? s.Key(scY, ssCtrl) : s.Key(scZ, ssCtrl | ssLeftShift); });
  }
  s.Then([&] { ExpectState(s, states.back(), "everything redone"); });
  EXPECT_EQ(s.Run(), TEditorEnd::Write);
  EXPECT_TRUE(s.AllStepsRan());
}

// F2 and Ctrl+S hand the host the dots shown, and the editor goes on; the
// panel says whether the output file holds what is shown. A save that fails
// says so until one succeeds, and loses nothing.
TEST(EditorWork, SavingHandsTheHostTheDotsAndThePanelSaysWhetherTheyAreKept) {
  EditorSession s;
  s.Then([&] {
    EXPECT_EQ(PanelTextSeen(s, 10), "") << "nothing changed, nothing saved";
    s.ClickDot(3, 4);
  }).Then([&] {
    EXPECT_EQ(PanelTextSeen(s, 10), "Changed");
    s.Key(scF2);
  }).Then([&] {
    EXPECT_EQ(PanelTextSeen(s, 10), "Saved");
    ASSERT_EQ(s.host.Saved.size(), 1u);
    EXPECT_TRUE(s.host.Saved[0] == s.Dots());
    s.ClickDot(5, 4);
  }).Then([&] {
    EXPECT_EQ(PanelTextSeen(s, 10), "Changed");
    s.Key(scZ, ssCtrl);
  }).Then([&] {
    EXPECT_EQ(PanelTextSeen(s, 10), "Saved") << "back at what the file holds";
    s.host.SaveSucceeds = false;
    s.ClickDot(7, 4);
    s.Key(scS, ssCtrl);
  }).Then([&] {
    EXPECT_EQ(PanelTextSeen(s, 10), "Not saved");
    ASSERT_EQ(s.host.Saved.size(), 2u);
    EXPECT_EQ(s.host.Saved[1][4][7], 1);
    EXPECT_EQ(s.Dots()[4][7], 1);
    s.ClickDot(4, 4);
  }).Then([&] {
    EXPECT_EQ(PanelTextSeen(s, 10), "Not saved") << "until a save succeeds";
    s.host.SaveSucceeds = true;
    s.Key(scS, ssCtrl);
  }).Then([&] {
    EXPECT_EQ(PanelTextSeen(s, 10), "Saved");
    EXPECT_TRUE(s.host.Saved.back() == s.Dots());
    s.Key(scEnter);
  });
  EXPECT_EQ(s.Run(), TEditorEnd::Write);
  EXPECT_TRUE(s.AllStepsRan());
  EXPECT_EQ(s.host.Saved.size(), 3u) << "leaving saves nothing itself";
}

// F10 leaves without writing: at once when nothing would be lost, else after
// Y; any other key takes the question back.
TEST(EditorWork, F10LeavesWithoutWriting) {
  struct Case {
    const char* Name;
    std::function<void(EditorSession&)> Work;  // before F10
    bool Asks;
  };
  const Case cases[] = {
      {"nothing changed", [](EditorSession&) {}, false},
      {"changed", [](EditorSession& s) { s.ClickDot(3, 4); }, true},
      {"changed and saved", [](EditorSession& s) { s.ClickDot(3, 4), s.Key(scF2); }, false},
      {"changed and undone", [](EditorSession& s) { s.ClickDot(3, 4), s.Key(scZ, ssCtrl); }, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    EditorSession s;
    std::size_t saves = 0;
    s.Then([&] { c.Work(s); }).Then([&] {
      saves = s.host.Saved.size();
      s.Key(scF10);
    });
    if (c.Asks) {
      s.Then([&] {
        const std::string question = PanelTextSeen(s, 11) + " " + PanelTextSeen(s, 12) + " " +
                                     PanelTextSeen(s, 13) + " " + PanelTextSeen(s, 14);
        EXPECT_EQ(question, "Leave without writing? Y/N");
        s.Key(scN);
      }).Then([&] {
        EXPECT_EQ(PanelTextSeen(s, 11), "") << "the question is gone";
        EXPECT_EQ(s.Dots()[4][3], 1) << "N did nothing else";
        s.Key(scF10);
        s.Key(scF1);  // an extended key is consumed whole and opens nothing
        s.Key(scF10);
      }).Then([&] {
        EXPECT_EQ(PanelTextSeen(s, 14), "Y/N");
        s.Key(scY, ssLeftShift);
      });
    }
    bool after = false;
    s.Then([&] { after = true; });
    EXPECT_EQ(s.Run(), TEditorEnd::WithoutWriting);
    EXPECT_FALSE(after) << "the editor went on";
    EXPECT_EQ(s.host.Saved.size(), saves) << "nothing saved on the way out";
  }
}

// The panel says what the settings and the cursor are, after every key that
// changes them.
TEST(EditorWork, ThePanelFollowsTheSettingsAndTheCursor) {
  EditorSession s(3);  // A4 across at 2.5 mm
  s.WithPicture();
  auto expect = [&](std::vector<std::string> want, const char* save = "Changed") {
    std::vector<std::string> seen;
    for (int i = 0; i < kPanelLines; ++i) seen.push_back(PanelTextSeen(s, i));
    want.insert(want.begin() + 4, {"Lightness", "Auto"});
    want.insert(want.begin() + 10, {save, "", "", "", ""});
    want.push_back("F1 Help");
    EXPECT_EQ(seen, want);
  };
  s.Then([&] {
    expect({"A4-H 2.5", "101 x 80", "Darkness", "3", "Resizing", "On", "Cursor", "1,1"}, "");
    std::uint8_t colour = 0;
    PanelTextSeen(s, 2, &colour);
    EXPECT_EQ(colour, 7);
    PanelTextSeen(s, 3, &colour);
    EXPECT_EQ(colour, 15);
    s.Key(scF5);
  }).Then([&] {
    expect({"A4-H 2.5", "101 x 80", "Darkness", "2", "Resizing", "On", "Cursor", "1,1"});
    s.Key(scF6), s.Key(scF6), s.Key(scF7);
  }).Then([&] {
    expect({"A4-H 2.5", "101 x 80", "Darkness", "4", "Resizing", "Off", "Cursor", "1,1"});
    s.MoveToDot(99, 78);
    s.Arrow(scRight);
    s.Arrow(scDown);
  }).Then([&] {
    expect({"A4-H 2.5", "101 x 80", "Darkness", "4", "Resizing", "Off", "Cursor", "101,80"});
    s.Key(scF1);
  }).Then([&] {
    s.Key(scEsc);  // the help window closes; the panel lies outside it
  }).Then([&] {
    expect({"A4-H 2.5", "101 x 80", "Darkness", "4", "Resizing", "Off", "Cursor", "101,80"});
    ExpectLabel(s, 40, "Pencil", 14);
    ExpectLabel(s, 60, "Move", 9);
  });
  EXPECT_EQ(s.Run(), TEditorEnd::Write);
  EXPECT_TRUE(s.AllStepsRan());
}

}  // namespace

// F12 hands the host the dots shown, saving nothing; the panel says where
// they went, or why they did not, while the drawing is as it was sent.
TEST(EditorWork, F12PrintsTheDotsShownAndThePanelSaysWhatCameOfIt) {
  EditorSession s;
  s.Then([&] {
    s.ClickDot(3, 4);
    s.Key(scF12);
  }).Then([&] {
    ASSERT_EQ(s.host.Printed.size(), 1u);
    EXPECT_TRUE(s.host.Printed[0] == s.Dots());
    EXPECT_EQ(s.host.Saved.size(), 0u) << "printing saves nothing";
    EXPECT_EQ(PanelTextSeen(s, 10), "Changed");
    EXPECT_EQ(PanelTextSeen(s, 12) + " " + PanelTextSeen(s, 13), "Sent to embosser");
    s.ClickDot(5, 4);
  }).Then([&] {
    EXPECT_EQ(PanelTextSeen(s, 12), "") << "the drawing is no longer what was sent";
    s.Key(scZ, ssCtrl);
  }).Then([&] {
    EXPECT_EQ(PanelTextSeen(s, 12), "Sent to") << "undone to what was sent";
    s.host.PrintAnswer = {false, {}, {"No queue", "a-long-queue-name"}};
    s.Key(scF12);
  }).Then([&] {
    ASSERT_EQ(s.host.Printed.size(), 2u);
    EXPECT_EQ(PanelTextSeen(s, 12) + "|" + PanelTextSeen(s, 13) + "|" + PanelTextSeen(s, 14),
              "Not sent|No queue|a-long-qu") << "nine characters a line";
    s.Key(scF10);
  }).Then([&] {
    EXPECT_EQ(PanelTextSeen(s, 11), "Leave") << "the question before the note";
    s.Key(scN);
  }).Then([&] {
    EXPECT_EQ(PanelTextSeen(s, 12), "Not sent") << "and the note again after it";
    s.Key(scEnter);
  });
  EXPECT_EQ(s.Run(), TEditorEnd::Write);
  EXPECT_TRUE(s.AllStepsRan());
}
