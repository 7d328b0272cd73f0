#include "app/app.h"

void TGraphicApp::Run() {
  if (GraphicInterface) {
    EditMatrix();
  } else if (Format == fmtGra) {
    ReadGraphicFile();
  } else {
    ConvertPicture();
  }
  WriteGraphicFile();
}
