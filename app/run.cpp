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
  if (raised == 0) {
    WriteReason({OutputName,
                 "no dot is raised; for thin lines try -d0, for a light picture a higher -t (such as -t7)"});
  } else if (raised == static_cast<long>(fittedWidth) * fittedHeight) {
    WriteReason({OutputName,
                 "every dot is raised; look at the picture's colours (a dark background, or a palette "
                 "whose first colour is black, reads as dark all over), or try a lower -t (such as -t3)"});
  }
}
