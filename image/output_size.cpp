// The output size: the wanted paper size fitted to the picture's aspect, and
// the limits of the dot matrix.
#include <cmath>

#include "app/app.h"

namespace {

// The integer part, plus 1 when there is a fractional part. The quotient is
// taken as the floating-point value it is, so a ratio that is whole in exact
// arithmetic but not in binary (155 / (155 / 76)) gets one more dot.
std::uint16_t Ceiling(double value) {
  const double whole = std::trunc(value);
  return static_cast<std::uint16_t>(whole + (value - whole != 0 ? 1 : 0));
}

// A dot of up to 80 pixels touches at most 81 source rows: all fit the strip.
constexpr double kMaxScale = kStripRows - 1;

}  // namespace

void TGraphicApp::FitToPaper() {
  if (Format != fmtPcx && Format != fmtBmp && !IsLibraryFormat(Format)) return;
  // A size of 0 is refused by the output size check that follows.
  if (Width == 0 || Height == 0) return;
  Scale = static_cast<double>(SrcWidth) / Width;
  const double heightScale = static_cast<double>(SrcHeight) / Height;
  if (heightScale > Scale) {
    Scale = heightScale;
    Width = Ceiling(SrcWidth / Scale);
  } else {
    Height = Ceiling(SrcHeight / Scale);
  }
  if (Scale > kMaxScale) ReportError(6, "");
}

void TGraphicApp::CheckOutputSize() {
  const int width = PaperWidth(), height = PaperHeight();
  static_assert(kMaxPaperHeight < kMatrixRows && kMaxPaperWidth < kMatrixCols);
  if (height < kMinPaperSide || height > kMaxPaperHeight || width < kMinPaperSide || width > kMaxPaperWidth) {
    ReportError(7, "");
  }
}
