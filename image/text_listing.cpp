/*
 * Writes one line of report for each found word, taken or not. The taken lines are worked out
 * again with TakenLines, because the plan holds labels by line and not by word; a word is traced
 * to its line and from there to its label. The plan must therefore come from the same found lines
 * and threshold.
 */
#include "image/text_listing.h"

#include <cmath>

namespace {

std::string Place(int column, int row) { return std::to_string(column + 1) + "," + std::to_string(row + 1); }

std::string Dots(const TDotBox& dots) {
  if (dots.Empty()) return "outside the dots";
  // Right and Bottom lie one past the last dot, so a box from 0,0 to 4,3 reads "1,1 to 4,3".
  return "at dots " + Place(dots.Left, dots.Top) + " to " + Place(dots.Right - 1, dots.Bottom - 1);
}

std::string Outcome(const TLineLabel* label) {
  if (label == nullptr) return "removed";
  const TBrailleLabel& placed = label->Label;
  // Tested before InKey, since a line off the dots has InKey false as well and would otherwise be
  // reported as a label at 1,1.
  if (placed.Cells.empty()) return "removed, no label (outside the dots)";
  if (!label->InKey) return "label at " + Place(placed.Column, placed.Row);
  return "key " + std::to_string(label->KeyNumber) + ", marker at " + Place(placed.Column, placed.Row) +
         (label->OverDrawing ? " over the drawing" : "");
}

}  // namespace

std::string TextListing(const std::vector<TTextLine>& found, int threshold, const TDotLayout& layout,
                        const TTextLabels* labels) {
  // The taken lines the words went into (a found line may have been cut).
  const std::vector<TTextLine> taken = TakenLines(found, threshold);
  // TakenLines copies the words, so they are matched by box and text, not by address. Two words
  // equal in both get the first one's label.
  auto lineOf = [&](const TFoundWord& word) -> const TLineLabel* {
    if (labels == nullptr) return nullptr;
    for (std::size_t i = 0; i < taken.size() && i < labels->Lines.size(); ++i)
      for (const TFoundWord& w : taken[i].Words)
        if (w.Box == word.Box && w.Text == word.Text) return &labels->Lines[i];
    return nullptr;
  };
  std::string listing;
  for (const TTextLine& line : found)
    for (const TFoundWord& word : line.Words) {
      std::string outcome;
      if (CountsAsText(word, threshold))
        outcome = Outcome(lineOf(word));
      else if (word.Confidence > threshold)
        outcome = "no letter or digit, left in the drawing";
      else
        outcome = "confidence below " + std::to_string(threshold) + ", left in the drawing";
      listing += "Word \"" + word.Text + "\" " + Dots(DotsOf(word.Box, layout)) + ", confidence " +
                 std::to_string(std::lround(word.Confidence)) + ": " + outcome + "\n";
    }
  return listing;
}
