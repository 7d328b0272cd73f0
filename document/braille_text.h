// The dot matrix as Unicode braille text (U+2800 to U+28FF): a braille display
// shows each character as its 2 x 4 dots, so a blind reader feels the graphic
// line by line.
#pragma once

#include <string>

#include "document/dot_matrix.h"

// One text line (ending in "\n") per four dot rows, as the .gra file has its
// lines; one character per two dot columns, dots 1-2-3-7 from the left column
// and 4-5-6-8 from the right, top to bottom. Cells without a raised dot are
// U+2800, not spaces, so that the columns stay aligned on any display. A last
// odd column or short line leaves its missing dots flat. UTF-8.
std::string BrailleText(const TDotMatrix& matrix, int width, int height);
