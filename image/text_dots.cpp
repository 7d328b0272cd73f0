#include "image/text_dots.h"

#include <algorithm>
#include <cmath>

#include "image/conversion_layout.h"

namespace {

// Dot i spans the pixels from i * scale to (i + 1) * scale, those products
// taken as the conversion takes them.
double Position(int dot, double scale) { return static_cast<double>(dot) * scale; }

// The last dot starting at or before pixel edge p (p >= 0).
int DotAt(double p, double scale) {
  int dot = static_cast<int>(std::floor(p / scale));
  while (dot > 0 && Position(dot, scale) > p) --dot;
  while (Position(dot + 1, scale) <= p) ++dot;
  return dot;
}

// The last dot starting before pixel edge p (p > 0).
int DotBefore(double p, double scale) {
  int dot = DotAt(p, scale);
  while (dot > 0 && Position(dot, scale) >= p) --dot;
  return dot;
}

// Dots first to last, both included, of the pixel edges [from, to), clipped
// to dots 0 to count - 1; first > last when none.
void Span(double from, double to, double scale, int count, int& first, int& last) {
  from = std::max(from, 0.0);
  if (to <= from) {
    first = 1, last = 0;
    return;
  }
  first = DotAt(from, scale);
  last = std::min(DotBefore(to, scale), count - 1);
}

}  // namespace

TDotLayout ResizedLayout(const TFit& fit, int pictureHeight, bool bottomRowFirst) {
  const TConversionLayout dots = ResizedConversionLayout(fit, pictureHeight);
  return {dots.Scale, dots.Columns, dots.Rows, bottomRowFirst, pictureHeight};
}

TDotLayout DirectLayout(PaperSize paper, int pictureWidth, int pictureHeight) {
  // Its top rows, whichever order they are stored in.
  const TConversionLayout dots = DirectConversionLayout(paper, pictureWidth, pictureHeight, false);
  return {dots.Scale, dots.Columns, dots.Rows, false, pictureHeight};
}

TDotBox DotsOf(const TPixelBox& box, const TDotLayout& layout) {
  if (layout.Scale <= 0) return {};
  int left, right, top, bottom;
  Span(box.Left, box.Right, layout.Scale, layout.Columns, left, right);
  if (!layout.FromBottom) {
    Span(box.Top, box.Bottom, layout.Scale, layout.Rows, top, bottom);
  } else {
    // Counted up from the picture's bottom edge: dot row k lies in matrix
    // row Rows - 1 - k.
    int low, high;
    Span(layout.PictureHeight - box.Bottom, layout.PictureHeight - box.Top, layout.Scale, layout.Rows, low, high);
    top = layout.Rows - 1 - high;
    bottom = layout.Rows - 1 - low;
  }
  if (left > right || top > bottom) return {};
  return {left, top, right + 1, bottom + 1};
}
