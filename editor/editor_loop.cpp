#include "devices/devices.h"
#include "devices/start_graphics.h"
#include "editor/editor.h"
#include "platform/key_codes.h"

namespace {

// The old text drawn again in black erases it, since text sets only its glyph pixels.
void ReplaceLabel(TGraphics& g, std::int16_t y, const TLabel& old, const TLabel& now) {
  g.SetTextFont(0, 0, 1);
  g.SetColor(0);
  g.DrawText(kLabelX, y, old.Text);
  g.SetColor(now.Colour);
  g.DrawText(kLabelX, y, now.Text);
}

bool OverExitButton(const TMouse& mouse) { return ExitButtonRect.Contains(mouse.PointerX(), mouse.PointerY()); }

// The settings with one of their numbers changed.
TReadSettings With(TReadSettings settings, std::uint8_t TReadSettings::*field, int value) {
  settings.*field = static_cast<std::uint8_t>(value);
  return settings;
}

const PointerShape& ToolPointer(TTool tool) { return tool == TTool::Pencil ? PencilPointer : EraserPointer; }

}  // namespace

TEditor::TEditor(TDevices& devices, TEditorHost& host, const TLetterTable& letters, const TEditorSetup& setup,
                 const TDotMatrix& dots)
    : devices_(devices),
      host_(host),
      letters_(letters),
      setup_(setup),
      view_(ViewGeometryFor(setup.SizeIndex, setup.Paper)),
      dots_(dots),
      input_(devices, host),
      clipboard_(setup.Clipboard ? *setup.Clipboard : ownClipboard_) {
  state_.Reading = setup.Reading;
}

TEditorEnd TEditor::Run() {
  DrawMatrix();
  const TScreenPoint first = view_.DotCentre(0, 0);
  devices_.Mouse.MovePointer(first.X, first.Y);
  // Undoing stops at the matrix as the editor opened it.
  history_.Reset(dots_, state_.Reading);
  state_.SavedState = history_.StateId();
  ShowToolBar();
  ShowStatus();
  do {
    Pass();
  } while (!state_.ExitRequested);
  state_.Label.Open = false;
  FollowTextInput();
  // What is left with the drawing is what it shows: a part afloat goes down,
  // and so does a shape dragged onto the Exit button or still being dragged
  // when the window is closed, as a stroke drawn there is kept.
  if (selection_.State() == TSelection::TState::Floating) PlaceSelection();
  PutShapeDown();
  CommitChange();
  return state_.LeaveWithoutWriting ? TEditorEnd::WithoutWriting : TEditorEnd::Write;
}

void TEditor::Pass() {
  input_.WaitForEvent();
  // The flag only wakes the loop: the mouse is read afresh below.
  MouseEvent.store(false);
  HandleMouse();
  PcKeyboard& keyboard = devices_.Keyboard;
  if (keyboard.KeyWaiting()) {
    const std::uint8_t c = keyboard.ReadKey();
    const std::uint8_t e = c == 0 ? keyboard.ReadKey() : 0;
    // A stroke still being drawn is one change up to here, and goes on from
    // wherever the key leaves the pointer.
    CommitChange();
    state_.StrokeJoins = false;
    DispatchKey(c, e);
    CommitChange();
  } else if (!devices_.TypedText.empty()) {
    const char32_t point = devices_.TypedText.front();
    devices_.TypedText.pop_front();
    LabelText(point);
  } else if (devices_.Mouse.ButtonUp(kLeftButton)) {
    // The stroke, if one was drawn, ends here.
    CommitChange();
    state_.StrokeJoins = false;
  }
  FollowTextInput();
  ShowStatus();
}

void TEditor::HandleMouse() {
  TMouse& mouse = devices_.Mouse;
  const bool overExit = OverExitButton(mouse);
  if (overExit && state_.ToolPointerShown) {
    mouse.HidePointer();
    mouse.SetHandPointer();
    mouse.ShowPointer();
    state_.ToolPointerShown = false;
  } else if (!overExit && !state_.ToolPointerShown) {
    mouse.HidePointer();
    mouse.SetPointerShape(3, 16, ToolPointer(state_.Tool));
    mouse.ShowPointer();
    state_.ToolPointerShown = true;
  }

  const bool leftDown = !mouse.ButtonUp(kLeftButton);
  const bool pressed = leftDown && !state_.LeftDown, released = !leftDown && state_.LeftDown;
  state_.LeftDown = leftDown;
  if (pressed && ClickToolBar(mouse.PointerX(), mouse.PointerY())) {
    state_.Drag = TDrag::Finished;
  } else if (state_.Label.Open) {
    // The label line takes the button: a shape or mark being dragged is dropped.
    if (state_.Drag != TDrag::None && state_.Drag != TDrag::Finished) CancelTool();
    if (!leftDown) state_.Drag = TDrag::None;
    if (leftDown) MoveLabelPlace();
  } else if (state_.DrawTool != TDrawTool::Pencil || state_.Drag == TDrag::Finished) {
    DragTool(pressed, released);
  } else if (leftDown) {
    ExtendStroke(PointerDot());
  }
  if (leftDown && overExit) state_.ExitRequested = true;

  if (!mouse.ButtonUp(kRightButton)) state_.RightArmed = true;
  // A release over the Exit button waits until the pointer has left it.
  if (mouse.ButtonUp(kRightButton) && state_.RightArmed && !overExit) {
    state_.RightArmed = false;
    ToggleTool();
  }
}

void TEditor::DispatchKey(std::uint8_t c, std::uint8_t e) {
  // The check's spots stay until the next key, whatever it does.
  if (checkShown_) HideCheck();
  if (state_.AskingToLeave) {
    // Y leaves without writing; any other key only takes the question away.
    state_.AskingToLeave = false;
    if (c == 'y' || c == 'Y') {
      state_.LeaveWithoutWriting = true;
      state_.ExitRequested = true;
    }
    return;
  }
  // An open label line takes every key but Alt+X, which the window's close
  // button sends as well: the line is dropped and the editor left.
  if (state_.Label.Open && !(c == 0 && e == kxAltX)) {
    LabelKey(c, e);
    return;
  }
  state_.Label.Open = false;
  if (ToolKey(c, e)) return;
  const TReadSettings reading = state_.Reading;
  if (c == kTab) {
    InvertPicture();
  } else if (c == kEnter || c == kCtrlX) {
    state_.ExitRequested = true;
  } else if (c == 0) {
    switch (e) {
      case kxF1: ShowHelp(); break;
      case kxF2: SaveWithoutLeaving(); break;
      case kxF10: AskToLeave(); break;
      case kxF12: PrintDrawing(); break;
      case kxF3: ToggleTool(); break;
      case kxF4: ToggleCursorDraws(); break;
      case kxF5:
        if (reading.Darkness > 0) Reread(With(reading, &TReadSettings::Darkness, reading.Darkness - 1));
        break;
      case kxF6:
        if (reading.Darkness < 9) Reread(With(reading, &TReadSettings::Darkness, reading.Darkness + 1));
        break;
      case kxShiftF5:
      case kxShiftF6:
        if (const std::uint8_t lightness = LightnessStep(reading.Lightness, e == kxShiftF5 ? -1 : 1)) {
          Reread(With(reading, &TReadSettings::Lightness, lightness));
        }
        break;
      case kxF7: {
        TReadSettings other = reading;
        other.Resize = !reading.Resize;
        Reread(other);
        break;
      }
      case kxF8: ChangeDotColour(); break;
      case kxF9: ShowCheck(); break;
      case kxAltX: state_.ExitRequested = true; break;
      case kxUp: MoveCursor(TDirection::Up); break;
      case kxLeft: MoveCursor(TDirection::Left); break;
      case kxRight: MoveCursor(TDirection::Right); break;
      case kxDown: MoveCursor(TDirection::Down); break;
      case kxCtrlLeft: ShiftPicture(TDirection::Left); break;
      case kxCtrlRight: ShiftPicture(TDirection::Right); break;
      case kxCtrlUp: ShiftPicture(TDirection::Up); break;
      case kxCtrlDown: ShiftPicture(TDirection::Down); break;
      default: break;
    }
  } else if (c == kCtrlZ) {
    // Shift+Ctrl+Z gives the same code; the shift state tells it apart.
    const bool shifted = devices_.Keyboard.ReadShiftState() & (ssLeftShift | ssRightShift);
    StepHistory(!shifted);
  } else if (c == kCtrlY) {
    StepHistory(false);
  } else if (c == kCtrlS) {
    SaveWithoutLeaving();
  } else if (letters_[c] != 0 || c == kSpace) {
    EnterBrailleCell(c);
  } else if (c == kBackspace) {
    ErasePreviousCell();
  }
}

void TEditor::ToggleTool() {
  TMouse& mouse = devices_.Mouse;
  mouse.HidePointer();
  const TTool old = state_.Tool;
  state_.Tool = old == TTool::Pencil ? TTool::Eraser : TTool::Pencil;
  // The tool pointer goes up even over the Exit button; the hand comes back
  // only when the pointer enters the button again.
  mouse.SetPointerShape(3, 16, ToolPointer(state_.Tool));
  ReplaceLabel(devices_.Graphics, kToolLabelY, ToolLabels[static_cast<int>(old)],
               ToolLabels[static_cast<int>(state_.Tool)]);
  // A shape being dragged shows what the other tool would make of it.
  if (state_.Drag == TDrag::Shape) ShowPreview();
  ShowToolBar();
  mouse.ShowPointer();
}

void TEditor::ToggleCursorDraws() {
  const bool old = state_.CursorDraws;
  state_.CursorDraws = !old;
  devices_.Mouse.HidePointer();
  ReplaceLabel(devices_.Graphics, kModeLabelY, ModeLabels[old], ModeLabels[state_.CursorDraws]);
  devices_.Mouse.ShowPointer();
}

void TEditor::ShowStatus() {
  TPanelState state;
  state.SizeIndex = setup_.SizeIndex;
  state.Paper = setup_.Paper;
  state.DefaultPaper = DefaultPaperSizes[setup_.SizeIndex];
  state.Darkness = state_.Reading.Darkness;
  state.Lightness = state_.Reading.Lightness;
  state.Resize = state_.Reading.Resize;
  state.CursorColumn = state_.CursorColumn;
  state.CursorRow = state_.CursorRow;
  if (state_.SaveFailed) {
    state.Save = TSaveState::NotSaved;
  } else if (history_.StateId() == state_.SavedState) {
    state.Save = state_.EverSaved ? TSaveState::Saved : TSaveState::Unchanged;
  } else {
    state.Save = TSaveState::Changed;
  }
  state.AskingToLeave = state_.AskingToLeave;
  if (state_.Printed && history_.StateId() == state_.PrintedState) state.Printed = state_.Printed;
  // The label above the panel names the pencil and the eraser already.
  if (state_.DrawTool != TDrawTool::Pencil) state.Tool = ToolName(state_.DrawTool, false);
  if (state_.Drag == TDrag::Shape || state_.Drag == TDrag::Marking) {
    const TDotRect box = DragBox();
    state.Measure = TPanelMeasure{box.Width, box.Height, DotDistanceMm(setup_.SizeIndex)};
  }
  TPanelLines lines = PanelLines(state);
  if (state_.Label.Open) ShowLabelLine(state_.Label, lines);
  ShowToolBar();
  if (!panel_.Differs(lines)) return;
  devices_.Mouse.HidePointer();
  panel_.Show(devices_.Graphics, lines);
  devices_.Mouse.ShowPointer();
}
