// The application's side of the editor: its screen opened and closed, the
// dots it starts from, and the host that rereads the picture and writes the
// output file for it.
#include <memory>
#include <optional>
#include <string>

#include "app/app.h"
#include "devices/devices.h"
#include "devices/start_graphics.h"
#include "editor/editor.h"
#include "platform/text_console.h"

namespace {

class TAppEditorHost final : public TEditorHost {
 public:
  // kept: what the conversions of the picture keep for the next one.
  TAppEditorHost(TGraphicApp& app, TKeptConversions& kept) : app_(app), kept_(kept) {}

  std::optional<TDotMatrix> Reread(TReadSettings settings) override {
    // Only a picture can be read again; a braille graphic file has none.
    if (app_.InputName.empty() || app_.Format == fmtGra) return std::nullopt;
    app_.Settings.Darkness = settings.Darkness;
    app_.Settings.Resize = settings.Resize;
    // The lightness judges the pixels as the picture is read: it is opened
    // again, and what earlier conversions kept no longer holds.
    if (settings.Lightness != app_.Settings.Lightness) {
      app_.Settings.Lightness = settings.Lightness;
      app_.ReopenPicture();
      kept_ = {};
    }
    for (auto& row : app_.Matrix) row.fill(0);
    // A change of the darkness or the resizing alone is judged again from
    // what the last conversions kept, whatever the picture's size.
    app_.ConvertPicture(&kept_);
    app_.PlaceTextLabels();
    return app_.Matrix;
  }

  bool Save(const TDotMatrix& dots) override {
    app_.Matrix = dots;
    // The input stays open: F5, F6 and F7 read the picture again afterwards.
    return app_.WriteMatrixFile() == stOk;
  }

  TPrintNote Print(const TDotMatrix& dots) override { return app_.PrintFromEditor(dots); }

  TBrailleTranslation TranslateLabel(std::string_view text) override {
    return app_.Braille().Translate(text, app_.BrailleTableInUse());
  }

  void Idle() override {}

 private:
  TGraphicApp& app_;
  TKeptConversions& kept_;
};

}  // namespace

TEditorEnd TGraphicApp::EditMatrix() {
  OpenEditorScreen();
  // The window's title names the file the editor writes, without its folder.
  if (Devices->Display) Devices->Display->SetDocumentName(OutputName.substr(OutputName.rfind('/') + 1));
  TKeptConversions kept;
  if (!InputName.empty()) {
    if (Format == fmtGra) {
      ReadGraphicFile();
    } else {
      ConvertPicture(&kept);
      PlaceTextLabels();
      PrepareTextureKey();
    }
  }
  // The labels of the command line are on the drawing the editor opens with
  // (a reread, like every hand-made change, loses them).
  PlaceLabels();
  TAppEditorHost host(*this, kept);
  TEditorSetup setup;
  setup.SizeIndex = Settings.Paper.SizeIndex;
  setup.Paper = Settings.Paper.Paper();
  setup.Reading = {Settings.Darkness, Settings.Resize, Settings.Lightness};
  setup.HeapLimit = HeapLimit;
  setup.Clipboard = Clipboard;
  auto editor = std::make_unique<TEditor>(*Devices, host, BrailleTable, setup, Matrix);
  const TEditorEnd end = editor->Run();
  Matrix = editor->Dots();
  LeaveGraphics();
  return end;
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
