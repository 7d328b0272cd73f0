// The dots a found word's box covers, as the conversion lays the picture's
// pixels on the dots.
#pragma once

#include "document/paper_sizes.h"
#include "image/picture_fit.h"
#include "image/text_finder.h"

struct TDotLayout {
  double Scale = 1;           // picture pixels a dot side spans
  int Columns = 0, Rows = 0;  // the dot columns and rows the conversion fills
  // The resized conversion fills the dot rows of a picture that comes
  // bottom row first upwards from row Rows - 1.
  bool FromBottom = false;
  int PictureHeight = 0;
};

// The resized conversion: fit.Width columns, fit.Height rows.
TDotLayout ResizedLayout(const TFit& fit, int pictureHeight, bool bottomRowFirst);
// Pixel for dot, from the top left, as far as the paper goes.
TDotLayout DirectLayout(PaperSize paper, int pictureWidth, int pictureHeight);

// Dots Left to Right - 1 and Top to Bottom - 1 of the matrix.
struct TDotBox {
  int Left = 0, Top = 0, Right = 0, Bottom = 0;
  bool Empty() const { return Left >= Right || Top >= Bottom; }
  bool operator==(const TDotBox&) const = default;
};

// The dots whose square shares area with the box; empty when the box lies
// wholly outside the dots the conversion fills.
TDotBox DotsOf(const TPixelBox& box, const TDotLayout& layout);
