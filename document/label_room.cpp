/*
 * Keeps one byte per dot of the paper and a table of running sums over them, so that Nearest can
 * tell with four lookups whether a rectangle is free. The constructor fills both from the drawing,
 * and Take marks a label and rebuilds the sums. Nearest changes nothing: its answer must go to
 * Take before the next label is sought.
 */
#include "document/label_room.h"

#include <algorithm>
#include <cstdint>
#include <tuple>

TLabelRoom::TLabelRoom(const TDotMatrix& drawing, PaperSize paper, int gap)
    : width_(paper.Width), height_(paper.Height), gap_(gap), taken_(static_cast<std::size_t>(width_) * height_) {
  for (int r = 0; r < height_; ++r)
    for (int c = 0; c < width_; ++c) taken_[static_cast<std::size_t>(r) * width_ + c] = drawing[r][c] & 1;
  Count();
}

void TLabelRoom::Count() {
  const int stride = width_ + 1;
  sums_.assign(static_cast<std::size_t>(stride) * (height_ + 1), 0);
  // The sums above and to the left both hold the corner, so it is subtracted once. Row 0 and
  // column 0 of the table stay 0, which spares the paper's edges a special case.
  for (int r = 0; r < height_; ++r)
    for (int c = 0; c < width_; ++c)
      sums_[(r + 1) * stride + c + 1] = taken_[static_cast<std::size_t>(r) * width_ + c] + sums_[r * stride + c + 1] +
                                       sums_[(r + 1) * stride + c] - sums_[r * stride + c];
}

int TLabelRoom::TakenIn(int left, int top, int right, int bottom) const {
  left = std::max(left, 0), top = std::max(top, 0);
  right = std::min(right, width_), bottom = std::min(bottom, height_);
  if (left >= right || top >= bottom) return 0;
  const int stride = width_ + 1;
  return sums_[bottom * stride + right] - sums_[top * stride + right] - sums_[bottom * stride + left] +
         sums_[top * stride + left];
}

std::optional<TBrailleLabel> TLabelRoom::Nearest(const TBrailleLabel& wanted) const {
  if (wanted.Cells.empty()) return std::nullopt;
  const TDotArea area = LabelArea({0, 0, wanted.Cells}, gap_);
  const int columns = area.Right + 1, rows = area.Bottom + 1;
  bool found = false;
  std::tuple<std::int64_t, int, int> best{};  // distance squared, row, column
  for (int r = 0; r + rows <= height_; ++r)
    for (int c = 0; c + columns <= width_; ++c) {
      // One dot wider on every side than the label; the further + 1 is there because right and
      // bottom are exclusive.
      if (TakenIn(c - 1, r - 1, c + columns + 1, r + rows + 1) != 0) continue;
      const std::int64_t dc = c - wanted.Column, dr = r - wanted.Row;
      const std::tuple<std::int64_t, int, int> key{dc * dc + dr * dr, r, c};
      if (!found || key < best) best = key, found = true;
    }
  if (!found) return std::nullopt;
  return TBrailleLabel{std::get<2>(best), std::get<1>(best), wanted.Cells};
}

// Marks the label's own area without a border, since Nearest adds the empty dots when it tests a
// place.
void TLabelRoom::Take(const TBrailleLabel& label) {
  const TDotArea area = LabelArea(label, gap_);
  for (int r = std::max(area.Top, 0); r <= std::min(area.Bottom, height_ - 1); ++r)
    for (int c = std::max(area.Left, 0); c <= std::min(area.Right, width_ - 1); ++c)
      taken_[static_cast<std::size_t>(r) * width_ + c] = 1;
  Count();
}
