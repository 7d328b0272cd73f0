// Placeholders so that the program links while the editor is written.
#include "app/app.h"

void TGraphicApp::ComputeViewGeometry() {}
void TGraphicApp::EditMatrix() {}
