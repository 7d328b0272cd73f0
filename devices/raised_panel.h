// The grey raised panel of the editor's screen (the Exit button, the help
// window): filled light grey inside, with edges two pixels wide, white to the
// left and top, dark grey to the right and bottom. The rectangle runs from
// (left, top) to (left + width, top + height), both corners included.
#pragma once

class TGraphics;

void DrawRaisedPanel(TGraphics& g, int left, int top, int width, int height);
