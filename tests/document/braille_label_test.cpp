// Placing braille cells on the dot matrix: the cell geometry, blank cells,
// the drawing under a label, the fit on the paper and the title's clear row.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "document/braille_label.h"

namespace {

// The top-left part of the matrix as text, '#' raised and '.' flat.
std::string Picture(const TDotMatrix& m, int width, int height) {
  std::string text;
  for (int row = 0; row < height; ++row) {
    for (int column = 0; column < width; ++column) text += m[row][column] ? '#' : '.';
    text += '\n';
  }
  return text;
}

TDotMatrix Drawn(const std::vector<std::string>& rows) {
  TDotMatrix m{};
  for (std::size_t row = 0; row < rows.size(); ++row) {
    for (std::size_t column = 0; column < rows[row].size(); ++column) m[row][column] = rows[row][column] == '#';
  }
  return m;
}

constexpr PaperSize kSmall{12, 8};

TEST(BrailleLabel, CellsTakeTheGeometryOfTypedLetters) {
  struct Case {
    const char* Name;
    int Gap, Column, Row;
    std::vector<TBrailleCell> Cells;
    const char* Expected;
  };
  const Case cases[] = {
      {"dots 1 to 6 at g = 1, dot 1 at its spot", 1, 1, 2, {0x3F},
       "............\n"
       "............\n"
       ".##.........\n"
       ".##.........\n"
       ".##.........\n"
       "............\n"},
      // dots 1-4 (c), then dots 2-5-6 (") and dot 6 alone: each bit in its place
      {"cells 3g columns apart at g = 1", 1, 0, 0, {0x09, 0x32, 0x20},
       "##..........\n"
       "...##.......\n"
       "....#..#....\n"
       "............\n"
       "............\n"
       "............\n"},
      {"g = 2: dots two apart, cells six apart", 2, 0, 1, {0x07, 0x38},
       "............\n"
       "#.......#...\n"
       "............\n"
       "#.......#...\n"
       "............\n"
       "#.......#...\n"},
      {"a blank cell takes its room without dots", 1, 0, 0, {0x01, 0x00, 0x01},
       "#.....#.....\n"
       "............\n"
       "............\n"
       "............\n"
       "............\n"
       "............\n"},
  };
  for (const Case& c : cases) {
    TDotMatrix m{};
    const TLabelVerdict verdict = PlaceLabel(m, kSmall, c.Gap, {c.Column, c.Row, c.Cells});
    EXPECT_EQ(verdict.Refusal, LabelRefusal::None) << c.Name;
    EXPECT_EQ(Picture(m, 12, 6), c.Expected) << c.Name;
  }
}

TEST(BrailleLabel, RaisedDotsOfTheDrawingStayRaised) {
  TDotMatrix m = Drawn({"############",
                        "#..........#",
                        "#..........#",
                        "############"});
  // A blank cell, then dots 3 and 5, with their bottom row on the frame's
  // line: the places of the cells without a dot leave the line raised.
  ASSERT_EQ(PlaceLabel(m, kSmall, 1, {1, 1, {0x00, 0x14}}).Refusal, LabelRefusal::None);
  EXPECT_EQ(Picture(m, 12, 4),
            "############\n"
            "#..........#\n"
            "#....#.....#\n"
            "############\n");
}

TEST(BrailleLabel, ALabelOffThePaperIsRefusedAndNothingChanges) {
  struct Case {
    const char* Name;
    int Gap, Column, Row, Cells;
    LabelRefusal Expected;
  };
  // kSmall is 12 x 8: at g = 1 the right column of a cell at 10 is 11, the
  // last one; a cell at 11 has it off the paper.
  const Case cases[] = {
      {"the last column and row that fit", 1, 10, 5, 1, LabelRefusal::None},
      {"the right column one past the edge", 1, 11, 0, 1, LabelRefusal::OffPaper},
      {"dot 3 one past the bottom", 1, 0, 6, 1, LabelRefusal::OffPaper},
      {"four cells in twelve columns", 1, 0, 0, 4, LabelRefusal::None},
      {"five cells in twelve columns", 1, 0, 0, 5, LabelRefusal::OffPaper},
      {"above the top", 1, 0, -1, 1, LabelRefusal::OffPaper},
      {"left of the left edge", 1, -1, 0, 1, LabelRefusal::OffPaper},
      {"g = 2 needs five rows", 2, 0, 3, 1, LabelRefusal::None},
      {"g = 2, one row lower", 2, 0, 4, 1, LabelRefusal::OffPaper},
      {"two cells at g = 2 need nine columns", 2, 3, 0, 2, LabelRefusal::None},
      {"and do not fit from column 4", 2, 4, 0, 2, LabelRefusal::OffPaper},
      {"a text of a million cells does not wrap round", 1, 0, 0, 1000000, LabelRefusal::OffPaper},
  };
  for (const Case& c : cases) {
    TDotMatrix m{};
    const TBrailleLabel label{c.Column, c.Row, std::vector<TBrailleCell>(static_cast<std::size_t>(c.Cells), 0x3F)};
    EXPECT_EQ(PlaceLabel(m, kSmall, c.Gap, label).Refusal, c.Expected) << c.Name;
    if (c.Expected != LabelRefusal::None) {
      EXPECT_EQ(m, TDotMatrix{}) << c.Name;
    }
  }
}

TEST(BrailleLabel, EightDotCellsAreRefused) {
  TDotMatrix m{};
  EXPECT_EQ(PlaceLabel(m, kSmall, 1, {0, 0, {0x01, 0x41}}).Refusal, LabelRefusal::EightDots);
  EXPECT_EQ(PlaceLabel(m, kSmall, 1, {0, 0, {0x80}}).Refusal, LabelRefusal::EightDots);
  EXPECT_EQ(m, TDotMatrix{});
}

TEST(BrailleTitle, NeedsItsCellsAndTheRowBelowThemClear) {
  struct Case {
    const char* Name;
    int Gap;
    std::vector<std::string> Drawing;
    LabelRefusal Expected;
    int Column, Row;  // the dot in the way, from 1
  };
  // Two cells at g = 1 span columns 1 to 5 and rows 1 to 3; the empty row
  // below them is row 4.
  const Case cases[] = {
      {"a drawing right of the cells and below the empty row", 1,
       {"......#", "......#", "......#", "......#", "#######"}, LabelRefusal::None, 0, 0},
      {"a dot in the gap between the cells", 1, {"..#"}, LabelRefusal::TitleCovered, 3, 1},
      {"a dot in the empty row below", 1, {"", "", "", "....#"}, LabelRefusal::TitleCovered, 5, 4},
      {"g = 2: the empty row is two dot rows, rows 6 and 7", 2,
       {"", "", "", "", "", "", "........#"}, LabelRefusal::TitleCovered, 9, 7},
      {"g = 2: row 8 is free", 2, {"", "", "", "", "", "", "", "#########"}, LabelRefusal::None, 0, 0},
  };
  for (const Case& c : cases) {
    TDotMatrix m = Drawn(c.Drawing);
    const TDotMatrix before = m;
    const TLabelVerdict verdict = PlaceTitle(m, {20, 12}, c.Gap, {0x3F, 0x3F});
    EXPECT_EQ(verdict.Refusal, c.Expected) << c.Name;
    if (c.Expected == LabelRefusal::None) {
      EXPECT_EQ(m[0][0] + m[2 * c.Gap][c.Gap] + m[0][3 * c.Gap], 3) << c.Name;
    } else {
      EXPECT_EQ(verdict.Column + 1, c.Column) << c.Name;
      EXPECT_EQ(verdict.Row + 1, c.Row) << c.Name;
      EXPECT_EQ(m, before) << c.Name;
    }
  }
  // On a paper as low as the cells, the empty row lies off it.
  TDotMatrix low{};
  EXPECT_EQ(PlaceTitle(low, {10, 3}, 1, {0x3F}).Refusal, LabelRefusal::None);
  EXPECT_EQ(PlaceTitle(low, {10, 2}, 1, {0x3F}).Refusal, LabelRefusal::OffPaper);
}

TEST(BrailleLabel, RefusalsSayWhatIsInTheWay) {
  const TBrailleLabel label{70, 5, std::vector<TBrailleCell>(3, 0x01)};
  EXPECT_EQ(RefusalText({LabelRefusal::OffPaper}, label, {76, 112}, 1),
            "does not fit on the paper of 76 x 112 dots: its 3 cells need columns 71 to 78, rows 6 to 8");
  EXPECT_EQ(RefusalText({LabelRefusal::TitleCovered, 4, 0}, {0, 0, {1}}, {76, 112}, 1),
            "would touch the drawing: a raised dot at column 5, row 1 lies within its cells or the empty row below them");
  EXPECT_NE(RefusalText({LabelRefusal::EightDots}, label, {76, 112}, 1).find("six-dot braille table"), std::string::npos);
  EXPECT_EQ(RefusalText({}, label, {76, 112}, 1), "");
}

}  // namespace
