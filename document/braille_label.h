// Braille labels on the dot matrix: translated cells (document/
// braille_translation.h) placed with the cell geometry of the letters typed
// in the editor. A cell's six dots lie g dot distances apart, dots 1, 2, 3
// down its left column and 4, 5, 6 down its right one; cells start 3g columns
// apart, so that g columns stay empty between them; g is 2 at dot distance
// 1.6 mm, where dots one distance apart would run together under a finger,
// and 1 otherwise.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "document/braille_translation.h"
#include "document/dot_matrix.h"
#include "document/paper_sizes.h"

// g of the paper at table row sizeIndex (row = paper x 3 + distance, the
// custom row 9 at 2.5 mm).
constexpr int CellDotGapOf(std::uint8_t sizeIndex) { return sizeIndex % 3 == 2 ? 2 : 1; }

struct TBrailleDotPlace {
  int RowSteps;     // steps of g down from dot 1
  int ColumnSteps;  // steps of g right from dot 1
};
// The place of dot k + 1 (bit k of a cell) in its cell.
inline constexpr TBrailleDotPlace kBrailleDotPlaces[6] = {{0, 0}, {1, 0}, {2, 0}, {0, 1}, {1, 1}, {2, 1}};

struct TBrailleLabel {
  int Column = 0, Row = 0;  // dot 1 of the first cell, counted from 0 at the top left
  std::vector<TBrailleCell> Cells;
};

// The dots a label spans, both ends included: from dot 1 of its first cell
// to dot 6 of its last.
struct TDotArea {
  int Left = 0, Top = 0, Right = 0, Bottom = 0;
};
TDotArea LabelArea(const TBrailleLabel& label, int gap);

enum class LabelRefusal {
  None,
  EightDots,     // a cell has dot 7 or 8, which six-dot cells cannot show
  OffPaper,      // a cell lies partly or wholly off the paper
  TitleCovered,  // a raised dot of the drawing where the title goes
};

struct TLabelVerdict {
  LabelRefusal Refusal = LabelRefusal::None;
  int Column = 0, Row = 0;  // TitleCovered: the first raised dot in the way, from 0
};

// Whether the label can be placed on the paper, without placing it.
TLabelVerdict CheckLabel(const TBrailleLabel& label, PaperSize paper, int gap);

// Raises the dots of the label's cells; raised dots of the drawing under it
// stay raised, and a blank cell only takes its room. Nothing changes when
// the verdict refuses the label.
TLabelVerdict PlaceLabel(TDotMatrix& matrix, PaperSize paper, int gap, const TBrailleLabel& label);

// The title: a label whose first dot 1 lies at the top-left dot. It is
// refused as well when a raised dot of the drawing lies within its cells or
// in the empty row below them (the g dot rows under dot 3, where a reader's
// finger leaves the title line), so that nothing touches it.
TLabelVerdict PlaceTitle(TDotMatrix& matrix, PaperSize paper, int gap, const std::vector<TBrailleCell>& cells);

// Why a label was refused, in words that follow its name ("Label "Room 12"
// ..."): what is in the way, with columns and rows counted from 1 as the
// editor's status panel counts them.
std::string RefusalText(const TLabelVerdict& verdict, const TBrailleLabel& label, PaperSize paper, int gap);
