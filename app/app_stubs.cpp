// Placeholders so that the program links while the start-up code is written.
#include "app/app.h"

void TGraphicApp::Init() {}
void TGraphicApp::Run() {}
void TGraphicApp::LoadBrailleTable() {}
void TGraphicApp::ReadCommandLine() {}
void TGraphicApp::ShowUsage() {}
void TGraphicApp::CheckGraphicInput() {}
void TGraphicApp::CompleteNames() {}
void TGraphicApp::DetectFormat() {}
void TGraphicApp::WriteBanner() {}
