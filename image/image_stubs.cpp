// Placeholders so that the program links while the picture code is written.
#include "app/app.h"

// Empty bodies that let callers link: a call returns at once and leaves the application object as
// it was, and GetStripPixel gives 0 for every position, whatever was passed to SetStripPixel
// before.
void TGraphicApp::ReadImageHeader() {}
void TGraphicApp::SetUpPicture() {}
void TGraphicApp::DecodePcxLine() {}
void TGraphicApp::ReadBmpLine() {}
std::uint8_t TGraphicApp::GetStripPixel(std::uint16_t, std::uint16_t) const { return 0; }
void TGraphicApp::SetStripPixel(std::uint16_t, std::uint16_t, std::uint16_t) {}
void TGraphicApp::PcxLineToStrip(std::uint16_t) {}
void TGraphicApp::BmpLineToStrip(std::uint16_t) {}
void TGraphicApp::FitToPaper() {}
void TGraphicApp::CheckOutputSize() {}
void TGraphicApp::ConvertPicture() {}
void TGraphicApp::ConvertDirect() {}
void TGraphicApp::ConvertResized() {}
void TGraphicApp::WriteGraphicFile() {}
void TGraphicApp::ReadGraphicFile() {}
