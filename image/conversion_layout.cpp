#include "image/conversion_layout.h"

#include <algorithm>
#include <cmath>

TConversionLayout ResizedConversionLayout(const TFit& fit, int pictureHeight) {
  // The fit's height is the picture's height over the scale rounded up, so
  // the dot rows reach the picture's last row; the product is taken as the
  // conversion takes it, and a row it reaches into at all is read.
  const double end = static_cast<double>(fit.Height) * fit.Scale;
  const int read = static_cast<int>(std::min<double>(pictureHeight, std::ceil(end)));
  return {fit.Width, fit.Height, fit.Scale, 0, read};
}

TConversionLayout DirectConversionLayout(PaperSize paper, int pictureWidth, int pictureHeight, bool bottomUp) {
  const int rows = std::min<int>(pictureHeight, paper.Height);
  // Stored bottom row first, the rows the paper cannot take come first.
  const int skipped = bottomUp ? pictureHeight - rows : 0;
  return {std::min<int>(pictureWidth, paper.Width), rows, 1, skipped, rows};
}
