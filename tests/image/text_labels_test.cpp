// The words of a picture as labels: which words count, where each line's
// label goes, the key for a line without room, and the listing that tells
// it all.
#include <gtest/gtest.h>

#include "image/text_labels.h"
#include "image/text_listing.h"

namespace {

// One cell a character, a blank cell for a blank, so that a label's length
// is its text's.
std::vector<TBrailleCell> Cells(const std::string& text) {
  std::vector<TBrailleCell> cells;
  for (char c : text) cells.push_back(c == ' ' ? 0 : static_cast<std::uint8_t>(c % 63 + 1));
  return cells;
}

TFoundWord Word(std::string text, TPixelBox box, double confidence = 95) { return {std::move(text), box, confidence}; }

using Spot = std::pair<int, int>;
Spot Where(const TLineLabel& line) { return {line.Label.Column, line.Label.Row}; }

// Pixel for dot on a 30 x 20 paper.
const TDotLayout kPixelForDot = DirectLayout({30, 20}, 30, 20);

TEST(TakenLines, KeepConfidentWordsWithALetterOrADigit) {
  const std::vector<TTextLine> found = {
      {{Word("Tank", {0, 0, 4, 2}, 96), Word("Pump", {5, 0, 7, 2}, 60), Word(" ", {8, 0, 9, 2}, 95)}},
      {{Word("|", {0, 5, 2, 7}, 90), Word("__", {3, 5, 5, 7}, 90)}},
      {{Word("42", {0, 9, 2, 11}, 60.5), Word("Öl", {3, 9, 5, 11}, 70), Word("(2)", {6, 9, 8, 11}, 80)}},
  };
  const std::vector<TTextLine> taken = TakenLines(found, 60);
  ASSERT_EQ(taken.size(), 2u);
  EXPECT_EQ(LineText(taken[0]), "Tank");
  EXPECT_EQ(LineText(taken[1]), "42 Öl (2)");
}

TEST(TakenLines, CutALineAtAGapWiderThanTwiceItsHeight) {
  // Words 10 high: a gap of 20 keeps them together, one of 21 cuts.
  const std::vector<TTextLine> found = {
      {{Word("Tank", {0, 0, 30, 10}), Word("42", {50, 2, 60, 8}), Word("Pump", {81, 0, 100, 10})}}};
  const std::vector<TTextLine> taken = TakenLines(found, 60);
  ASSERT_EQ(taken.size(), 2u);
  EXPECT_EQ(LineText(taken[0]), "Tank 42");
  EXPECT_EQ(LineText(taken[1]), "Pump");
}

TEST(LineDots, JoinTheDotsOfTheLinesWords) {
  const TTextLine line{{Word("Tank", {3, 4, 9, 7}), Word("42", {11, 5, 14, 8})}};
  EXPECT_EQ(LineText(line), "Tank 42");
  EXPECT_EQ(LineDots(line, kPixelForDot), (TDotBox{3, 4, 14, 8}));
}

TEST(PlanTextLabels, PutsEachLineNearItsCornerApartFromTheOthers) {
  const std::vector<TTextLine> lines = {
      {{Word("ab", {2, 2, 6, 4})}},
      // Its corner lies on the first label: three rows below it is free.
      {{Word("cd", {4, 3, 8, 5})}},
      // 11 cells need 32 columns, more than the paper has.
      {{Word("abcdefghijk", {20, 12, 29, 14})}},
      {{Word("off", {40, 40, 50, 50})}},
  };
  const TTextLabels plan = PlanTextLabels(TDotMatrix{}, {30, 20}, 1, lines, kPixelForDot, Cells);
  ASSERT_EQ(plan.Lines.size(), 4u);
  EXPECT_FALSE(plan.Lines[0].InKey);
  EXPECT_EQ(Where(plan.Lines[0]), (Spot{2, 2}));
  EXPECT_EQ(plan.Lines[0].Label.Cells, Cells("ab"));
  EXPECT_EQ(Where(plan.Lines[1]), (Spot{4, 6}));
  EXPECT_TRUE(plan.Lines[2].InKey);
  EXPECT_EQ(plan.Lines[2].KeyNumber, 1);
  EXPECT_EQ(plan.Lines[2].Label.Cells, Cells("1"));
  EXPECT_EQ(Where(plan.Lines[2]), (Spot{20, 12}));
  EXPECT_FALSE(plan.Lines[2].OverDrawing);
  EXPECT_TRUE(plan.Lines[3].Label.Cells.empty());
  ASSERT_EQ(plan.Key.size(), 1u);
  EXPECT_EQ(plan.Key[0].Number, 1);
  EXPECT_EQ(plan.Key[0].Text, "abcdefghijk");
}

TEST(PlanTextLabels, AMarkerWithoutRoomStandsAtTheCornerOverTheDrawing) {
  TDotMatrix drawing{};
  for (auto& row : drawing) row.fill(1);
  const std::vector<TTextLine> lines = {{{Word("a", {8, 5, 9, 6})}}, {{Word("b", {1, 1, 2, 2})}}};
  const TTextLabels plan = PlanTextLabels(drawing, {10, 6}, 1, lines, DirectLayout({10, 6}, 10, 6), Cells);
  ASSERT_EQ(plan.Key.size(), 2u);
  // Moved up until its three rows fit on the paper.
  EXPECT_EQ(Where(plan.Lines[0]), (Spot{8, 3}));
  EXPECT_TRUE(plan.Lines[0].OverDrawing);
  EXPECT_EQ(plan.Lines[1].KeyNumber, 2);
  EXPECT_EQ(Where(plan.Lines[1]), (Spot{1, 1}));
}

TEST(TextListing, TellsEveryWordAndWhatBecameOfIt) {
  const std::vector<TTextLine> found = {
      {{Word("Pump", {2, 2, 8, 5}, 96.6), Word("__", {10, 2, 12, 5}, 28)}},
      {{Word("Supercalifragilistic", {20, 12, 29, 14}, 91.2)}},
      {{Word("off", {40, 40, 50, 50}, 90)}},
      {{Word("|", {0, 0, 1, 3}, 90)}},
  };
  TTextLabels plan;
  plan.Lines = {{false, {2, 0, Cells("Pump")}, 0, false}, {true, {20, 12, Cells("1")}, 1, true}, {}};
  EXPECT_EQ(TextListing(found, 60, kPixelForDot, &plan),
            "Word \"Pump\" at dots 3,3 to 8,5, confidence 97: label at 3,1\n"
            "Word \"__\" at dots 11,3 to 12,5, confidence 28: confidence below 60, left in the drawing\n"
            "Word \"Supercalifragilistic\" at dots 21,13 to 29,14, confidence 91: key 1, marker at 21,13 over the drawing\n"
            "Word \"off\" outside the dots, confidence 90: removed, no label (outside the dots)\n"
            "Word \"|\" at dots 1,1 to 1,3, confidence 90: no letter or digit, left in the drawing\n");
  EXPECT_EQ(TextListing(found, 95, kPixelForDot, nullptr),
            "Word \"Pump\" at dots 3,3 to 8,5, confidence 97: removed\n"
            "Word \"__\" at dots 11,3 to 12,5, confidence 28: confidence below 95, left in the drawing\n"
            "Word \"Supercalifragilistic\" at dots 21,13 to 29,14, confidence 91: confidence below 95, left in the drawing\n"
            "Word \"off\" outside the dots, confidence 90: confidence below 95, left in the drawing\n"
            "Word \"|\" at dots 1,1 to 1,3, confidence 90: confidence below 95, left in the drawing\n");
}

}  // namespace
