// The grey raised panel of the editor's screen (the Exit button, the help
// window, the tool bar's buttons): filled light grey inside, with edges two
// pixels wide, white to the left and top, dark grey to the right and bottom.
// A sunken panel (the tool bar's button of the tool in use) has the edges
// the other way round. The rectangle runs from (left, top) to (left + width,
// top + height), both corners included.
#pragma once

#include <cstdint>

class TGraphics;

void DrawRaisedPanel(TGraphics& g, int left, int top, int width, int height);
void DrawSunkenPanel(TGraphics& g, int left, int top, int width, int height, std::uint8_t face);
