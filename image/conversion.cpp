// Conversion of the picture into the dot matrix: pixel for dot (direct) or
// scaled to the fitted size, each dot judged by the dark area under it.
#include "image/conversion.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

#include "image/dark_area.h"
#include "image/strip_bits.h"

namespace {

bool ConvertDirect(TPicture& picture, const TConversionSettings& settings, TStrip& strip, TDotMatrix& matrix) {
  const int paperHeight = settings.Paper.Height;
  const int rows = std::min<int>(picture.Height(), paperHeight);
  const int columns = std::min<int>(picture.Width(), settings.Paper.Width);
  // The lowest rows of a picture stored bottom-up and taller than the paper
  // come first and are cut off.
  if (picture.BottomUp() && picture.Height() > paperHeight && !picture.SkipRows(picture.Height() - paperHeight))
    return false;
  for (int y = 0; y < rows; ++y) {
    if (!picture.NextRow(strip.Row(0))) return false;
    auto& dots = matrix[y];
    for (int x = 0; x < columns; ++x) dots[x] = static_cast<std::uint8_t>(strip.Pixel(x, 0));
  }
  return true;
}

bool ConvertResized(TPicture& picture, const TConversionSettings& settings, const TFit& fit, TStrip& strip,
                    TDotMatrix& matrix) {
  const int width = fit.Width, height = fit.Height;
  const double scale = fit.Scale;
  const int darkness = settings.Darkness;
  std::vector<double> pos(static_cast<std::size_t>(std::max(width, height)) + 1);
  for (std::size_t i = 0; i < pos.size(); ++i) pos[i] = static_cast<double>(i) * scale;
  // Darkness 0: any dark area at all raises the dot.
  const double threshold = darkness == 0 ? 0.0 : (scale * scale) / (10.0 / darkness);
  const int lastColumn = picture.Width() - 1;  // every column past it is light
  DarkAreas areas(pos, width, lastColumn);

  int firstFill = 0;
  // The last dot row is never computed: it stays 0.
  for (int y = 0; y + 1 < height; ++y) {
    // The source rows of this dot row, rowFirst to rowLast, and the shares
    // of the first and the last that the dot covers (0: none of the last).
    std::int16_t rowFirst, rowLast;
    double edgeTop, edgeBottom;
    SplitPosition(pos[y], rowFirst, edgeTop);
    if (edgeTop != 0) edgeTop = 1 - edgeTop;
    SplitPosition(pos[y + 1], rowLast, edgeBottom);
    const int fullRowFirst = rowFirst + (edgeTop != 0 ? 1 : 0);
    const int fullRowLast = rowLast - 1;
    const int readLast = rowLast - (edgeBottom == 0 ? 1 : 0);
    for (int j = firstFill; j <= readLast - rowFirst; ++j)
      if (!picture.NextRow(strip.Row(j))) return false;
    // Strip row r holds source row rowFirst + r of this dot row.
    auto row = [&strip, rowFirst](int sourceRow) -> const std::uint8_t* { return strip.Row(sourceRow - rowFirst); };
    auto p = [&](int sourceRow, int column) -> int {
      return column <= lastColumn ? stripbits::Pixel(row(sourceRow), column) : 0;
    };

    // A weight of 0 (a dot starting or ending on a pixel boundary) makes the
    // edge row's terms 0: such a row is not looked at.
    areas.Prepare(row(fullRowFirst), std::max(fullRowLast - fullRowFirst + 1, 0),
                  edgeTop != 0 ? row(rowFirst) : nullptr, edgeTop, edgeBottom != 0 ? row(rowLast) : nullptr,
                  edgeBottom, strip.End());

    for (int x = 0; x < width; ++x) {
      const DarkAreas::Dot& dot = areas.Column(x);
      const int colFirst = dot.First, colLast = dot.Last;
      const double edgeLeft = dot.EdgeLeft, edgeRight = dot.EdgeRight;
      // The corners, or for a dot no larger than a pixel the part of the
      // one, two or four pixels it lies in, added to the rest of the sum.
      auto withCorners = [&](double sum) {
        const bool oneColumn = colFirst == colLast, oneRow = rowFirst == rowLast;
        if (scale > 1 || (!oneColumn && !oneRow))
          return ((p(rowFirst, colFirst) * edgeLeft + p(rowFirst, colLast) * edgeRight) * edgeTop + sum) +
                 (p(rowLast, colFirst) * edgeLeft + p(rowLast, colLast) * edgeRight) * edgeBottom;
        if (oneColumn && oneRow) return p(rowLast, colFirst) * (scale * scale) + sum;  // inside one pixel
        if (oneColumn) return (p(rowFirst, colFirst) * edgeTop + p(rowLast, colLast) * edgeBottom) * scale + sum;
        return (p(rowFirst, colFirst) * edgeLeft + p(rowLast, colLast) * edgeRight) * scale + sum;
      };
      double darkSum = withCorners(areas.Estimate(x));
      // Near the threshold the sum as the plain algorithm adds it.
      if (std::fabs(darkSum - threshold) <= DarkAreas::kTolerance) darkSum = withCorners(areas.Exact(x));
      matrix[y][x] = darkSum > threshold ? 1 : 0;
    }

    // A source row shared with the next dot row is kept, not read again.
    if (edgeBottom != 0) {
      if (rowLast != rowFirst) std::memcpy(strip.Row(0), row(rowLast), kStripRowBytes);
      firstFill = 1;
    } else {
      firstFill = 0;
    }
  }
  return true;
}

}  // namespace

TPictureFailure ConvertToMatrix(TPicture& picture, const TConversionSettings& settings, const TFit& fit, TStrip& strip,
                                TDotMatrix& matrix) {
  // Rows of the strip are written as far as the picture's width; the rest
  // of each stays light.
  strip.Clear();
  const bool read = settings.Resize ? ConvertResized(picture, settings, fit, strip, matrix)
                                    : ConvertDirect(picture, settings, strip, matrix);
  // Back to the first row, ready for the next conversion. The direct
  // conversion looks at the rows of the paper only: the rest is not read.
  const bool rewound = read && (settings.Resize ? picture.Rewind() : picture.RewindSkippingRest());
  if (!rewound) return picture.Failure();
  if (!picture.BottomUp()) return {};
  // Rows arrive bottom-up: turn the rows this conversion was responsible
  // for upside down.
  const int rows = settings.Resize ? fit.Height : std::min<int>(picture.Height(), settings.Paper.Height);
  const std::size_t width = settings.Paper.Width;
  for (int i = 0; i < rows / 2; ++i)
    std::swap_ranges(matrix[i].begin(), matrix[i].begin() + width, matrix[rows - 1 - i].begin());
  return {};
}
