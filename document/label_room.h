// Room for braille labels on a drawing: the nearest place to a wanted one
// where a label's cells, and one empty dot all round them, lie on no raised
// dot of the drawing and on no label placed before, so that a finger finds
// the label apart from the lines around it.
#pragma once

#include <optional>
#include <vector>

#include "document/braille_label.h"
#include "document/dot_matrix.h"
#include "document/paper_sizes.h"

class TLabelRoom {
 public:
  // The drawing's raised dots on the paper; gap: the cells' dot gap g.
  TLabelRoom(const TDotMatrix& drawing, PaperSize paper, int gap);

  // The label moved to the place on the paper nearest to its own (the
  // smallest distance, then the upper, then the left one) where it has
  // room; none when there is no such place or the label has no cells. The
  // empty dots round it may lie off the paper.
  std::optional<TBrailleLabel> Nearest(const TBrailleLabel& wanted) const;
  // The label's cells taken for the labels that follow.
  void Take(const TBrailleLabel& label);

 private:
  // Taken dots in columns [left, right) and rows [top, bottom), clipped to
  // the paper.
  int TakenIn(int left, int top, int right, int bottom) const;
  void Count();

  int width_, height_, gap_;
  std::vector<unsigned char> taken_;  // row-major, width_ a row
  std::vector<int> sums_;            // taken dots above and left of each corner
};
