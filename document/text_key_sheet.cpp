#include "document/text_key_sheet.h"

#include <algorithm>

namespace {

// The first row below every raised dot of the paper, one braille line of
// room (g rows) below them; 0 on an empty paper.
int FirstFreeRow(const TDotMatrix& matrix, PaperSize paper, int gap) {
  for (int row = paper.Height - 1; row >= 0; --row)
    if (std::any_of(matrix[row].begin(), matrix[row].begin() + paper.Width, [](std::uint8_t d) { return d & 1; }))
      return row + 1 + gap;
  return 0;
}

}  // namespace

std::vector<std::string> DrawTextKey(TDotMatrix& matrix, PaperSize paper, int gap,
                                     const std::vector<TTextKeyLine>& lines) {
  std::vector<std::string> refused;
  const int cellsAcross = paper.Width >= gap + 1 ? (paper.Width - gap - 1) / (3 * gap) + 1 : 0;
  const int pitch = 3 * gap + 1;  // a cell's 2g + 1 rows and g empty ones
  int row = FirstFreeRow(matrix, paper, gap);
  for (const TTextKeyLine& line : lines) {
    const int indent = static_cast<int>(line.Marker.size()) + 1;
    std::vector<std::vector<TBrailleCell>> rows{line.Marker};
    rows[0].push_back(0);
    // The text's cells, as many as fit a row, then on under its first cell.
    std::size_t next = 0;
    while (next < line.Text.size()) {
      std::vector<TBrailleCell>& cells = rows.back();
      const std::size_t room = cells.size() < static_cast<std::size_t>(cellsAcross) ? cellsAcross - cells.size() : 0;
      if (room == 0 && cells.size() == static_cast<std::size_t>(indent)) break;  // not even one cell
      const std::size_t take = std::min(room, line.Text.size() - next);
      cells.insert(cells.end(), line.Text.begin() + static_cast<long>(next), line.Text.begin() + static_cast<long>(next + take));
      next += take;
      if (next < line.Text.size()) rows.emplace_back(static_cast<std::size_t>(indent), TBrailleCell{0});
    }
    if (next < line.Text.size() || row + static_cast<int>(rows.size()) * pitch - gap > paper.Height) {
      refused.push_back("Key: no room on the paper for \"" + line.Plain + "\".");
      continue;
    }
    for (const std::vector<TBrailleCell>& cells : rows) {
      PlaceLabel(matrix, paper, gap, {0, row, cells});
      row += pitch;
    }
  }
  return refused;
}
