#include <memory>
#include <string>

#include "app/app.h"
#include "devices/devices.h"
#include "devices/start_graphics.h"
#include "editor/edit_state.h"
#include "editor/editor_input.h"
#include "platform/key_codes.h"
#include "platform/text_console.h"

namespace {

// The old text drawn again in black erases it, since text sets only its glyph pixels.
void ReplaceLabel(TGraphics& g, std::int16_t y, const TLabel& old, const TLabel& now) {
  g.SetTextFont(0, 0, 1);
  g.SetColor(0);
  g.DrawText(kLabelX, y, old.Text);
  g.SetColor(now.Colour);
  g.DrawText(kLabelX, y, now.Text);
}

bool OverExitButton(const TMouse& mouse) {
  const int x = mouse.PointerX(), y = mouse.PointerY();
  return x >= ExitButtonRect.X && x <= ExitButtonRect.X + ExitButtonRect.Width &&
         y >= ExitButtonRect.Y && y <= ExitButtonRect.Y + ExitButtonRect.Height;
}

const PointerShape& ToolPointer(std::uint8_t tool) { return tool == 0 ? PencilPointer : EraserPointer; }

// While the editor is open its input and state are reachable from the app;
// cleared on every way out, errors included.
struct TInputInUse {
  TGraphicApp& App;
  TInputInUse(TGraphicApp& app, TEditorInput& input) : App(app) { App.EditorInput = &input; }
  ~TInputInUse() { App.EditorInput = nullptr; }
};
struct TEditStateInUse {
  TGraphicApp& App;
  TEditStateInUse(TGraphicApp& app, TEditState& state) : App(app) { App.Edit = &state; }
  ~TEditStateInUse() { App.Edit = nullptr; }
};

}  // namespace

void TGraphicApp::EditMatrix() {
  CursorCol = CursorRow = CursorMode = 0;
  RightArmed = false;
  ToolPointerShown = true;
  Tool = 0;
  OpenEditorScreen();
  // The window's title names the file the editor writes, without its folder.
  if (Devices->Display) Devices->Display->SetDocumentName(OutputName.substr(OutputName.rfind('/') + 1));
  if (!InputName.empty()) {
    if (Format == fmtGra) {
      ReadGraphicFile();
      DrawMatrix();
    } else {
      Reconvert();
    }
  } else {
    DrawMatrix();
  }
  const TScreenPoint first = DotCentre(0, 0);
  Devices->Mouse.MovePointer(first.X, first.Y);

  // Undoing stops at the matrix as the editor opened it.
  auto state = std::make_unique<TEditState>();
  state->History.Reset(Matrix, {Darkness, Resize});
  state->SavedState = state->History.StateId();
  TEditStateInUse stateInUse(*this, *state);
  ShowStatus();

  TEditorInput input(*Devices);
  TInputInUse inUse(*this, input);
  ExitRequested = false;
  LeaveWithoutWriting = false;
  do {
    EditorPass();
  } while (!ExitRequested);
  LeaveGraphics();
}

void TGraphicApp::OpenEditorScreen() {
  const TGraphicsOutcome start =
      Devices ? StartGraphics(*Devices) : TGraphicsOutcome{TGraphicsStart::DriverRefused, grNoDriver, {}};
  // The display's own words, or what is known without them.
  const TReason reason = *start.Failure.What
                             ? TReason{start.Failure.What, start.Failure.Why}
                             : TReason{"window", "the program was built without the editor's window"};
  std::string refusal;
  switch (start.Result) {
    case TGraphicsStart::Started: return;
    case TGraphicsStart::ScreenFailed: ReportError(8, "", reason);
    case TGraphicsStart::DriverRefused:
      refusal = "Error registering driver: " + std::string(TGraphics::GraphicsStatusText(start.DriverStatus));
      break;
    case TGraphicsStart::CardNotSupported: refusal = "This video card is not supported."; break;
  }
  if (Con) Con->WriteLine(refusal);
  WriteReason(reason);
  throw ProgramEnd{1};
}

void TGraphicApp::LeaveGraphics() {
  Devices->Mouse.HidePointer();
  Devices->Graphics.CloseGraphics();
}

void TGraphicApp::EditorPass() {
  TDevices& devices = *Devices;
  EditorInput->WaitForEvent(*this);
  // The flag only wakes the loop: the mouse is read afresh below.
  MouseEvent.store(false);
  HandleMouse();
  if (devices.Keyboard.KeyWaiting()) {
    const std::uint8_t c = devices.Keyboard.ReadKey();
    const std::uint8_t e = c == 0 ? devices.Keyboard.ReadKey() : 0;
    // A stroke still being drawn is one change up to here, and goes on from
    // wherever the key leaves the pointer.
    CommitChange();
    if (Edit) Edit->StrokeJoins = false;
    DispatchKey(c, e);
    CommitChange();
  } else if (devices.Mouse.ButtonUp(kLeftButton)) {
    // The stroke, if one was drawn, ends here.
    CommitChange();
    if (Edit) Edit->StrokeJoins = false;
  }
  ShowStatus();
}

void TGraphicApp::HandleMouse() {
  TMouse& mouse = Devices->Mouse;
  const bool overExit = OverExitButton(mouse);
  if (overExit && ToolPointerShown) {
    mouse.HidePointer();
    mouse.SetHandPointer();
    mouse.ShowPointer();
    ToolPointerShown = false;
  } else if (!overExit && !ToolPointerShown) {
    mouse.HidePointer();
    mouse.SetPointerShape(3, 16, ToolPointer(Tool));
    mouse.ShowPointer();
    ToolPointerShown = true;
  }

  if (!mouse.ButtonUp(kLeftButton)) {
    ExtendStroke(PointerDot());
    if (overExit) ExitRequested = true;
  }

  if (!mouse.ButtonUp(kRightButton)) RightArmed = true;
  // A release over the Exit button waits until the pointer has left it.
  if (mouse.ButtonUp(kRightButton) && RightArmed && !overExit) {
    RightArmed = false;
    ToggleTool();
  }
}

void TGraphicApp::DispatchKey(std::uint8_t c, std::uint8_t e) {
  if (Edit && Edit->AskingToLeave) {
    // Y leaves without writing; any other key only takes the question away.
    Edit->AskingToLeave = false;
    if (c == 'y' || c == 'Y') {
      LeaveWithoutWriting = true;
      ExitRequested = true;
    }
    return;
  }
  if (c == kTab) {
    InvertPicture();
  } else if (c == kEnter || c == kCtrlX) {
    ExitRequested = true;
  } else if (c == 0) {
    switch (e) {
      case kxF1: ShowHelp(); break;
      case kxF2: SaveWithoutLeaving(); break;
      case kxF10: AskToLeave(); break;
      case kxF3: ToggleTool(); break;
      case kxF4: ToggleCursorMode(); break;
      case kxF5: RereadDarker(); break;
      case kxF6: RereadLighter(); break;
      case kxF7: RereadResized(); break;
      case kxF8: ChangeDotColour(); break;
      case kxAltX: ExitRequested = true; break;
      case kxUp: MoveCursor(dirUp); break;
      case kxLeft: MoveCursor(dirLeft); break;
      case kxRight: MoveCursor(dirRight); break;
      case kxDown: MoveCursor(dirDown); break;
      case kxCtrlLeft: ShiftPicture(dirLeft); break;
      case kxCtrlRight: ShiftPicture(dirRight); break;
      case kxCtrlUp: ShiftPicture(dirUp); break;
      case kxCtrlDown: ShiftPicture(dirDown); break;
      default: break;
    }
  } else if (c == kCtrlZ) {
    // Shift+Ctrl+Z gives the same code; the shift state tells it apart.
    const bool shifted = Devices->Keyboard.ReadShiftState() & (ssLeftShift | ssRightShift);
    if (shifted) {
      RedoChange();
    } else {
      UndoChange();
    }
  } else if (c == kCtrlY) {
    RedoChange();
  } else if (c == kCtrlS) {
    SaveWithoutLeaving();
  } else if (BrailleTable[c] != 0 || c == kSpace) {
    EnterBrailleCell(c);
  } else if (c == kBackspace) {
    ErasePreviousCell();
  }
}

void TGraphicApp::ToggleTool() {
  TMouse& mouse = Devices->Mouse;
  mouse.HidePointer();
  const std::uint8_t old = Tool;
  Tool = static_cast<std::uint8_t>((Tool + 1) % 2);
  // The tool pointer goes up even over the Exit button; the hand comes back
  // only when the pointer enters the button again.
  mouse.SetPointerShape(3, 16, ToolPointer(Tool));
  ReplaceLabel(Devices->Graphics, kToolLabelY, ToolLabels[old], ToolLabels[Tool]);
  mouse.ShowPointer();
}

void TGraphicApp::ToggleCursorMode() {
  const std::uint16_t old = CursorMode;
  CursorMode = static_cast<std::uint16_t>((CursorMode + 1) % 2);
  Devices->Mouse.HidePointer();
  ReplaceLabel(Devices->Graphics, kModeLabelY, ModeLabels[old], ModeLabels[CursorMode]);
  Devices->Mouse.ShowPointer();
}

void TGraphicApp::ShowStatus() {
  if (!Edit) return;
  TPanelState state;
  state.SizeIndex = SizeIndex;
  state.Paper = PaperSizes[SizeIndex];
  state.DefaultPaper = DefaultPaperSizes[SizeIndex];
  state.Darkness = Darkness;
  state.Resize = Resize;
  state.CursorCol = CursorCol;
  state.CursorRow = CursorRow;
  if (Edit->SaveFailed) {
    state.Save = TSaveState::NotSaved;
  } else if (Edit->History.StateId() == Edit->SavedState) {
    state.Save = Edit->EverSaved ? TSaveState::Saved : TSaveState::Unchanged;
  } else {
    state.Save = TSaveState::Changed;
  }
  state.AskingToLeave = Edit->AskingToLeave;
  const TPanelLines lines = PanelLines(state);
  if (!Edit->Panel.Differs(lines)) return;
  Devices->Mouse.HidePointer();
  Edit->Panel.Show(Devices->Graphics, lines);
  Devices->Mouse.ShowPointer();
}
