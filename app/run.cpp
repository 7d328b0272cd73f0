#include "app/app.h"

void TGraphicApp::Run() {
  if (GraphicInterface) {
    EditMatrix();
    // Left with F10: the output file stays as it was.
    if (LeaveWithoutWriting) return;
  } else if (Format == fmtGra) {
    ReadGraphicFile();
  } else {
    ConvertPicture();
  }
  WriteGraphicFile();
}
