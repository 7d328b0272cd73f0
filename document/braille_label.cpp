/*
 * Checks braille labels against the paper and raises their dots in the matrix. Placing runs in two
 * stages: CheckLabel judges the whole label, using the span from LabelArea, and only an accepted
 * label reaches RaiseCells. A title passes one more test, a scan for raised dots in its way.
 * RefusalText turns a verdict into words and works out the same span again, so it needs the label
 * and gap that were checked.
 */
#include "document/braille_label.h"

#include <algorithm>
#include <cstdint>

namespace {

constexpr TBrailleCell kSixDots = 0x3F;

bool Inside(const TDotArea& area, PaperSize paper) {
  return area.Left >= 0 && area.Top >= 0 && area.Right < paper.Width && area.Bottom < paper.Height;
}

}  // namespace

TLabelVerdict CheckLabel(const TBrailleLabel& label, PaperSize paper, int gap) {
  for (TBrailleCell cell : label.Cells) {
    // Dots 7 and 8 are bits 6 and 7, outside 0x3F. They are looked for before the position, so a
    // label with both faults is reported as EightDots.
    if (cell & ~kSixDots) return {LabelRefusal::EightDots};
  }
  // An empty label passes wherever it lies, since it has no dot to raise.
  if (!label.Cells.empty() && !Inside(LabelArea(label, gap), paper)) return {LabelRefusal::OffPaper};
  return {};
}

namespace {

// Does no bounds check of its own: callers must have had the label accepted by CheckLabel. It only
// writes 1, so dots already raised stay so. With gap 2, dot 4 (bit 3) lands two columns right of
// dot 1 in the same row.
void RaiseCells(TDotMatrix& matrix, int gap, const TBrailleLabel& label) {
  int column = label.Column;
  for (TBrailleCell cell : label.Cells) {
    for (int bit = 0; bit < 6; ++bit) {
      if (cell & (1 << bit)) {
        matrix[label.Row + kBrailleDotPlaces[bit].RowSteps * gap][column + kBrailleDotPlaces[bit].ColumnSteps * gap] = 1;
      }
    }
    column += 3 * gap;
  }
}

// Turns positions from 0 into the user's count from 1: 0 and 7 with "column" give "columns 1 to
// 8".
std::string Dots(int left, int right, const char* what) {
  return left == right ? std::string(what) + " " + std::to_string(left + 1)
                       : std::string(what) + "s " + std::to_string(left + 1) + " to " + std::to_string(right + 1);
}

}  // namespace

TDotArea LabelArea(const TBrailleLabel& label, int gap) {
  // Counted at 64 bits: a text of millions of characters must be refused as
  // off the paper, not wrap round onto it.
  const std::int64_t cells = static_cast<std::int64_t>(label.Cells.size());
  // The last cell starts 3 * gap columns further on for each cell before it, and its right dots
  // lie gap beyond that: column 5, three cells and gap 1 give 5 + 6 + 1 = 12. An empty label is
  // measured as one cell.
  const std::int64_t right = label.Column + (std::max<std::int64_t>(cells, 1) - 1) * 3 * gap + gap;
  return {label.Column, label.Row, static_cast<int>(std::min<std::int64_t>(right, INT32_MAX)), label.Row + 2 * gap};
}

TLabelVerdict PlaceLabel(TDotMatrix& matrix, PaperSize paper, int gap, const TBrailleLabel& label) {
  const TLabelVerdict verdict = CheckLabel(label, paper, gap);
  if (verdict.Refusal == LabelRefusal::None) RaiseCells(matrix, gap, label);
  return verdict;
}

TLabelVerdict PlaceTitle(TDotMatrix& matrix, PaperSize paper, int gap, const std::vector<TBrailleCell>& cells) {
  const TBrailleLabel title{0, 0, cells};
  const TLabelVerdict verdict = CheckLabel(title, paper, gap);
  if (verdict.Refusal != LabelRefusal::None || cells.empty()) return verdict;
  const TDotArea area = LabelArea(title, gap);
  // The empty row below the cells may run off the bottom of a low paper:
  // only its part on the paper can hold a dot.
  const int bottom = std::min(area.Bottom + gap, paper.Height - 1);
  // Scanned before anything is raised, so the title's own dots cannot be taken for the drawing's
  // and a refusal leaves the matrix as it was. The empty columns between cells count too.
  for (int row = area.Top; row <= bottom; ++row) {
    for (int column = area.Left; column <= area.Right; ++column) {
      if (matrix[row][column]) return {LabelRefusal::TitleCovered, column, row};
    }
  }
  RaiseCells(matrix, gap, title);
  return verdict;
}

std::string RefusalText(const TLabelVerdict& verdict, const TBrailleLabel& label, PaperSize paper, int gap) {
  const TDotArea area = LabelArea(label, gap);
  switch (verdict.Refusal) {
    case LabelRefusal::None: return {};
    case LabelRefusal::EightDots:
      return "needs dots 7 or 8, which six-dot cells do not have: choose a six-dot braille table";
    case LabelRefusal::OffPaper:
      return "does not fit on the paper of " + std::to_string(paper.Width) + " x " + std::to_string(paper.Height) +
             " dots: its " + std::to_string(label.Cells.size()) + (label.Cells.size() == 1 ? " cell needs " : " cells need ") +
             Dots(area.Left, area.Right, "column") + ", " + Dots(area.Top, area.Bottom, "row");
    case LabelRefusal::TitleCovered:
      return "would touch the drawing: a raised dot at column " + std::to_string(verdict.Column + 1) + ", row " +
             std::to_string(verdict.Row + 1) + " lies within its cells or the empty row below them";
  }
  return {};
}
