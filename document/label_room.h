// Room for braille labels on a drawing: the nearest place to a wanted one
// where a label's cells, and one empty dot all round them, lie on no raised
// dot of the drawing and on no label placed before, so that a finger finds
// the label apart from the lines around it.
#pragma once

#include <optional>
#include <vector>

#include "document/dot_matrix.h"
#include "document/paper_sizes.h"

// Dot 1 of a label's first cell, counted from 0 at the top left.
struct TLabelSpot {
  int Column = 0, Row = 0;
  bool operator==(const TLabelSpot&) const = default;
};

// The dots a label of `cells` cells spans with dot gap g: 3g(n - 1) + g + 1
// columns, from dot 1 of its first cell to dot 6 of its last, and 2g + 1 rows.
struct TLabelSize {
  int Columns = 0, Rows = 0;
};
constexpr TLabelSize LabelSize(int cells, int gap) { return {3 * gap * (cells - 1) + gap + 1, 2 * gap + 1}; }

class TLabelRoom {
 public:
  // The drawing's raised dots on the paper; gap: the cells' dot gap g.
  TLabelRoom(const TDotMatrix& drawing, PaperSize paper, int gap);

  // The place on the paper nearest to `wanted` (the smallest distance, then
  // the upper, then the left one) where a label of `cells` cells has room;
  // none when there is no such place. The empty dots round it may lie off
  // the paper.
  std::optional<TLabelSpot> Nearest(TLabelSpot wanted, int cells) const;
  // The label's cells at `spot` taken for the labels that follow.
  void Take(TLabelSpot spot, int cells);

 private:
  // Taken dots in columns [left, right) and rows [top, bottom), clipped to
  // the paper.
  int TakenIn(int left, int top, int right, int bottom) const;
  void Count();

  int width_, height_, gap_;
  std::vector<unsigned char> taken_;  // row-major, width_ a row
  std::vector<int> sums_;            // taken dots above and left of each corner
};
