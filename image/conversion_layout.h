// Which dots a conversion of a picture decides and which of the picture's
// rows it reads for them. The plain conversion, the tactile modes and the
// word boxes of the labels all lay the picture on the dots this way, so that
// their dots meet.
#pragma once

#include "document/paper_sizes.h"
#include "image/picture_fit.h"

struct TConversionLayout {
  int Columns = 0, Rows = 0;  // the dots decided, from the matrix's top left
  double Scale = 1;           // picture pixels a dot side spans
  // Rows passed over before the first one read: the bottom of a picture
  // stored bottom row first and taller than the paper, which the direct
  // conversion cuts off.
  int Skipped = 0;
  int PictureRows = 0;  // rows read after them
};

// Fitted to the paper: the fit's columns and every one of its rows, dot row
// y over the picture's rows y * Scale to (y + 1) * Scale (the last dot row's
// part past the picture's last row has no pixels). Every row that a dot row
// covers is read: the whole picture.
TConversionLayout ResizedConversionLayout(const TFit& fit, int pictureHeight);

// A pixel a dot, from the picture's top left as far as the paper goes.
TConversionLayout DirectConversionLayout(PaperSize paper, int pictureWidth, int pictureHeight, bool bottomUp);
