// The drawing tools in the editor: the tool bar and the Alt keys that choose
// a tool, the shapes dragged with the left button (shown over the matrix
// until the button goes up), the fill, and the selection with its keys.
// Every finished shape, fill and part put down is one change of the history:
// the matrix changes only then, and the loop takes each change on its own.
#include <array>

#include "devices/devices.h"
#include "editor/editor.h"
#include "editor/region_fill.h"
#include "platform/key_codes.h"

namespace {

// A shape the eraser drags shows in dark grey where it will lower dots.
constexpr std::uint8_t kLoweringColour = 8;
// The frame round a marked rectangle, and round a part not yet put down.
constexpr std::uint8_t kMarkedFrame = 9, kFloatingFrame = 14;

struct TToolKey {
  std::uint8_t Code;
  TDrawTool Tool;
};
constexpr std::array<TToolKey, kDrawTools> ToolKeys = {{
    {kxAltP, TDrawTool::Pencil},
    {kxAltL, TDrawTool::Line},
    {kxAltR, TDrawTool::Rectangle},
    {kxAltE, TDrawTool::Ellipse},
    {kxAltF, TDrawTool::Fill},
    {kxAltS, TDrawTool::Select},
    {kxAltT, TDrawTool::Label},
}};

// Alt+0 gives solid, Alt+1 to Alt+5 the textures; their codes do not run in
// the digits' order (Alt+0 comes after Alt+9).
int PatternOfKey(std::uint8_t e) {
  if (e == kxAlt0) return kSolidFill;
  if (e >= kxAlt1 && e < kxAlt1 + kTextureCount) return 1 + (e - kxAlt1);
  return -1;
}

TShape ShapeOf(TDrawTool tool) {
  switch (tool) {
    case TDrawTool::Rectangle: return TShape::Rectangle;
    case TDrawTool::Ellipse: return TShape::Ellipse;
    default: return TShape::Line;
  }
}

bool ShiftHeld(std::uint8_t shift) { return (shift & (ssLeftShift | ssRightShift)) != 0; }

// The cursor keys move a selected part by one dot.
struct TArrowStep {
  std::uint8_t Code;
  int Columns, Rows;
};
constexpr std::array<TArrowStep, 4> ArrowSteps = {{{kxUp, 0, -1}, {kxDown, 0, 1}, {kxLeft, -1, 0}, {kxRight, 1, 0}}};

// Keys that leave a floating part afloat: those of the selection, and those
// that only change how things are shown or what the tools will do. Every
// other key puts the part down first, so that it works on what is shown.
bool KeepsPartAfloat(std::uint8_t c, std::uint8_t e) {
  if (c != 0) return false;
  switch (e) {
    case kxF1: case kxF3: case kxF4: case kxF8: case kxAltD: case kxAltH: case kxAltV: case kxAltO:
    case kxCtrlIns: case kxDel: case kxIns: case kxUp: case kxDown: case kxLeft: case kxRight:
      return true;
    default:
      return PatternOfKey(e) >= 0;
  }
}

}  // namespace

std::uint8_t TEditor::ShownDot(int column, int row) const {
  if (inPreview_[row][column]) return ToolValue();
  return selection_.Shown(dots_, {column, row});
}

std::uint8_t TEditor::ShownColour(int column, int row) const {
  const std::uint8_t shown = ShownDot(column, row);
  if (inPreview_[row][column] && shown == 0) return kLoweringColour;
  if (checkShown_ && checkSpots_[row][column] && shown) return CheckColour(state_.DotColour);
  return static_cast<std::uint8_t>(state_.DotColour * shown);
}

void TEditor::ShowToolBar() {
  const TToolBarState bar{state_.DrawTool, state_.Tool == TTool::Eraser, state_.LineStyle, state_.FillPattern};
  if (!toolBar_.Differs(bar)) return;
  devices_.Mouse.HidePointer();
  toolBar_.Show(devices_.Graphics, bar);
  devices_.Mouse.ShowPointer();
}

bool TEditor::ClickToolBar(int x, int y) {
  const TToolBarHit hit = ToolBarHit(x, y);
  switch (hit.Kind) {
    case TToolBarHit::TKind::Nothing:
      return false;
    case TToolBarHit::TKind::Tool:
      ChooseTool(static_cast<TDrawTool>(hit.Index));
      break;
    case TToolBarHit::TKind::Style:
      state_.LineStyle = static_cast<TLineStyle>(hit.Index);
      break;
    case TToolBarHit::TKind::Pattern:
      state_.FillPattern = hit.Index;
      break;
  }
  ShowToolBar();
  return true;
}

void TEditor::ChooseTool(TDrawTool tool) {
  if (tool == state_.DrawTool) return;
  // A part afloat is put down, a mark forgotten, a shape being dragged dropped.
  if (selection_.State() == TSelection::TState::Floating) PlaceSelection();
  const TSelection before = selection_;
  selection_.Clear();
  ShowSelectionChange(before);
  ClearPreview();
  if (state_.Drag != TDrag::None) state_.Drag = TDrag::Finished;
  // A label line not placed is dropped with its tool.
  state_.Label.Open = false;
  state_.DrawTool = tool;
  ShowToolBar();
}

void TEditor::DragTool(bool pressed, bool released) {
  const TDotPlace dot = PointerDot();
  if (pressed) {
    PressTool(dot);
    return;
  }
  if (released) {
    PutShapeDown();
    state_.Drag = TDrag::None;
    return;
  }
  if (!state_.LeftDown) return;
  const bool constrained = ShiftHeld(devices_.Keyboard.ShiftFlags());
  const TSelection before = selection_;
  switch (state_.Drag) {
    case TDrag::Shape:
      if (dot == state_.DragTo && constrained == state_.DragConstrained) return;
      state_.DragTo = dot;
      state_.DragConstrained = constrained;
      ShowPreview();
      return;
    case TDrag::Marking:
      if (dot == state_.DragTo) return;
      state_.DragTo = dot;
      selection_.Mark(state_.DragFrom, dot, setup_.Paper);
      break;
    case TDrag::Moving: {
      if (dot == state_.DragTo) return;
      const TDotRect was = selection_.Rect();
      selection_.Move(dots_, dot.Column - state_.DragTo.Column, dot.Row - state_.DragTo.Row, setup_.Paper);
      // The part stops at the paper's edge while the pointer goes on: DragTo
      // follows the part, so that coming back the pointer holds it by the
      // dot it was taken by.
      state_.DragTo.Column += selection_.Rect().Column - was.Column;
      state_.DragTo.Row += selection_.Rect().Row - was.Row;
      break;
    }
    default:
      return;
  }
  ShowSelectionChange(before);
}

void TEditor::PressTool(TDotPlace dot) {
  state_.Drag = TDrag::Finished;
  state_.DragFrom = state_.DragTo = dot;
  switch (state_.DrawTool) {
    case TDrawTool::Pencil:
      return;
    case TDrawTool::Line:
    case TDrawTool::Rectangle:
    case TDrawTool::Ellipse:
      if (!OnPaper(dot, setup_.Paper)) return;
      state_.Drag = TDrag::Shape;
      state_.DragConstrained = ShiftHeld(devices_.Keyboard.ShiftFlags());
      ShowPreview();
      return;
    case TDrawTool::Fill:
      if (FillRegion(dots_, setup_.Paper, dot, state_.FillPattern, ToolValue())) DrawMatrix();
      return;
    case TDrawTool::Label:
      if (OnPaper(dot, setup_.Paper)) OpenLabelLine(dot);
      return;
    case TDrawTool::Select:
      break;
  }
  if (selection_.State() != TSelection::TState::None && selection_.Rect().Contains(dot)) {
    state_.Drag = TDrag::Moving;
    return;
  }
  // A click beside a part afloat puts it down, and does nothing more.
  if (selection_.State() == TSelection::TState::Floating) {
    PlaceSelection();
    return;
  }
  const TSelection before = selection_;
  selection_.Mark(dot, dot, setup_.Paper);
  if (selection_.State() != TSelection::TState::None) state_.Drag = TDrag::Marking;
  ShowSelectionChange(before);
}

bool TEditor::CancelTool() {
  const TSelection before = selection_;
  const bool dragging = state_.Drag == TDrag::Shape || state_.Drag == TDrag::Marking || state_.Drag == TDrag::Moving;
  if (state_.Drag == TDrag::Shape) {
    ClearPreview();
  } else if (state_.Drag == TDrag::Marking) {
    selection_.Clear();
  } else if (selection_.State() != TSelection::TState::None) {
    selection_.PutBack();
  } else {
    return false;
  }
  // The button still down does nothing more until it is let go.
  if (dragging) state_.Drag = TDrag::Finished;
  ShowSelectionChange(before);
  return true;
}

TDotRect TEditor::DragBox() const {
  if (state_.Drag == TDrag::Marking) return selection_.Rect();
  return RectBetween(state_.DragFrom,
                     ShapeEnd(ShapeOf(state_.DrawTool), state_.DragFrom, state_.DragTo, state_.DragConstrained));
}

void TEditor::ShowPreview() {
  const TDotPath old = std::move(preview_);
  preview_.clear();
  for (const TDotPlace& dot : old) inPreview_[dot.Row][dot.Column] = 0;
  const TDotPath path = StyledPath(
      ShapePath(ShapeOf(state_.DrawTool), state_.DragFrom, state_.DragTo, state_.DragConstrained), state_.LineStyle);
  for (const TDotPlace& dot : path) {
    if (!OnPaper(dot, setup_.Paper)) continue;
    preview_.push_back(dot);
    inPreview_[dot.Row][dot.Column] = 1;
  }
  TMouse& mouse = devices_.Mouse;
  mouse.HidePointer();
  for (const TDotPlace& dot : old) DrawDot(static_cast<std::int16_t>(dot.Column), static_cast<std::int16_t>(dot.Row));
  for (const TDotPlace& dot : preview_) DrawDot(static_cast<std::int16_t>(dot.Column), static_cast<std::int16_t>(dot.Row));
  mouse.ShowPointer();
}

void TEditor::PutShapeDown() {
  if (state_.Drag != TDrag::Shape) return;
  // The shape goes into the matrix; the loop takes it as one change.
  PutDots(dots_, setup_.Paper, preview_, ToolValue());
  ClearPreview();
  state_.Drag = TDrag::Finished;
}

void TEditor::ClearPreview() {
  const TDotPath old = std::move(preview_);
  preview_.clear();
  for (const TDotPlace& dot : old) inPreview_[dot.Row][dot.Column] = 0;
  devices_.Mouse.HidePointer();
  for (const TDotPlace& dot : old) DrawDot(static_cast<std::int16_t>(dot.Column), static_cast<std::int16_t>(dot.Row));
  devices_.Mouse.ShowPointer();
}

void TEditor::PlaceSelection() {
  const TSelection before = selection_;
  selection_.Place(dots_, setup_.Paper);
  ShowSelectionChange(before);
  CommitChange();
}

void TEditor::RedrawDots(TDotRect rect) {
  const TDotRect on = ClipToPaper(rect, setup_.Paper);
  for (int row = on.Row; row < on.Row + on.Height; ++row) {
    for (int column = on.Column; column < on.Column + on.Width; ++column) {
      DrawDot(static_cast<std::int16_t>(column), static_cast<std::int16_t>(row));
    }
  }
}

void TEditor::DrawSelectionFrame(const TSelection& selection, bool erase) {
  const TDotRect r = ClipToPaper(selection.Rect(), setup_.Paper);
  if (r.Empty()) return;
  // On the edge of the dots' squares, where no dot is drawn; at pitch 1
  // every pixel is a dot, and the frame lies on the dots around the rectangle.
  const int pitchX = view_.PitchX, pitchY = view_.PitchY;
  const auto x1 = static_cast<std::int16_t>(view_.OriginX + pitchX * r.Column - (pitchX == 1 ? 1 : 0));
  const auto y1 = static_cast<std::int16_t>(view_.OriginY + pitchY * r.Row - (pitchY == 1 ? 1 : 0));
  const auto x2 = static_cast<std::int16_t>(view_.OriginX + pitchX * (r.Column + r.Width));
  const auto y2 = static_cast<std::int16_t>(view_.OriginY + pitchY * (r.Row + r.Height));
  TGraphics& g = devices_.Graphics;
  g.SetColor(erase ? 0 : selection.State() == TSelection::TState::Floating ? kFloatingFrame : kMarkedFrame);
  g.Rectangle(x1, y1, x2, y2);
  if (!erase) return;
  // The dots the frame lay on, and those beside it, come back.
  RedrawDots({r.Column - 1, r.Row - 1, r.Width + 2, 2});
  RedrawDots({r.Column - 1, r.Row + r.Height - 1, r.Width + 2, 2});
  RedrawDots({r.Column - 1, r.Row - 1, 2, r.Height + 2});
  RedrawDots({r.Column + r.Width - 1, r.Row - 1, 2, r.Height + 2});
}

void TEditor::ShowSelectionChange(const TSelection& before) {
  TMouse& mouse = devices_.Mouse;
  mouse.HidePointer();
  DrawSelectionFrame(before, true);
  for (const TDotRect& rect : {before.Rect(), before.Origin(), selection_.Rect(), selection_.Origin()}) {
    RedrawDots(rect);
  }
  DrawSelectionFrame(selection_, false);
  mouse.ShowPointer();
}

bool TEditor::ToolKey(std::uint8_t c, std::uint8_t e) {
  const bool shifted = ShiftHeld(devices_.Keyboard.ReadShiftState());
  const bool floating = selection_.State() == TSelection::TState::Floating;
  if (c == kEsc) return CancelTool();
  if (floating && c == kEnter) {
    PlaceSelection();
    return true;
  }
  // Undoing a move that is not put down yet takes the part back.
  if (floating && c == kCtrlZ && !shifted) return CancelTool();
  if (floating && !KeepsPartAfloat(c, e)) PlaceSelection();
  if (c != 0) return false;

  for (const TToolKey& key : ToolKeys) {
    if (e == key.Code) {
      ChooseTool(key.Tool);
      // The label's line opens at the cursor at once, for work without a mouse.
      if (key.Tool == TDrawTool::Label) OpenLabelLine();
      return true;
    }
  }
  if (const int pattern = PatternOfKey(e); pattern >= 0) {
    state_.FillPattern = pattern;
    return true;
  }
  if (e == kxAltD) {
    state_.LineStyle = static_cast<TLineStyle>((static_cast<int>(state_.LineStyle) + 1) % kLineStyles);
    if (state_.Drag == TDrag::Shape) ShowPreview();
    return true;
  }
  const bool selected = selection_.State() != TSelection::TState::None;
  const TSelection before = selection_;
  switch (e) {
    case kxAltH: selection_.FlipLeftRight(dots_); break;
    case kxAltV: selection_.FlipTopBottom(dots_); break;
    case kxAltO: selection_.TurnClockwise(dots_, setup_.Paper); break;
    case kxCtrlIns:
      if (selected) clipboard_ = selection_.Dots(dots_);
      return true;
    case kxDel:
      if (shifted && selected) clipboard_ = selection_.Dots(dots_);
      selection_.Delete(dots_, setup_.Paper);
      break;
    case kxIns: {
      if (!shifted || clipboard_.Empty()) return true;
      if (floating) PlaceSelection();
      ChooseTool(TDrawTool::Select);
      // Its top-left dot at the pointer's, or at the cursor while the
      // pointer is off the paper; a mark there was is forgotten.
      const TDotPlace pointer = PointerDot();
      const TSelection marked = selection_;
      selection_.Paste(clipboard_, OnPaper(pointer, setup_.Paper) ? pointer
                                                                   : TDotPlace{state_.CursorColumn, state_.CursorRow});
      ShowSelectionChange(marked);
      return true;
    }
    default: {
      if (state_.DrawTool != TDrawTool::Select || !selected) return false;
      for (const TArrowStep& step : ArrowSteps) {
        if (e != step.Code) continue;
        selection_.Move(dots_, step.Columns, step.Rows, setup_.Paper);
        ShowSelectionChange(before);
        return true;
      }
      return false;
    }
  }
  ShowSelectionChange(before);
  return true;
}
