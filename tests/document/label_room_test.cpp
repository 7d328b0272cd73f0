// Room for labels: the nearest place where a label's cells and one empty
// dot round them lie on no raised dot and on no label placed before.
// (A label of n cells at gap g spans 3g(n - 1) + g + 1 columns, 2g + 1 rows.)
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "document/label_room.h"

namespace {

// A label of `cells` cells wanted at column, row.
TBrailleLabel Wanted(int column, int row, int cells) { return {column, row, std::vector<TBrailleCell>(cells, 1)}; }

using Spot = std::pair<int, int>;
Spot At(const std::optional<TBrailleLabel>& label) { return label ? Spot{label->Column, label->Row} : Spot{-1, -1}; }

// A drawing as text, top row first: '#' a raised dot.
TDotMatrix Drawing(const std::vector<std::string>& rows) {
  TDotMatrix matrix{};
  for (std::size_t r = 0; r < rows.size(); ++r)
    for (std::size_t c = 0; c < rows[r].size(); ++c) matrix[r][c] = rows[r][c] == '#';
  return matrix;
}

TEST(LabelRoom, AnEmptyPlaceIsTakenAsItIs) {
  const TLabelRoom room(Drawing({}), {20, 10}, 1);
  EXPECT_EQ(At(room.Nearest(Wanted(4, 3, 2))), (Spot{4, 3}));
  EXPECT_EQ(room.Nearest(Wanted(4, 3, 2))->Cells.size(), 2u);
  EXPECT_FALSE(room.Nearest(Wanted(4, 3, 0)).has_value());
}

TEST(LabelRoom, KeepsOneEmptyDotFromTheDrawing) {
  // A raised dot at column 6, row 3: a 1-cell label (2 x 3 dots) at 4,2
  // would touch it; at 3,2 one empty column lies between.
  const TLabelRoom room(Drawing({"", "", "", "......#"}), {12, 8}, 1);
  EXPECT_EQ(At(room.Nearest(Wanted(4, 2, 1))), (Spot{3, 2}));
  // Wanted over the dot: two places lie two steps away, right of it and
  // below it; the upper comes first.
  EXPECT_EQ(At(room.Nearest(Wanted(6, 3, 1))), (Spot{8, 3}));
}

TEST(LabelRoom, GoesAboveOrBelowAWall) {
  // A wall at row 4: a 1-cell label keeps a row from it, at row 0 above it
  // or row 6 below; from row 3 both lie three rows away, and the upper is
  // taken.
  std::vector<std::string> rows(9, "");
  rows[4] = "####################";
  const TLabelRoom room(Drawing(rows), {20, 9}, 1);
  EXPECT_EQ(At(room.Nearest(Wanted(12, 3, 1))), (Spot{12, 0}));
  EXPECT_EQ(At(room.Nearest(Wanted(12, 5, 1))), (Spot{12, 6}));
}

TEST(LabelRoom, NoRoomOnThePaperIsNone) {
  const TLabelRoom room(Drawing({}), {20, 10}, 1);
  EXPECT_TRUE(room.Nearest(Wanted(0, 0, 7)).has_value());   // 20 columns: the paper's width
  EXPECT_FALSE(room.Nearest(Wanted(0, 0, 8)).has_value());  // 23
  // Every row of a 6-cell label (17 columns) comes within a dot of one of
  // two raised dots in column 10.
  const TLabelRoom crowded(Drawing({"", "", "..........#", "", "", "", "", "..........#"}), {20, 10}, 1);
  EXPECT_FALSE(crowded.Nearest(Wanted(0, 0, 6)).has_value());
}

TEST(LabelRoom, KeepsLabelsApart) {
  TLabelRoom room(Drawing({}), {20, 12}, 2);
  // Two cells at g = 2: 9 columns, 5 rows.
  room.Take(Wanted(0, 0, 2));
  EXPECT_EQ(At(room.Nearest(Wanted(0, 0, 2))), (Spot{0, 6}));
  EXPECT_EQ(At(room.Nearest(Wanted(10, 0, 2))), (Spot{10, 0}));
}

}  // namespace
