// Until the editor is built, a run that needs it stops before anything is written.
#include "app/app.h"

void TGraphicApp::EditMatrix() { ReportError(8, "The graphic editor is not available yet. "); }
