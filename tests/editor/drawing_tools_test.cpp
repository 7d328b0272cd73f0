// The drawing tools in the running editor: chosen by key and on the tool
// bar, shapes dragged over the matrix and put in on release, the fill, the
// selection and its clipboard, each finished one one step of undo.
#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <string>

#include "editor/region_fill.h"
#include "editor/shapes.h"
#include "editor_session.h"
#include "support/dot_pictures.h"

namespace {

void Alt(EditorSession& s, std::uint8_t scan) { s.Key(scan, ssAlt); }

void Drag(EditorSession& s, TDotPlace from, TDotPlace to) {
  s.MoveToDot(from.Column, from.Row);
  s.Press(mbLeft);
  s.MoveToDot((from.Column + to.Column) / 2, from.Row);
  s.MoveToDot(to.Column, to.Row);
  s.Release(mbLeft);
}

// The middle of a part of the tool bar.
void Click(EditorSession& s, TButtonRect r) {
  s.MoveTo(r.X + r.Width / 2, r.Y + r.Height / 2);
  s.Press(mbLeft);
  s.Release(mbLeft);
}

// The matrix with the dots of rows in place, their top-left one at topLeft.
TDotMatrix Put(TDotMatrix matrix, const DotRows& rows, TDotPlace topLeft) {
  for (std::size_t row = 0; row < rows.size(); ++row) {
    for (std::size_t column = 0; column < rows[row].size(); ++column) {
      matrix[topLeft.Row + row][topLeft.Column + column] = rows[row][column] == '#';
    }
  }
  return matrix;
}

TDotMatrix With(TDotMatrix matrix, PaperSize paper, const TDotPath& path, std::uint8_t value) {
  PutDots(matrix, paper, path, value);
  return matrix;
}

// What a tool made is there and is one step of the history; then undone.
void ExpectStepAndUndo(EditorSession& s, const TDotMatrix& after, std::size_t steps) {
  EXPECT_TRUE(s.Dots() == after);
  EXPECT_EQ(s.editor->History().UndoSteps(), steps);
  s.Key(scZ, ssCtrl);
}

TEST(DrawingTools, EachShapeFollowsThePointerAndGoesInOnReleaseAsOneStep) {
  struct Case {
    const char* Name;
    std::uint8_t Key;
    TShape Shape;
  };
  for (const Case c : {Case{"line", scL, TShape::Line}, Case{"rectangle", scR, TShape::Rectangle},
                       Case{"ellipse", scE, TShape::Ellipse}}) {
    SCOPED_TRACE(c.Name);
    EditorSession s;
    const PaperSize paper = s.Setup.Paper;
    s.Start[20][20] = 1;
    const TDotMatrix start = s.Start;
    const TDotMatrix drawn = With(start, paper, ShapePath(c.Shape, {10, 12}, {30, 22}, false), 1);
    s.Then([&] {
      Alt(s, c.Key);
      s.MoveToDot(10, 12);
      s.Press(mbLeft);
      s.MoveToDot(40, 40);
      s.MoveToDot(30, 22);
    }).Then([&] {
      // Shown over the matrix, not yet in it.
      EXPECT_TRUE(s.Dots() == start);
      EXPECT_EQ(s.editor->Preview(), ShapePath(c.Shape, {10, 12}, {30, 22}, false));
      for (const TDotPlace& dot : s.editor->Preview()) EXPECT_EQ(s.DotColourSeen(dot.Column, dot.Row), 14);
      EXPECT_EQ(s.DotColourSeen(40, 40), 0) << "where the pointer passed, nothing is left";
      EXPECT_EQ(PanelTextSeen(s, 12), "21 x 11");
      EXPECT_EQ(PanelTextSeen(s, 13), "50x25mm");  // 20 and 10 dot distances of 2.5 mm
      s.Release(mbLeft);
    }).Then([&] {
      EXPECT_TRUE(s.editor->Preview().empty());
      EXPECT_EQ(PanelTextSeen(s, 12), "");
      ExpectStepAndUndo(s, drawn, 1);
    }).Then([&] {
      EXPECT_TRUE(s.Dots() == start) << "one undo takes the whole shape back";
      s.Key(scY, ssCtrl);
    }).Then([&] { EXPECT_TRUE(s.Dots() == drawn) << "redone"; });
    EXPECT_EQ(s.Run(), TEditorEnd::Write);
    EXPECT_TRUE(s.AllStepsRan());
  }
}

TEST(DrawingTools, TheEraserLowersShiftStraightensStylesDashAndEscCancels) {
  EditorSession s;
  const PaperSize paper = s.Setup.Paper;
  for (int row = 0; row < 40; ++row) s.Start[row].fill(1);
  const TDotMatrix start = s.Start;
  TDotMatrix expected = start;
  s.Then([&] {
    Alt(s, scL);
    s.Key(scF3);  // the eraser: shapes lower their dots
    Alt(s, scD);  // dashed
    s.display.InjectShiftState(ssLeftShift);
    Drag(s, {5, 5}, {40, 9});  // 6.5 degrees: with Shift a horizontal line
    s.display.InjectShiftState(0);
  }).Then([&] {
    expected = With(expected, paper, StyledPath(LinePath({5, 5}, {40, 5}), TLineStyle::Dashed), 0);
    EXPECT_TRUE(s.Dots() == expected);
    EXPECT_EQ(s.Dots()[5][8], 1) << "the dash's gap";
    // Shift pressed while dragging, the pointer still: the shape follows it.
    Alt(s, scE);
    Alt(s, scD);  // dotted
    s.MoveToDot(10, 10);
    s.Press(mbLeft);
    s.MoveToDot(30, 20);
  }).Then([&] {
    EXPECT_EQ(s.editor->Preview(), StyledPath(EllipsePath({10, 10}, {30, 20}), TLineStyle::Dotted));
    EXPECT_EQ(s.DotColourSeen(20, 10), 8) << "the eraser's shape shows dark grey where it lowers";
    s.display.InjectShiftState(ssRightShift);
  }).Then([&] {
    EXPECT_EQ(s.editor->Preview(), StyledPath(EllipsePath({10, 10}, {30, 30}), TLineStyle::Dotted)) << "a circle";
    EXPECT_EQ(PanelTextSeen(s, 12), "21 x 21") << "the panel measures the circle, not the box dragged";
    EXPECT_EQ(PanelTextSeen(s, 13), "50x50mm");
    s.Key(scEsc);
    s.MoveToDot(35, 35);
  }).Then([&] {
    EXPECT_TRUE(s.editor->Preview().empty());
    EXPECT_EQ(s.DotColourSeen(20, 10), 14) << "the cancelled shape is gone from the screen";
    s.Release(mbLeft);
    s.display.InjectShiftState(0);
  }).Then([&] {
    EXPECT_TRUE(s.Dots() == expected) << "a cancelled shape leaves nothing, not even on release";
    EXPECT_EQ(s.editor->History().UndoSteps(), 1u);
  });
  EXPECT_EQ(s.Run(), TEditorEnd::Write);
  EXPECT_TRUE(s.AllStepsRan());
}

TEST(DrawingTools, AFillTakesTheRegionUnderTheClickWithThePatternChosen) {
  EditorSession s;
  const PaperSize paper = s.Setup.Paper;
  const TDotMatrix start = With(TDotMatrix{}, paper, RectanglePath({10, 10}, {30, 25}), 1);
  s.Start = start;
  TDotMatrix expected = start;
  FillRegion(expected, paper, {20, 20}, 2);  // horizontal lines
  s.Then([&] {
    Alt(s, scF);
    Alt(s, sc1 + 1);  // Alt+2
    s.ClickDot(20, 20);
  }).Then([&] {
    EXPECT_EQ(s.State().FillPattern, 2);
    ExpectStepAndUndo(s, expected, 1);
  }).Then([&] { EXPECT_TRUE(s.Dots() == start); });
  // Solid from the tool bar; a click on a raised dot fills nothing.
  s.Then([&] {
    Click(s, PatternSwatchRect(kSolidFill));
    s.ClickDot(10, 10);
  }).Then([&] {
    EXPECT_EQ(s.State().FillPattern, kSolidFill);
    EXPECT_TRUE(s.Dots() == start);
    EXPECT_EQ(s.editor->History().UndoSteps(), 0u);
    // With the eraser the fill lowers: the solid block just made is hollowed to its outline.
    s.ClickDot(20, 20);
    s.Key(scF3);
    s.ClickDot(20, 20);
  }).Then([&] {
    TDotMatrix hollowed = start;
    FillRegion(hollowed, paper, {20, 20}, kSolidFill);
    FillRegion(hollowed, paper, {20, 20}, kSolidFill, 0);
    EXPECT_TRUE(s.Dots() == hollowed);
    EXPECT_EQ(s.Dots()[20][20], 0);
    EXPECT_EQ(s.editor->History().UndoSteps(), 2u);
  });
  EXPECT_EQ(s.Run(), TEditorEnd::Write);
  EXPECT_TRUE(s.AllStepsRan());
}

TEST(DrawingTools, AShapeDraggedOntoTheExitButtonIsWrittenAsShown) {
  EditorSession s(9, 110, 91);  // pitch 5: the last dots lie inside the Exit button
  const PaperSize paper = s.Setup.Paper;
  s.Then([&] {
    Alt(s, scR);
    s.MoveToDot(100, 80);
    s.Press(mbLeft);
    s.MoveTo(639, 479);  // the screen's corner, in the button: the editor ends
  });
  EXPECT_EQ(s.Run(), TEditorEnd::Write);
  EXPECT_TRUE(s.Dots() == With({}, paper, RectanglePath({100, 80}, {125, 93}), 1));
  EXPECT_EQ(s.editor->History().UndoSteps(), 1u);
}

TEST(DrawingTools, ToolsAreChosenOnTheBarAndShownThereAndInThePanel) {
  EditorSession s;
  s.Then([&] {
    EXPECT_EQ(PanelTextSeen(s, 11), "") << "the pencil is named by its label";
    Click(s, ToolButtonRect(static_cast<int>(TDrawTool::Rectangle)));
    Click(s, StyleSwatchRect(TLineStyle::Dotted));
  }).Then([&] {
    EXPECT_EQ(s.State().DrawTool, TDrawTool::Rectangle);
    EXPECT_EQ(s.State().LineStyle, TLineStyle::Dotted);
    EXPECT_EQ(PanelTextSeen(s, 11), "Rect");
    EXPECT_TRUE(s.RaisedDots().empty()) << "a click on the bar draws nothing";
    // The chosen button sunken and dark with yellow text, the others raised and grey.
    const TButtonRect chosen = ToolButtonRect(static_cast<int>(TDrawTool::Rectangle));
    const TButtonRect other = ToolButtonRect(static_cast<int>(TDrawTool::Line));
    EXPECT_EQ(s.Pixel(chosen.X, chosen.Y), 8);
    EXPECT_EQ(s.Pixel(chosen.X + 3, chosen.Y + 3), 8);
    EXPECT_EQ(GlyphBits("Rect"), CountColour(s, 14, chosen.X, chosen.Y, chosen.X + chosen.Width, chosen.Y + chosen.Height));
    EXPECT_EQ(s.Pixel(other.X, other.Y), 15);
    EXPECT_EQ(s.Pixel(other.X + 3, other.Y + 3), 7);
    const TButtonRect dotted = StyleSwatchRect(TLineStyle::Dotted), solid = StyleSwatchRect(TLineStyle::Solid);
    EXPECT_EQ(s.Pixel(dotted.X, dotted.Y), 14);
    EXPECT_EQ(s.Pixel(solid.X, solid.Y), 8);
    s.Key(scF3);
    Alt(s, scP);
  }).Then([&] {
    EXPECT_EQ(s.State().DrawTool, TDrawTool::Pencil);
    const TButtonRect pencil = ToolButtonRect(0);
    EXPECT_EQ(GlyphBits("Eraser"), CountColour(s, 14, pencil.X, pencil.Y, pencil.X + pencil.Width, pencil.Y + pencil.Height));
    ExpectLabel(s, 40, "Eraser", 9);
    EXPECT_EQ(PanelTextSeen(s, 11), "");
  });
  EXPECT_EQ(s.Run(), TEditorEnd::Write);
  EXPECT_TRUE(s.AllStepsRan());
}

const DotRows kPart = {"##.", "#..", "###"};

// The part at columns 4..6, rows 3..5 of an otherwise flat paper.
TDotMatrix PaperWithPart() { return Put({}, kPart, {4, 3}); }

TEST(DrawingTools, ASelectionCopiedPastedFlippedAndPutDownIsOneStep) {
  EditorSession s;
  s.Start = PaperWithPart();
  const TDotMatrix start = s.Start;
  // Flipped left to right at columns 20..22, rows 10..12.
  const TDotMatrix expected = Put(start, {".##", "..#", "###"}, {20, 10});
  s.Then([&] {
    Alt(s, scS);
    Drag(s, {4, 3}, {6, 5});
  }).Then([&] {
    EXPECT_EQ(s.editor->Selection().State(), TSelection::TState::Marked);
    EXPECT_EQ(s.editor->Selection().Rect(), (TDotRect{4, 3, 3, 3}));
    EXPECT_EQ(s.Pixel(12 + 4 * 4, 12 + 4 * 3), 9) << "the mark's frame at the corner of its first dot's square";
    s.Key(scIns, ssCtrl, true);
    s.MoveToDot(20, 10);
    s.Key(scIns, ssLeftShift, true);
    Alt(s, scH);
  }).Then([&] {
    EXPECT_EQ(s.editor->Clipboard(), CopyBlock(start, {4, 3, 3, 3}));
    EXPECT_EQ(s.editor->Selection().State(), TSelection::TState::Floating);
    EXPECT_TRUE(s.Dots() == start) << "the pasted part floats";
    EXPECT_EQ(s.DotColourSeen(20, 10), 0);
    EXPECT_EQ(s.DotColourSeen(21, 10), 14);
    EXPECT_EQ(s.Pixel(12 + 4 * 20, 12 + 4 * 10), 14) << "a floating part's frame is yellow";
    s.Key(scEnter);  // puts it down, and does not leave
  }).Then([&] {
    EXPECT_FALSE(s.State().ExitRequested);
    EXPECT_EQ(s.editor->Selection().State(), TSelection::TState::None);
    ExpectStepAndUndo(s, expected, 1);
  }).Then([&] { EXPECT_TRUE(s.Dots() == start); });
  EXPECT_EQ(s.Run(), TEditorEnd::Write);
  EXPECT_TRUE(s.AllStepsRan());
}

TEST(DrawingTools, AMovedPartGoesBackWithEscAndDownWithAClickBesideIt) {
  EditorSession s;
  s.Start = PaperWithPart();
  const TDotMatrix start = s.Start;
  const TDotMatrix moved = Put({}, kPart, {14, 4});
  s.Then([&] {
    Alt(s, scS);
    Drag(s, {4, 3}, {6, 5});
    Drag(s, {5, 4}, {10, 4});  // inside the mark: the part moves with the pointer
    s.Arrow(scDown);
  }).Then([&] {
    EXPECT_EQ(s.editor->Selection().Rect(), (TDotRect{9, 4, 3, 3}));
    EXPECT_EQ(s.DotColourSeen(4, 3), 0) << "its old place shows empty";
    // Dragged past the paper's left edge it stops with a column on it; back
    // where it was, the pointer holds it by the dot it took it by.
    s.MoveToDot(10, 5);
    s.Press(mbLeft);
    s.MoveTo(0, 12 + 4 * 5);
    s.MoveToDot(10, 5);
    s.Release(mbLeft);
  }).Then([&] {
    EXPECT_EQ(s.editor->Selection().Rect(), (TDotRect{9, 4, 3, 3}));
    EXPECT_TRUE(s.Dots() == start);
    s.Key(scEsc);
  }).Then([&] {
    EXPECT_EQ(s.editor->Selection().State(), TSelection::TState::Marked) << "back where it came from, still marked";
    EXPECT_EQ(s.DotColourSeen(4, 3), 14);
    EXPECT_EQ(s.DotColourSeen(9, 4), 0);
    EXPECT_TRUE(s.Dots() == start);
    EXPECT_EQ(s.editor->History().UndoSteps(), 0u);
    for (int i = 0; i < 10; ++i) s.Arrow(scRight);
    s.Arrow(scDown);
    s.ClickDot(40, 40);
  }).Then([&] {
    EXPECT_EQ(s.editor->Selection().State(), TSelection::TState::None);
    EXPECT_EQ(s.DotColourSeen(14, 4), 14) << "put down, shown as the matrix holds it";
    ExpectStepAndUndo(s, moved, 1);
  }).Then([&] { EXPECT_TRUE(s.Dots() == start); });
  EXPECT_EQ(s.Run(), TEditorEnd::Write);
  EXPECT_TRUE(s.AllStepsRan());
}

TEST(DrawingTools, CutDeleteFlipAndTurnAreEachOneStep) {
  struct Case {
    const char* Name;
    std::function<void(EditorSession&)> Do;
    DotRows After;  // columns 4..6, rows 3..5
    bool Clipboard;  // the part is in the clipboard
  };
  const Case cases[] = {
      {"Shift+Del cuts", [](EditorSession& s) { s.Key(scDel, ssLeftShift, true); }, {"...", "...", "..."}, true},
      {"Del deletes", [](EditorSession& s) { s.Key(scDel, 0, true); }, {"...", "...", "..."}, false},
      {"Alt+V flips top to bottom", [](EditorSession& s) { Alt(s, scV); }, {"###", "#..", "##."}, false},
      {"Alt+O turns clockwise", [](EditorSession& s) { Alt(s, scO); }, {"###", "#.#", "#.."}, false},
      {"Alt+H twice is no change", [](EditorSession& s) { Alt(s, scH), Alt(s, scH); }, kPart, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    EditorSession s;
    s.Start = PaperWithPart();
    const TDotMatrix start = s.Start;
    s.Then([&] {
      Alt(s, scS);
      Drag(s, {4, 3}, {6, 5});
      c.Do(s);
    }).Then([&] {
      // Enter puts a floating part down; with none it would leave.
      if (s.editor->Selection().State() == TSelection::TState::Floating) s.Key(scEnter);
    }).Then([&] {
      EXPECT_EQ(RowsOf(s.Dots(), 11, 8)[3].substr(4, 3) + RowsOf(s.Dots(), 11, 8)[4].substr(4, 3) +
                    RowsOf(s.Dots(), 11, 8)[5].substr(4, 3),
                c.After[0] + c.After[1] + c.After[2]);
      EXPECT_EQ(s.editor->History().UndoSteps(), s.Dots() == start ? 0u : 1u);
      EXPECT_EQ(s.editor->Clipboard().Empty(), !c.Clipboard);
      s.Key(scZ, ssCtrl);
    }).Then([&] { EXPECT_TRUE(s.Dots() == start); });
    EXPECT_EQ(s.Run(), TEditorEnd::Write);
    EXPECT_TRUE(s.AllStepsRan());
  }
}

TEST(DrawingTools, AnyOtherKeyPutsAFloatingPartDownFirstAndUndoTakesItBack) {
  EditorSession s;
  s.Start = PaperWithPart();
  const TDotMatrix start = s.Start;
  const TDotMatrix moved = Put({}, kPart, {5, 3});
  s.Then([&] {
    Alt(s, scS);
    Drag(s, {4, 3}, {6, 5});
    s.Arrow(scRight);
    s.Key(scZ, ssCtrl);  // the move not put down is undone: the part goes back
  }).Then([&] {
    EXPECT_EQ(s.editor->Selection().State(), TSelection::TState::Marked);
    EXPECT_TRUE(s.Dots() == start);
    EXPECT_EQ(s.editor->History().UndoSteps(), 0u);
    s.Arrow(scRight);
    s.Key(scTab);  // invert: first the part goes down, then the whole paper turns over
  }).Then([&] {
    TDotMatrix inverted = moved;
    for (int row = 0; row < s.Height(); ++row) {
      for (int column = 0; column < s.Width(); ++column) inverted[row][column] ^= 1;
    }
    EXPECT_TRUE(s.Dots() == inverted);
    EXPECT_EQ(s.editor->History().UndoSteps(), 2u);
    s.Key(scZ, ssCtrl);
  }).Then([&] {
    EXPECT_TRUE(s.Dots() == moved);
    Drag(s, {5, 3}, {7, 5});
    s.Arrow(scLeft);
    Alt(s, scL);  // another tool: the part goes down too
  }).Then([&] {
    EXPECT_EQ(s.editor->Selection().State(), TSelection::TState::None);
    EXPECT_TRUE(s.Dots() == start);
    // A part still afloat when the editor is left is written with the rest.
    Alt(s, scS);
    Drag(s, {4, 3}, {6, 5});
    s.Arrow(scRight);
    s.Key(scX, ssAlt);
  });
  EXPECT_EQ(s.Run(), TEditorEnd::Write);
  EXPECT_TRUE(s.AllStepsRan());
  EXPECT_TRUE(s.Dots() == moved);
}

TEST(DrawingTools, TheClipboardOutlivesTheEditorForTheNextFile) {
  TDotBlock clipboard;
  {
    EditorSession first;
    first.Setup.Clipboard = &clipboard;
    first.Start = PaperWithPart();
    first.Then([&] {
      Alt(first, scS);
      Drag(first, {4, 3}, {6, 5});
      first.Key(scIns, ssCtrl, true);
    });
    first.Run();
  }
  EXPECT_EQ(clipboard, CopyBlock(PaperWithPart(), {4, 3, 3, 3}));
  EditorSession next;
  next.Setup.Clipboard = &clipboard;
  next.Then([&] {
    next.MoveTo(400, 300);  // off the paper: the part goes to the cursor
    next.Key(scIns, ssLeftShift, true);
    next.Key(scEnter);
  });
  next.Run();
  EXPECT_TRUE(next.Dots() == Put({}, kPart, {0, 0}));
}

TEST(DrawingTools, TheHelpWindowsSecondPageShowsTheToolsKeys) {
  EditorSession s;
  const char* const page[] = {"Alt+P Pencil  L Line ", "Esc - Put back/Cancel"};
  s.Then([&] {
    s.Key(scF1);
  }).Then([&] {
    s.Key(scF1);  // turns from the editor's keys to the next page
  }).Then([&] {
    // Same window, same places: lines centred at y 131 + 22 i.
    EXPECT_FALSE(s.devices.Mouse.PointerVisible());
    EXPECT_EQ(CountColour(s, 0, 140, 131 - 11, 498, 131 + 10), 4 * GlyphBits(page[0]));
    EXPECT_EQ(CountColour(s, 0, 140, 351 - 11, 498, 351 + 10), 4 * GlyphBits(page[1]));
    s.Key(scA);
  }).Then([&] { EXPECT_TRUE(s.devices.Mouse.PointerVisible()); });
  EXPECT_EQ(s.Run(), TEditorEnd::Write);
  EXPECT_TRUE(s.AllStepsRan());
}

}  // namespace
