#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "devices/start_graphics.h"
#include "editor_session.h"

namespace {

TEST(EditorLoop, OpensOnAnEmptyMatrixWithPencilMoveAndThePointerOnTheFirstDot) {
  EditorSession s;  // paper 76 x 112, pitch 4
  s.Then([&] {
    EXPECT_EQ(s.State().Tool, TTool::Pencil);
    EXPECT_EQ(s.State().CursorDraws, false);
    EXPECT_EQ(s.State().CursorColumn, 0);
    EXPECT_EQ(s.State().CursorRow, 0);
    EXPECT_TRUE(s.State().ToolPointerShown);
    EXPECT_EQ(s.devices.Mouse.PointerX(), 14);
    EXPECT_EQ(s.devices.Mouse.PointerY(), 14);
    EXPECT_EQ(s.Shape(), &PencilPointer);
    EXPECT_TRUE(s.devices.Mouse.PointerVisible());
    // The white frame around the matrix: (6, 6) to (17 + 4 x 76, 17 + 4 x 112).
    EXPECT_EQ(s.Pixel(6, 6), 15);
    EXPECT_EQ(s.Pixel(321, 465), 15);
    EXPECT_EQ(s.Pixel(6, 465), 15);
    EXPECT_EQ(s.Pixel(322, 465), 0);
    EXPECT_EQ(s.Pixel(7, 7), 0);
    EXPECT_TRUE(s.RaisedDots().empty());
    ExpectLabel(s, 40, "Pencil", 14);
    ExpectLabel(s, 60, "Move", 9);
  });
  EXPECT_EQ(s.Run(), TEditorEnd::Write);
  EXPECT_TRUE(s.AllStepsRan());
  EXPECT_GT(s.host.IdleCalls, 0);
  EXPECT_TRUE(s.host.Saved.empty());
  EXPECT_TRUE(s.host.Rereads.empty());
}

TEST(EditorLoop, EnterAltXCtrlXAndAClickOnExitEachEndTheEditor) {
  struct Way {
    const char* Name;
    std::function<void(EditorSession&)> Leave;
  };
  const Way ways[] = {
      {"Enter", [](EditorSession& s) { s.Key(scEnter); }},
      {"Alt+X", [](EditorSession& s) { s.Key(scX, ssAlt); }},
      {"Ctrl+X", [](EditorSession& s) { s.Key(scX, ssCtrl); }},
      // Leaving comes before a letter table's pattern for code 24.
      {"Ctrl+X with a pattern", [](EditorSession& s) {
         s.Letters[24] = 1;
         s.Key(scX, ssCtrl);
       }},
      {"click on Exit", [](EditorSession& s) {
         s.MoveTo(639, 479);  // the button's outer corner is still the button
         s.Press(mbLeft);
         s.Release(mbLeft);
       }},
      {"the window's close button", [](EditorSession& s) { s.display.InjectClose(); }},
  };
  for (const Way& way : ways) {
    EditorSession s;
    s.Start[5][5] = 1;
    bool after = false;
    s.Then([&] { way.Leave(s); }).Then([&] { after = true; });
    EXPECT_EQ(s.Run(), TEditorEnd::Write) << way.Name;
    EXPECT_FALSE(after) << way.Name << ": the editor went on";
    EXPECT_EQ(s.RaisedDots(), (std::vector<std::pair<int, int>>{{5, 5}})) << way.Name;
    EXPECT_TRUE(s.host.Saved.empty()) << way.Name << ": the program writes the file, not the editor";
  }
}

TEST(EditorLoop, KeysWithoutAnActionDoNothing) {
  EditorSession s;
  std::vector<std::uint8_t> before;
  s.Then([&] {
    before.assign(s.devices.Graphics.Pixels().begin(), s.devices.Graphics.Pixels().end());
    s.Key(scEsc);
    s.Key(scF9);
    s.Key(scA);  // no pattern in this table
    s.Key(scBackspace);  // nothing before the cursor
  }).Then([&] {
    EXPECT_TRUE(s.RaisedDots().empty());
    EXPECT_EQ(s.State().CursorColumn, 0);
    EXPECT_EQ(s.State().Tool, TTool::Pencil);
    EXPECT_TRUE(s.host.Rereads.empty()) << "F9 rereads nothing";
    EXPECT_TRUE(std::equal(before.begin(), before.end(), s.devices.Graphics.Pixels().begin()));
  });
  EXPECT_EQ(s.Run(), TEditorEnd::Write);
  EXPECT_TRUE(s.AllStepsRan()) << "a key without an action ended the editor";
}

// The host reports sampled positions: while the left button is down, each
// one is joined to the one before by a straight line of dots.
TEST(EditorLoop, LeftButtonDrawsTheLineThroughEveryReportedPosition) {
  using Dots = std::vector<std::pair<int, int>>;
  EditorSession s;
  s.Then([&] {
    s.MoveToDot(5, 5);
    s.Press(mbLeft);
    s.MoveToDot(6, 5);
    s.MoveToDot(12, 5);  // a jump: dots 7 to 11 are joined in
    s.MoveToDot(15, 8);  // and down the diagonal
    s.Release(mbLeft);
    s.MoveToDot(20, 5);  // released: moving draws nothing, and joins nothing later
    s.ClickDot(1, 111);  // the last row
    s.MoveTo(330, 100);  // right of the matrix
    s.Press(mbLeft);
    s.Release(mbLeft);
  }).Then([&] {
    EXPECT_EQ(s.RaisedDots(), (Dots{{5, 5}, {6, 5}, {7, 5}, {8, 5}, {9, 5}, {10, 5}, {11, 5}, {12, 5},
                                    {13, 6}, {14, 7}, {15, 8}, {1, 111}}));
    // Pitch 4: a circle of radius 1 in the dot colour around the centre.
    EXPECT_EQ(s.DotColourSeen(9, 5), 14);
    EXPECT_EQ(s.DotPixel(9, 5), 0) << "an outline, not a filled dot";
    EXPECT_EQ(s.DotColourSeen(16, 5), 0);
  });
  EXPECT_EQ(s.Run(), TEditorEnd::Write);
  EXPECT_TRUE(s.AllStepsRan());
}

TEST(EditorLoop, AStrokeFromOffThePaperSetsOnlyThePapersDots) {
  using Dots = std::vector<std::pair<int, int>>;
  EditorSession s;
  s.Then([&] {
    // From outside the paper onto it and out again.
    s.MoveTo(0, s.Centre(0, 20).Y);  // column -3
    s.Press(mbLeft);
    s.MoveToDot(3, 20);
    s.MoveTo(330, s.Centre(0, 22).Y);
    s.Release(mbLeft);
  }).Then([&] {
    const Dots dots = s.RaisedDots();
    ASSERT_FALSE(dots.empty());
    EXPECT_EQ(Dots(dots.begin(), dots.begin() + 4), (Dots{{0, 20}, {1, 20}, {2, 20}, {3, 20}}));
    EXPECT_EQ(dots.back(), (std::pair{75, 22})) << "out to the paper's right edge";
    for (std::size_t i = 1; i < dots.size(); ++i) EXPECT_LE(dots[i].first - dots[i - 1].first, 1) << "no gap";
  });
  EXPECT_EQ(s.Run(), TEditorEnd::Write);
  EXPECT_TRUE(s.AllStepsRan());
}

TEST(EditorLoop, TheEraserLowersDotsAndTheRightButtonTogglesTheTool) {
  EditorSession s;
  s.Then([&] {
    s.ClickDot(3, 3);
    s.ClickDot(4, 3);
    s.ClickDot(30, 30, mbRight);  // right click over the matrix: eraser
  }).Then([&] {
    EXPECT_EQ(s.State().Tool, TTool::Eraser);
    EXPECT_FALSE(s.State().RightArmed);
    EXPECT_EQ(s.Shape(), &EraserPointer);
    ExpectLabel(s, 40, "Eraser", 9);
    EXPECT_EQ(s.RaisedDots().size(), 2u) << "the right click sets no dot";
    s.ClickDot(3, 3);
  }).Then([&] {
    EXPECT_EQ(s.RaisedDots(), (std::vector<std::pair<int, int>>{{4, 3}}));
    EXPECT_EQ(s.DotColourSeen(3, 3), 0);
    s.ClickDot(30, 30, mbRight);
  }).Then([&] {
    EXPECT_EQ(s.State().Tool, TTool::Pencil);
    EXPECT_EQ(s.Shape(), &PencilPointer);
    ExpectLabel(s, 40, "Pencil", 14);
  });
  EXPECT_EQ(s.Run(), TEditorEnd::Write);
  EXPECT_TRUE(s.AllStepsRan());
}

TEST(EditorLoop, HandOverExitToolPointerElsewhere) {
  EditorSession s;
  s.Then([&] {
    s.MoveTo(559, 449);  // the button's top-left corner
  }).Then([&] {
    EXPECT_EQ(s.Shape(), &HandPointer);
    EXPECT_FALSE(s.State().ToolPointerShown);
    EXPECT_TRUE(s.devices.Mouse.PointerVisible());
    s.MoveTo(558, 449);
  }).Then([&] {
    EXPECT_EQ(s.Shape(), &PencilPointer);
    EXPECT_TRUE(s.State().ToolPointerShown);
    s.Key(scF3);  // eraser
    s.MoveTo(600, 460);
  }).Then([&] {
    EXPECT_EQ(s.Shape(), &HandPointer);
    s.Key(scF3);  // pencil, over the button: the tool pointer shows there
  }).Then([&] {
    EXPECT_EQ(s.Shape(), &PencilPointer);
    EXPECT_FALSE(s.State().ToolPointerShown);
    s.MoveTo(610, 460);  // still over the button: no hand yet
  }).Then([&] {
    EXPECT_EQ(s.Shape(), &PencilPointer);
    s.Key(scF3);  // eraser
    s.MoveTo(300, 300);
  }).Then([&] {
    EXPECT_EQ(s.Shape(), &EraserPointer) << "leaving the button shows the current tool";
    EXPECT_TRUE(s.State().ToolPointerShown);
    s.MoveTo(620, 470);
  }).Then([&] {
    EXPECT_EQ(s.Shape(), &HandPointer);
    // The presented frame shows the hand with its fingertip on the hot spot:
    // a white outline there, black inside below it, the button's grey beside.
    s.devices.Show();
    const auto& frame = s.display.Presented();
    ASSERT_FALSE(frame.empty());
    EXPECT_EQ(frame[470 * 640 + 620], 15);
    EXPECT_EQ(frame[471 * 640 + 620], 0);
    EXPECT_EQ(frame[470 * 640 + 617], 7);
    EXPECT_EQ(s.Pixel(620, 470), 7) << "the pointer is never drawn into the screen itself";
  });
  EXPECT_EQ(s.Run(), TEditorEnd::Write);
  EXPECT_TRUE(s.AllStepsRan());
}

TEST(EditorLoop, ARightReleaseOverExitTogglesOnlyOnceThePointerIsOutside) {
  EditorSession s;
  s.Then([&] {
    s.MoveTo(600, 460);
    s.Press(mbRight);
    s.Release(mbRight);
  }).Then([&] {
    EXPECT_EQ(s.State().Tool, TTool::Pencil);
    EXPECT_TRUE(s.State().RightArmed);
    s.MoveTo(610, 470);
  }).Then([&] {
    EXPECT_EQ(s.State().Tool, TTool::Pencil) << "still over the button";
    s.MoveTo(500, 300);
  }).Then([&] {
    EXPECT_EQ(s.State().Tool, TTool::Eraser);
    EXPECT_FALSE(s.State().RightArmed);
    EXPECT_EQ(s.Shape(), &EraserPointer);
    ExpectLabel(s, 40, "Eraser", 9);
    // Held down while moving off: the toggle waits for the release.
    s.MoveTo(600, 460);
    s.Press(mbRight);
    s.MoveTo(500, 300);
  }).Then([&] {
    EXPECT_EQ(s.State().Tool, TTool::Eraser);
    EXPECT_TRUE(s.State().RightArmed);
    s.Release(mbRight);
  }).Then([&] {
    EXPECT_EQ(s.State().Tool, TTool::Pencil);
  });
  EXPECT_EQ(s.Run(), TEditorEnd::Write);
  EXPECT_TRUE(s.AllStepsRan());
}

TEST(EditorLoop, ALeftClickOnADotInsideTheExitButtonSetsItAndEnds) {
  EditorSession s(9, 110, 91);  // pitch 5: the frame reaches (567, 472)
  s.Then([&] {
    EXPECT_EQ(s.Pixel(567, 472), 15);
    s.ClickDot(109, 90);  // centre (559, 464)
  });
  EXPECT_EQ(s.Run(), TEditorEnd::Write);
  EXPECT_EQ(s.RaisedDots(), (std::vector<std::pair<int, int>>{{109, 90}}));
}

TEST(EditorLoop, F4SwitchesTheCursorModeAndItsLabel) {
  EditorSession s;
  s.Then([&] { s.Key(scF4); }).Then([&] {
    EXPECT_EQ(s.State().CursorDraws, true);
    ExpectLabel(s, 60, "Draw", 14);
    s.Key(scF4);
  }).Then([&] {
    EXPECT_EQ(s.State().CursorDraws, false);
    ExpectLabel(s, 60, "Move", 9);
    EXPECT_TRUE(s.devices.Mouse.PointerVisible());
  });
  EXPECT_EQ(s.Run(), TEditorEnd::Write);
  EXPECT_TRUE(s.AllStepsRan());
}

// A host that reports a whole burst of events at once, as a window does for
// a fast pointer, and records how the editor waited.
class BurstDisplay : public TDisplay {
 public:
  std::vector<std::function<void(InputSink&)>> Bursts;
  std::size_t Next = 0;
  std::vector<int> Timeouts;
  bool StartVideo() override { return true; }
  bool OpenScreen() override { return open_ = true; }
  void CloseScreen() override { open_ = false; }
  bool ScreenOpen() const override { return open_; }
  void Present(const std::uint8_t*, const PointerOverlay&) override { ++Presents; }
  void WaitEvents(int timeoutMs, InputSink& sink) override {
    Timeouts.push_back(timeoutMs);
    if (Next < Bursts.size()) {
      Bursts[Next++](sink);
    } else {
      sink.OnClose();
    }
  }
  void WarpPointer(int, int) override {}
  int Presents = 0;

 private:
  bool open_ = false;
};

TEST(EditorLoop, EveryEventOfABurstGetsItsOwnPassAndTheWaitBlocks) {
  BurstDisplay display;
  TDevices devices(&display);
  StartDevices(devices, 80, 25);
  ScriptedHost host;
  const TLetterTable letters{};
  TEditorSetup setup;
  setup.Paper = DefaultPaperSizes[0];
  const TViewGeometry view = ViewGeometryFor(0, setup.Paper);
  auto centre = [&](int column, int row) {
    return view.DotCentre(static_cast<std::int16_t>(column), static_cast<std::int16_t>(row));
  };
  // One burst: press on dot (0, 10), sweep across 40 dots, release, a right
  // click, then a key: all reported before the editor looks.
  display.Bursts.push_back([&](InputSink& sink) {
    sink.OnPointerMove(centre(0, 10).X, centre(0, 10).Y);
    sink.OnButton(mbLeft, true);
    for (int column = 1; column < 40; ++column) sink.OnPointerMove(centre(column, 10).X, centre(column, 10).Y);
    sink.OnButton(mbLeft, false);
    sink.OnButton(mbRight, true);
    sink.OnButton(mbRight, false);
    sink.OnKey(scF4, false, 0);
  });
  ASSERT_EQ(StartGraphics(devices).Result, TGraphicsStart::Started);
  auto editor = std::make_unique<TEditor>(devices, host, letters, setup, TDotMatrix{});
  EXPECT_EQ(editor->Run(), TEditorEnd::Write);
  for (int column = 0; column < 40; ++column) EXPECT_EQ(editor->Dots()[10][column], 1) << column;
  EXPECT_EQ(editor->Dots()[10][40], 0);
  EXPECT_EQ(editor->State().Tool, TTool::Eraser) << "the right click inside the burst was seen";
  EXPECT_TRUE(editor->State().CursorDraws);
  // The wait blocks in the display (a timeout, not a spin) and gives the host its Idle.
  ASSERT_FALSE(display.Timeouts.empty());
  for (int t : display.Timeouts) EXPECT_GT(t, 0);
  EXPECT_GE(host.IdleCalls, 44);
  // One frame for the burst: the screen is shown only when all is handled.
  EXPECT_LE(display.Presents, 3);
  editor.reset();
  StopDevices(devices);
}

}  // namespace
