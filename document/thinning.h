// Thinning a line drawing to lines one dot wide along their middle.
#pragma once

#include "document/dot_matrix.h"

// On the paper's width x height dots: raised dots are peeled off the
// drawing's borders, a layer from each side in turn (top, bottom, left,
// right), until only lines one dot wide remain. A dot is peeled only when
// that keeps every raised group in one piece (corners touching) and opens
// no hole, and never when it is a line's end (one raised neighbour), so the
// lines keep their connections and their ends. A group that is a lone dot
// or two stays as it is.
void ThinMatrix(TDotMatrix& matrix, int width, int height);
