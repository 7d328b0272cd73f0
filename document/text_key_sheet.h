// The lines of a key sheet for text that found no room on the graphic: each
// line's number in braille (the marker the graphic shows in its place), a
// blank cell and the text, wrapped at the paper's right edge.
#pragma once

#include <string>
#include <vector>

#include "document/braille_label.h"
#include "document/dot_matrix.h"
#include "document/paper_sizes.h"

struct TTextKeyLine {
  std::vector<TBrailleCell> Marker;  // the number, translated
  std::vector<TBrailleCell> Text;    // the text, translated
  std::string Plain;                 // the text as it was read, for a refusal
};

// Writes the lines on the matrix below whatever it holds already (a
// texture key drawn before them), one braille line of room (g rows) apart;
// a line continued on the next starts under the first cell of its text.
// The lines about entries that do not fit the paper (each named), empty
// when all fit.
std::vector<std::string> DrawTextKey(TDotMatrix& matrix, PaperSize paper, int gap,
                                     const std::vector<TTextKeyLine>& lines);
