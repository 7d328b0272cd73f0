#include "image/text_listing.h"

#include <cmath>

namespace {

std::string Place(int column, int row) { return std::to_string(column + 1) + "," + std::to_string(row + 1); }

std::string Dots(const TDotBox& dots) {
  if (dots.Empty()) return "outside the dots";
  return "at dots " + Place(dots.Left, dots.Top) + " to " + Place(dots.Right - 1, dots.Bottom - 1);
}

std::string Outcome(const TLineLabel* label) {
  if (label == nullptr) return "removed";
  const TBrailleLabel& placed = label->Label;
  if (placed.Cells.empty()) return "removed, no label (outside the dots)";
  if (!label->InKey) return "label at " + Place(placed.Column, placed.Row);
  return "key " + std::to_string(label->KeyNumber) + ", marker at " + Place(placed.Column, placed.Row) +
         (label->OverDrawing ? " over the drawing" : "");
}

}  // namespace

std::string TextListing(const std::vector<TTextLine>& found, int threshold, const TDotLayout& layout,
                        const TTextLabels* labels) {
  std::string listing;
  std::size_t takenLine = 0;
  for (const TTextLine& line : found) {
    bool anyTaken = false;
    for (const TFoundWord& word : line.Words) {
      const bool taken = CountsAsText(word, threshold);
      std::string outcome = "confidence below " + std::to_string(threshold) + ", left in the drawing";
      if (taken)
        outcome = Outcome(labels != nullptr && takenLine < labels->Lines.size() ? &labels->Lines[takenLine] : nullptr);
      listing += "Word \"" + word.Text + "\" " + Dots(DotsOf(word.Box, layout)) + ", confidence " +
                 std::to_string(std::lround(word.Confidence)) + ": " + outcome + "\n";
      anyTaken = anyTaken || taken;
    }
    if (anyTaken) ++takenLine;
  }
  return listing;
}
