#include <string>

#include "app/app.h"
#include "devices/devices.h"
#include "devices/start_graphics.h"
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

// While the editor is open its input is reachable from the app; cleared on
// every way out, errors included.
struct TInputInUse {
  TGraphicApp& App;
  TInputInUse(TGraphicApp& app, TEditorInput& input) : App(app) { App.EditorInput = &input; }
  ~TInputInUse() { App.EditorInput = nullptr; }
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

  TEditorInput input(*Devices);
  TInputInUse inUse(*this, input);
  ExitRequested = false;
  do {
    EditorPass();
  } while (!ExitRequested);
  LeaveGraphics();
}

void TGraphicApp::OpenEditorScreen() {
  const TGraphicsOutcome start =
      Devices ? StartGraphics(*Devices) : TGraphicsOutcome{TGraphicsStart::DriverRefused, grNoDriver};
  std::string refusal;
  switch (start.Result) {
    case TGraphicsStart::Started: return;
    case TGraphicsStart::ScreenFailed: ReportError(8, "");
    case TGraphicsStart::DriverRefused:
      refusal = "Error registering driver: " + std::string(TGraphics::GraphicsStatusText(start.DriverStatus));
      break;
    case TGraphicsStart::CardNotSupported: refusal = "This video card is not supported."; break;
  }
  if (Con) Con->WriteLine(refusal);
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
    DispatchKey(c, e);
  }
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
    const TDotPlace dot = PointerDot();
    if (InsideMatrix(dot)) SetDot(dot.Row, dot.Column);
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
  if (c == kTab) {
    InvertPicture();
  } else if (c == kEnter) {
    ExitRequested = true;
  } else if (c == 0) {
    switch (e) {
      case kxF1: ShowHelp(); break;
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
