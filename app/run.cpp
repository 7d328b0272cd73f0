#include <algorithm>
#include <string>

#include "app/app.h"
#include "editor/editor.h"
#include "platform/text_console.h"

void TGraphicApp::Run() {
  if (Settings.OpenEditor) {
    // Left with F10: the output file stays as it was, and the terminal says
    // so (the last line there would otherwise be the banner).
    if (EditMatrix() == TEditorEnd::WithoutWriting) {
      if (Con) Con->WriteLine("Nothing written.");
      return;
    }
  } else {
    if (Format == fmtGra) {
      ReadGraphicFile();
    } else {
      ConvertPicture();
      // The drawing as converted, before labels: their cells are single
      // dots by nature.
      CheckTactileGraphic();
      PlaceTextLabels();
      ListPictureText();
      PrepareTextureKey();
    }
    if (Format == fmtGra) CheckTactileGraphic();
    PlaceLabels();
  }
  WriteGraphicFile();
  WriteKeySheet();
  WriteSummary();
  // With the editor open, --print names the queue of F12 only: what the
  // user sent from there is not sent again.
  if (!PrintQueue.empty() && !Settings.OpenEditor) PrintGraphicFile();
}

namespace {

// What may help when a batch conversion raised no dot, every dot, or most of
// them (a light shape on a dark ground). A picture with transparent pixels
// and none raised is most likely a light icon meant for a dark ground.
std::string ConversionHint(long raised, long decided, TShapeRule shape, bool transparency) {
  const bool dark = shape == TShapeRule::DarkPixels;
  if (raised == 0) {
    if (dark && transparency)
      return "no dot is raised; the picture's transparent pixels are its ground and the others are light: try "
             "--opaque (every pixel at least half opaque is raised), or -d0 for thin lines";
    if (shape == TShapeRule::LightPixels)
      return "no dot is raised; with --negative the light pixels are raised: for thin lines try -d0, for a dark "
             "picture a lower -t (such as -t3), or leave --negative out";
    if (shape == TShapeRule::OpaquePixels)
      return "no dot is raised; with --opaque only pixels at least half opaque are raised, and the picture has "
             "none that fill a dot: for thin lines try -d0";
    return "no dot is raised; for thin lines try -d0, for a light picture a higher -t (such as -t7)";
  }
  if (shape == TShapeRule::OpaquePixels && !transparency && raised == decided)
    return "every dot is raised; no pixel of the picture is transparent, so with --opaque all of it is the shape";
  if (raised == decided && dark)
    return "every dot is raised; look at the picture's colours (a dark background, or a palette whose first "
           "colour is black, reads as dark all over), or try a lower -t (such as -t3)";
  if (raised == decided && shape == TShapeRule::LightPixels)
    return "every dot is raised; with --negative the light pixels are raised: leave --negative out, or try a "
           "higher -t (such as -t7)";
  // More than 60 %: a seal or a drawing on a dark ground.
  if (dark && raised < decided && raised * 10 > decided * 6)
    return std::to_string(raised * 100 / decided) +
           " % of the dots are raised; for a light shape on a dark ground try --negative (the light pixels "
           "raised), for a dark picture a lower -t (such as -t3)";
  return {};
}

long RaisedDots(const TDotMatrix& matrix, int width, int height) {
  long raised = 0;
  for (int row = 0; row < height; ++row)
    raised += std::count(matrix[row].begin(), matrix[row].begin() + width, 1);
  return raised;
}

}  // namespace

void TGraphicApp::WriteSummary() {
  if (!Con) return;
  const int width = PaperWidth(), height = PaperHeight();
  const long raised = RaisedDots(Matrix, width, height);
  Con->WriteLine("Wrote " + OutputName + ": " + std::to_string(width) + " x " + std::to_string(height) +
                 " dots, " + std::to_string(raised) + " raised.");
  // After the editor the user has seen the dots; a batch conversion of a
  // picture may have gone wrong unseen.
  if (Settings.OpenEditor || InputName.empty() || Format == fmtGra) return;
  // The number of dots the conversion decides: with resizing the fitted size,
  // without it the picture's top-left part. It raises none outside them.
  const int fittedWidth = std::min<int>(Settings.Resize ? Fit.Width : Picture->Width(), width);
  const int fittedHeight = std::min<int>(Settings.Resize ? Fit.Height : Picture->Height(), height);
  const std::string hint = ConversionHint(raised, static_cast<long>(fittedWidth) * fittedHeight, Settings.Shape,
                                          Picture->SawTransparency());
  if (!hint.empty()) WriteReason({OutputName, hint});
}
