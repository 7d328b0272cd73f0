/*
 * Filters and cuts the lines of recognised words, then plans a braille label for each.
 * PlanTextLabels works through lines as TakenLines yields them, joining a line's word boxes into
 * one dot box whose top-left corner is the wanted place. One TLabelRoom serves the whole plan and
 * is told of each placement, so earlier lines choose first.
 */
#include "image/text_labels.h"

#include <algorithm>
#include <cctype>

namespace {

// Whether a text holds a letter or a digit (any character beyond ASCII
// counts as one): the "|", "_" and "[" that Tesseract reads in the edges of
// boxes and in lines are no labels.
bool HasLetterOrDigit(const std::string& text) {
  return std::any_of(text.begin(), text.end(), [](char c) {
    const auto byte = static_cast<unsigned char>(c);
    return byte >= 0x80 || std::isalnum(byte) != 0;
  });
}

TDotBox Union(const TDotBox& a, const TDotBox& b) {
  // An empty box must stay out of the minimum and maximum: the zeros of a default box would pull
  // the union to the matrix's top-left corner.
  if (a.Empty()) return b;
  if (b.Empty()) return a;
  return {std::min(a.Left, b.Left), std::min(a.Top, b.Top), std::max(a.Right, b.Right), std::max(a.Bottom, b.Bottom)};
}

}  // namespace

bool CountsAsText(const TFoundWord& word, int threshold) {
  return word.Confidence > threshold && HasLetterOrDigit(word.Text);
}

std::vector<TTextLine> TakenLines(const std::vector<TTextLine>& found, int threshold) {
  std::vector<TTextLine> taken;
  for (const TTextLine& line : found) {
    int height = 0;
    for (const TFoundWord& word : line.Words) height = std::max(height, word.Box.Bottom - word.Box.Top);
    TTextLine kept;
    for (const TFoundWord& word : line.Words) {
      if (!CountsAsText(word, threshold)) continue;
      // The gap runs from the last kept word, so a dropped word in between does not bridge it.
      // With a tallest box of 20 pixels, a gap of 40 keeps the line whole and 41 cuts it.
      if (!kept.Words.empty() && word.Box.Left - kept.Words.back().Box.Right > kLabelGap * height)
        taken.push_back(std::move(kept)), kept = {};
      kept.Words.push_back(word);
    }
    if (!kept.Words.empty()) taken.push_back(std::move(kept));
  }
  return taken;
}

std::string LineText(const TTextLine& line) {
  std::string text;
  for (const TFoundWord& word : line.Words) text += (text.empty() ? "" : " ") + word.Text;
  return text;
}

TDotBox LineDots(const TTextLine& line, const TDotLayout& layout) {
  TDotBox dots;
  for (const TFoundWord& word : line.Words) dots = Union(dots, DotsOf(word.Box, layout));
  return dots;
}

TTextLabels PlanTextLabels(const TDotMatrix& drawing, PaperSize paper, int gap, const std::vector<TTextLine>& taken,
                           const TDotLayout& layout, const TTranslate& translate) {
  TLabelRoom room(drawing, paper, gap);
  TTextLabels labels;
  for (const TTextLine& line : taken) {
    // Added before the check for empty dots, so that entry i belongs to taken line i; TextListing
    // pairs them by index.
    TLineLabel& placed = labels.Lines.emplace_back();
    const TDotBox dots = LineDots(line, layout);
    if (dots.Empty()) continue;
    const TBrailleLabel wanted{dots.Left, dots.Top, translate(LineText(line))};
    if (auto label = room.Nearest(wanted)) {
      placed.Label = *label;
      room.Take(placed.Label);
      continue;
    }
    placed.InKey = true;
    placed.KeyNumber = static_cast<int>(labels.Key.size()) + 1;
    labels.Key.push_back({placed.KeyNumber, LineText(line)});
    const TBrailleLabel marker{dots.Left, dots.Top, translate(std::to_string(placed.KeyNumber))};
    if (auto label = room.Nearest(marker)) {
      placed.Label = *label;
    } else {
      // As near the corner as the paper allows.
      const TDotArea area = LabelArea({0, 0, marker.Cells}, gap);
      // On a paper 100 dots wide with area.Right 7, column 92 is the last allowed. The inner max
      // keeps the upper bound from falling below 0, which std::clamp does not permit.
      placed.Label = {std::clamp(marker.Column, 0, std::max(paper.Width - 1 - area.Right, 0)),
                      std::clamp(marker.Row, 0, std::max(paper.Height - 1 - area.Bottom, 0)), marker.Cells};
      placed.OverDrawing = true;
    }
    room.Take(placed.Label);
  }
  return labels;
}
