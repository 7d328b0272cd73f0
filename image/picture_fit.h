// A picture fitted to the paper: the largest size of the picture's aspect
// inside the size asked for, in whole dots, and the picture pixels a dot
// side spans.
#pragma once

#include <cstdint>

#include "document/paper_sizes.h"
#include "image/picture_limits.h"

struct TFit {
  std::uint16_t Width = 0, Height = 0;
  double Scale = 0;
};

// The picture of pictureWidth x pictureHeight pixels fitted into `asked`. A
// side of 0 asked for gives `asked` itself and scale 0: the output size
// check refuses it.
TFit FitToPaper(PaperSize asked, int pictureWidth, int pictureHeight);

// Dots of more than kMaxScale pixels do not fit the strip.
inline bool TooLargeForTheStrip(const TFit& fit) { return fit.Scale > kMaxScale; }

// The smallest whole factor k by which a picture of width x height pixels,
// each k x k block of it made one pixel (image/reduced_rows.h), fits the
// strip on the paper: at most kMaxPictureSide a side and kMaxScale pixels
// a dot. 1 when it fits as it is.
int ReductionFactor(std::int64_t width, std::int64_t height, PaperSize paper);
