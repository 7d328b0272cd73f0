#include "image/text_labels.h"

#include <algorithm>

namespace {

bool Blank(const std::string& text) {
  return std::all_of(text.begin(), text.end(), [](char c) { return c == ' ' || c == '\t' || c == '\n'; });
}

TDotBox Union(const TDotBox& a, const TDotBox& b) {
  if (a.Empty()) return b;
  if (b.Empty()) return a;
  return {std::min(a.Left, b.Left), std::min(a.Top, b.Top), std::max(a.Right, b.Right), std::max(a.Bottom, b.Bottom)};
}

}  // namespace

bool CountsAsText(const TFoundWord& word, int threshold) { return word.Confidence > threshold && !Blank(word.Text); }

std::vector<TTextLine> TakenLines(const std::vector<TTextLine>& found, int threshold) {
  std::vector<TTextLine> taken;
  for (const TTextLine& line : found) {
    TTextLine kept;
    for (const TFoundWord& word : line.Words)
      if (CountsAsText(word, threshold)) kept.Words.push_back(word);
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
    TLineLabel& label = labels.Lines.emplace_back();
    const TDotBox dots = LineDots(line, layout);
    if (dots.Empty()) continue;
    const TLabelSpot corner{dots.Left, dots.Top};
    label.Cells = translate(LineText(line));
    if (auto spot = room.Nearest(corner, static_cast<int>(label.Cells.size()))) {
      label.Spot = *spot;
      room.Take(label.Spot, static_cast<int>(label.Cells.size()));
      continue;
    }
    label.InKey = true;
    label.KeyNumber = static_cast<int>(labels.Key.size()) + 1;
    labels.Key.push_back({label.KeyNumber, LineText(line)});
    label.Cells = translate(std::to_string(label.KeyNumber));
    const int cells = static_cast<int>(label.Cells.size());
    if (auto spot = room.Nearest(corner, cells)) {
      label.Spot = *spot;
    } else {
      // As near the corner as the paper allows.
      const auto [columns, rows] = LabelSize(cells, gap);
      label.Spot = {std::clamp(corner.Column, 0, std::max(paper.Width - columns, 0)),
                    std::clamp(corner.Row, 0, std::max(paper.Height - rows, 0))};
      label.OverDrawing = true;
    }
    room.Take(label.Spot, cells);
  }
  return labels;
}
