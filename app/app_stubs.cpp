// Placeholder so that the program links while the options form is written.
#include "app/app.h"

void TGraphicApp::OptionsForm() {}
