// The key page of a textured graphic: a swatch of each texture used, drawn
// as the conversion draws a region (its outline, the gap, the texture), with
// the name of its colour in braille beside it.
#pragma once

#include <string>
#include <vector>

#include "document/braille_label.h"
#include "document/dot_matrix.h"
#include "document/paper_sizes.h"

struct TKeySwatch {
  int Texture = 0;
  std::vector<TBrailleCell> Name;  // the colour's name, translated
  std::string Text;                // the name as text, for a refusal
};

// Draws the swatches from the top of the paper down, one under the other,
// on a cleared matrix; emptyDots as the graphic's gap, cellGap as its
// labels'. The lines about swatches or names that do not fit the paper
// (each named), empty when all fit.
std::vector<std::string> DrawTextureKey(TDotMatrix& matrix, PaperSize paper, int emptyDots, int cellGap,
                                        const std::vector<TKeySwatch>& swatches);
