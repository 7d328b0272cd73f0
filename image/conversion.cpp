// Conversion of the picture into the dot matrix: pixel for dot (direct) or
// scaled to the fitted size, each dot judged by the dark area under it.
#include "image/conversion.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

#include "image/conversion_layout.h"
#include "image/dark_area.h"
#include "image/strip_bits.h"

namespace {

// Darkness settings 0 to 9: what a kept conversion is judged again with.
constexpr int kDarknessSettings = 10;

// A dot is raised when its dark area exceeds this.
double Threshold(double scale, int darkness) {
  // Darkness 0: any dark area at all raises the dot.
  return darkness == 0 ? 0.0 : (scale * scale) / (10.0 / darkness);
}

// Near the threshold the sum as the plain algorithm adds it decides.
bool Raised(double estimate, double exact, double threshold) {
  return (std::fabs(estimate - threshold) <= DarkAreas::kTolerance ? exact : estimate) > threshold;
}

// The picture's rows the direct conversion takes: the lowest rows of a
// picture stored bottom-up and taller than the paper come first and are
// cut off.
TConversionLayout DirectPartOf(const TPicture& picture, PaperSize paper) {
  return DirectConversionLayout(paper, picture.Width(), picture.Height(), picture.BottomUp());
}

// Ready to keep what this conversion finds; what was kept for another paper
// or lightness goes.
void StartKeeping(TKeptConversion& keep, const TPicture& picture, const TConversionSettings& settings) {
  if (keep.Paper.Width != settings.Paper.Width || keep.Paper.Height != settings.Paper.Height ||
      keep.Lightness != settings.Lightness)
    keep = TKeptConversion{};
  keep.Paper = settings.Paper;
  keep.Lightness = settings.Lightness;
  keep.BottomUp = picture.BottomUp();
  TKeptConversion::Pixels& direct = keep.Direct;
  if (direct.Kept) return;
  const TConversionLayout part = DirectPartOf(picture, settings.Paper);
  direct.Skip = part.Skipped;
  direct.Rows = part.Rows;
  direct.Columns = part.Columns;
  direct.RowsSeen = 0;
  direct.Dots.assign(static_cast<std::size_t>(part.Rows) * static_cast<std::size_t>(part.Columns), 0);
}

// The next of the picture's rows as the conversion reads it: a row of the
// direct conversion's part is kept.
void SeeRow(TKeptConversion::Pixels& direct, const std::uint8_t* bits) {
  if (direct.Kept) return;
  const int row = direct.RowsSeen++ - direct.Skip;
  if (row < 0 || row >= direct.Rows) return;
  std::uint8_t* dots = direct.Dots.data() + static_cast<std::size_t>(row) * static_cast<std::size_t>(direct.Columns);
  for (int x = 0; x < direct.Columns; ++x) dots[x] = static_cast<std::uint8_t>(stripbits::Pixel(bits, x));
}

// Rows that arrived bottom-up: the rows the conversion was responsible for
// turned upside down.
void TurnOver(TDotMatrix& matrix, int rows, std::size_t width) {
  for (int i = 0; i < rows / 2; ++i)
    std::swap_ranges(matrix[i].begin(), matrix[i].begin() + width, matrix[rows - 1 - i].begin());
}

bool ConvertDirect(TPicture& picture, const TConversionSettings& settings, TStrip& strip, TDotMatrix& matrix,
                   TKeptConversion* keep) {
  const TConversionLayout part = DirectPartOf(picture, settings.Paper);
  if (part.Skipped > 0 && !picture.SkipRows(part.Skipped)) return false;
  for (int y = 0; y < part.Rows; ++y) {
    if (!picture.NextRow(strip.Row(0))) return false;
    auto& dots = matrix[y];
    for (int x = 0; x < part.Columns; ++x) dots[x] = static_cast<std::uint8_t>(strip.Pixel(x, 0));
  }
  if (keep && !keep->Direct.Kept) {
    TKeptConversion::Pixels& direct = keep->Direct;
    for (int y = 0; y < part.Rows; ++y)
      std::copy_n(matrix[y].begin(), part.Columns, direct.Dots.begin() + static_cast<std::ptrdiff_t>(y) * part.Columns);
    direct.RowsSeen = part.Skipped + part.Rows;
  }
  return true;
}

bool ConvertResized(TPicture& picture, const TConversionSettings& settings, const TFit& fit, TStrip& strip,
                    TDotMatrix& matrix, TKeptConversion* keep) {
  const TConversionLayout layout = ResizedConversionLayout(fit, picture.Height());
  const int width = layout.Columns, height = layout.Rows;
  const double scale = layout.Scale;
  std::vector<double> pos(static_cast<std::size_t>(std::max(width, height)) + 1);
  for (std::size_t i = 0; i < pos.size(); ++i) pos[i] = static_cast<double>(i) * scale;
  const double threshold = Threshold(scale, settings.Darkness);
  const int lastColumn = picture.Width() - 1;  // every column past it is light
  DarkAreas areas(pos, width, lastColumn);

  // A kept area must decide every darkness as a conversion with it would:
  // its exact sum is added wherever the estimate lies near any threshold.
  double thresholds[kDarknessSettings];
  for (int d = 0; d < kDarknessSettings; ++d) thresholds[d] = Threshold(scale, d);
  auto nearAThreshold = [&thresholds](double estimate) {
    for (double t : thresholds)
      if (std::fabs(estimate - t) <= DarkAreas::kTolerance) return true;
    return false;
  };
  TKeptConversion::Areas* kept = keep ? &keep->Resized : nullptr;
  if (kept) {
    *kept = TKeptConversion::Areas{};
    kept->Estimate.assign(static_cast<std::size_t>(width) * static_cast<std::size_t>(height), 0);
    kept->Exact.assign(kept->Estimate.size(), 0);
  }

  const int pictureHeight = picture.Height();  // every row past its last is light
  int firstFill = 0;
  for (int y = 0; y < height; ++y) {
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
    for (int j = firstFill; j <= readLast - rowFirst; ++j) {
      if (rowFirst + j < pictureHeight) {
        if (!picture.NextRow(strip.Row(j))) return false;
        if (keep) SeeRow(keep->Direct, strip.Row(j));
      } else {
        std::memset(strip.Row(j), 0, kStripRowBytes);
      }
    }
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
      const double estimate = withCorners(areas.Estimate(x));
      // Near the threshold the sum as the plain algorithm adds it.
      const bool near = kept ? nearAThreshold(estimate) : std::fabs(estimate - threshold) <= DarkAreas::kTolerance;
      const double exact = near ? withCorners(areas.Exact(x)) : estimate;
      matrix[y][x] = Raised(estimate, exact, threshold) ? 1 : 0;
      if (kept) {
        const std::size_t at = static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x);
        kept->Estimate[at] = estimate;
        kept->Exact[at] = exact;
      }
    }
    if (kept) kept->Rows = y + 1;

    // A source row shared with the next dot row is kept, not read again.
    if (edgeBottom != 0) {
      if (rowLast != rowFirst) std::memcpy(strip.Row(0), row(rowLast), kStripRowBytes);
      firstFill = 1;
    } else {
      firstFill = 0;
    }
  }
  if (kept) {
    kept->Fit = fit;
    kept->Columns = width;
  }
  return true;
}

bool SameFit(const TFit& a, const TFit& b) { return a.Width == b.Width && a.Height == b.Height && a.Scale == b.Scale; }

}  // namespace

TPictureFailure ConvertToMatrix(TPicture& picture, const TConversionSettings& settings, const TFit& fit, TStrip& strip,
                                TDotMatrix& matrix, TKeptConversion* keep) {
  if (keep) StartKeeping(*keep, picture, settings);
  // Rows of the strip are written as far as the picture's width; the rest
  // of each stays light.
  strip.Clear();
  const bool read = settings.Resize ? ConvertResized(picture, settings, fit, strip, matrix, keep)
                                    : ConvertDirect(picture, settings, strip, matrix, keep);
  // Back to the first row, ready for the next conversion. The direct
  // conversion looks at the rows of the paper only: the rest is not read.
  const bool rewound = read && (settings.Resize ? picture.Rewind() : picture.RewindSkippingRest());
  if (!rewound) {
    if (keep) *keep = TKeptConversion{};
    return picture.Failure();
  }
  if (keep) {
    if (settings.Resize) keep->Resized.Kept = true;
    TKeptConversion::Pixels& direct = keep->Direct;
    direct.Kept = direct.Kept || direct.RowsSeen >= direct.Skip + direct.Rows;
  }
  if (picture.BottomUp()) {
    const TConversionLayout decided =
        settings.Resize ? ResizedConversionLayout(fit, picture.Height()) : DirectPartOf(picture, settings.Paper);
    TurnOver(matrix, decided.Rows, settings.Paper.Width);
  }
  return {};
}

bool ConvertKept(const TKeptConversion& kept, const TConversionSettings& settings, const TFit& fit,
                 TDotMatrix& matrix) {
  if (kept.Paper.Width != settings.Paper.Width || kept.Paper.Height != settings.Paper.Height ||
      kept.Lightness != settings.Lightness || settings.Darkness < 0 || settings.Darkness >= kDarknessSettings)
    return false;
  int rows;
  if (settings.Resize) {
    const TKeptConversion::Areas& areas = kept.Resized;
    if (!areas.Kept || !SameFit(areas.Fit, fit)) return false;
    const double threshold = Threshold(fit.Scale, settings.Darkness);
    for (int y = 0; y < areas.Rows; ++y) {
      const std::size_t at = static_cast<std::size_t>(y) * static_cast<std::size_t>(areas.Columns);
      for (int x = 0; x < areas.Columns; ++x)
        matrix[y][x] = Raised(areas.Estimate[at + x], areas.Exact[at + x], threshold) ? 1 : 0;
    }
    rows = fit.Height;
  } else {
    const TKeptConversion::Pixels& direct = kept.Direct;
    if (!direct.Kept) return false;
    for (int y = 0; y < direct.Rows; ++y)
      std::copy_n(direct.Dots.begin() + static_cast<std::ptrdiff_t>(y) * direct.Columns, direct.Columns,
                  matrix[y].begin());
    rows = direct.Rows;
  }
  if (kept.BottomUp) TurnOver(matrix, rows, settings.Paper.Width);
  return true;
}
