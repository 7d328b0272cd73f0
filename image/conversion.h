// The conversion of an open picture into dots: pixel for dot (direct), or
// the picture fitted to the paper with each dot raised when the dark share
// of its area exceeds the darkness.
#pragma once

#include <cstdint>

#include "document/dot_matrix.h"
#include "document/paper_sizes.h"
#include "image/picture.h"
#include "image/picture_fit.h"
#include "image/strip.h"

struct TConversionSettings {
  // A dot is raised when more than this many tenths of its area are dark;
  // 0: when any of it is.
  int Darkness = 3;
  // A pixel with colours is dark below this many tenths of white (-t, 1 to
  // 9); 0: none given (palette pictures keep their palette rules). Read when
  // the picture is opened.
  int Lightness = 0;
  // Fitted to the paper; false: one pixel a dot, the top-left part.
  bool Resize = true;
  // The paper in dots: the direct conversion's limit, the rows turned over.
  PaperSize Paper{76, 112};
};

// Converts the picture from its first row into `matrix` (the dots it
// decides; the rest are left as they were), through `strip`, and leaves the
// picture ready to be converted again. With Resize the fit's rows but the
// last are decided, each over the fit's width; without it only the rows of
// the paper are read. A failure to read the picture on stops it (Code 0
// otherwise).
TPictureFailure ConvertToMatrix(TPicture& picture, const TConversionSettings& settings, const TFit& fit, TStrip& strip,
                                TDotMatrix& matrix);
