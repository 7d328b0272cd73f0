#include "image/picture_fit.h"

#include <cmath>

#include "image/reduced_rows.h"

namespace {

// The integer part, plus 1 when there is a fractional part. The quotient is
// taken as the floating-point value it is, so a ratio that is whole in exact
// arithmetic but not in binary (155 / (155 / 76)) gets one more dot.
std::uint16_t Ceiling(double value) {
  const double whole = std::trunc(value);
  return static_cast<std::uint16_t>(whole + (value - whole != 0 ? 1 : 0));
}

}  // namespace

TFit FitToPaper(PaperSize asked, int pictureWidth, int pictureHeight) {
  TFit fit{asked.Width, asked.Height, 0};
  if (asked.Width == 0 || asked.Height == 0) return fit;
  fit.Scale = static_cast<double>(pictureWidth) / asked.Width;
  const double heightScale = static_cast<double>(pictureHeight) / asked.Height;
  if (heightScale > fit.Scale) {
    fit.Scale = heightScale;
    fit.Width = Ceiling(pictureWidth / fit.Scale);
  } else {
    fit.Height = Ceiling(pictureHeight / fit.Scale);
  }
  return fit;
}

int ReductionFactor(std::int64_t width, std::int64_t height, PaperSize paper) {
  auto fits = [&](int k) {
    const std::int64_t w = ReducedSide(width, k), h = ReducedSide(height, k);
    if (w > kMaxPictureSide || h > kMaxPictureSide) return false;
    // A side of 0 is refused by the size check.
    return !TooLargeForTheStrip(FitToPaper(paper, static_cast<int>(w), static_cast<int>(h)));
  };
  int factor = 1;
  while (!fits(factor)) ++factor;
  return factor;
}
