/*
 * Cuts a drawing into display-sized pages by laying a grid over the extent of its raised dots and
 * sliding it to where the fewest pages are blank. DisplayPages gives only positions on the paper;
 * PageDots then copies the dots of one position, with the same paper and display size. Only bit 0
 * of a matrix entry counts as a raised dot. A size from ParseDisplaySize meets what both need:
 * sides above zero and no larger than the matrix.
 */
#include "app/proof/display_pages.h"

#include <algorithm>
#include <charconv>
#include <cstdlib>

namespace {

std::optional<int> WholeNumber(std::string_view text) {
  int value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  // The whole text must be used up, so "60a" fails, as does a number too large for int. A minus
  // sign passes here, and ParseDisplaySize refuses it by its least sizes.
  if (error != std::errc() || end != text.data() + text.size() || text.empty()) return std::nullopt;
  return value;
}

// Raised dots of every rectangle from the paper's top-left corner, for the
// count of any rectangle in four look-ups.
class TRaisedSums {
 public:
  // The table has one more row and column than the paper, all zero, so the first dots need no
  // special case. The entry at (x, y) counts the raised dots in columns below x and rows below y.
  TRaisedSums(const TDotMatrix& matrix, PaperSize paper)
      : width_(paper.Width), height_(paper.Height), sums_((width_ + 1) * (height_ + 1), 0) {
    for (int row = 0; row < height_; ++row) {
      for (int column = 0; column < width_; ++column) {
        // The sums to the left and above both hold the part they share, so it is taken off once.
        // For 2 x 2 raised dots the last entry is 1 + 2 + 2 - 1 = 4.
        At(column + 1, row + 1) = (matrix[row][column] & 1) + At(column, row + 1) + At(column + 1, row) - At(column, row);
      }
    }
  }
  // Raised dots in the rectangle, the part of it off the paper counting none.
  int Count(int left, int top, int width, int height) const {
    // Left -10 and width 60 on a paper 40 wide become 0 and 40. A rectangle wholly off the paper
    // shrinks to no width or height, and the four terms cancel to 0.
    const int x0 = std::clamp(left, 0, width_), x1 = std::clamp(left + width, 0, width_);
    const int y0 = std::clamp(top, 0, height_), y1 = std::clamp(top + height, 0, height_);
    return Get(x1, y1) - Get(x0, y1) - Get(x1, y0) + Get(x0, y0);
  }

 private:
  int& At(int x, int y) { return sums_[y * (width_ + 1) + x]; }
  int Get(int x, int y) const { return sums_[y * (width_ + 1) + x]; }
  // Declared before sums_, because members are initialised in this order and the table's size is
  // computed from these two.
  int width_, height_;
  std::vector<int> sums_;
};

}  // namespace

std::optional<TDisplaySize> ParseDisplaySize(std::string_view text) {
  // The split is at the first small x; a second one, as in "60x40x2", stays in the height and
  // fails there.
  const std::size_t cross = text.find('x');
  if (cross == std::string_view::npos) return std::nullopt;
  const std::optional<int> width = WholeNumber(text.substr(0, cross));
  const std::optional<int> height = WholeNumber(text.substr(cross + 1));
  if (!width || !height || *width < 2 || *height < 4 || *width % 2 != 0 || *height % 4 != 0) return std::nullopt;
  if (*width > kMaxPaperWidth || *height > kMaxPaperHeight) return std::nullopt;
  return TDisplaySize{*width, *height};
}

std::vector<TDisplayPage> DisplayPages(const TDotMatrix& matrix, PaperSize paper, TDisplaySize display) {
  // The bounds start inside out, so the first raised dot sets all four; right stays -1 when there
  // is none.
  int left = paper.Width, right = -1, top = paper.Height, bottom = -1;
  for (int row = 0; row < paper.Height; ++row) {
    for (int column = 0; column < paper.Width; ++column) {
      if (!(matrix[row][column] & 1)) continue;
      left = std::min(left, column);
      right = std::max(right, column);
      top = std::min(top, row);
      bottom = std::max(bottom, row);
    }
  }
  if (right < 0) return {TDisplayPage{0, 0}};
  const int spanX = right - left + 1, spanY = bottom - top + 1;
  // Rounded up: a span of 61 on a display 60 wide takes (61 + 59) / 60 = 2 pages and leaves 120 -
  // 61 = 59 columns of room.
  const int across = (spanX + display.Width - 1) / display.Width;
  const int down = (spanY + display.Height - 1) / display.Height;
  const int roomX = across * display.Width - spanX, roomY = down * display.Height - spanY;
  const TRaisedSums sums(matrix, paper);
  const auto emptyPages = [&](int shiftX, int shiftY) {
    int empty = 0;
    for (int y = 0; y < down; ++y) {
      for (int x = 0; x < across; ++x) {
        // A shift moves the grid left and up. Up to roomX and roomY its far edges still reach the
        // last raised column and row, so no shift loses a dot.
        const int pageLeft = left - shiftX + x * display.Width, pageTop = top - shiftY + y * display.Height;
        empty += sums.Count(pageLeft, pageTop, display.Width, display.Height) == 0;
      }
    }
    return empty;
  };
  // Every shift of the grid within the room left over, the one with the
  // fewest empty pages taken, and of those the one nearest the centre.
  int bestX = 0, bestY = 0, bestEmpty = across * down + 1, bestOff = 0;
  for (int shiftY = 0; shiftY <= roomY; ++shiftY) {
    for (int shiftX = 0; shiftX <= roomX; ++shiftX) {
      const int empty = emptyPages(shiftX, shiftY);
      // Twice the distance from the centre, to stay in whole numbers. With a room of 59, shifts 29
      // and 30 both give 1, and the strict comparison keeps the earlier, 29.
      const int off = std::abs(2 * shiftX - roomX) + std::abs(2 * shiftY - roomY);
      if (empty < bestEmpty || (empty == bestEmpty && off < bestOff)) {
        bestEmpty = empty;
        bestOff = off;
        bestX = shiftX;
        bestY = shiftY;
      }
    }
  }
  std::vector<TDisplayPage> pages;
  for (int y = 0; y < down; ++y) {
    for (int x = 0; x < across; ++x) {
      const TDisplayPage page{left - bestX + x * display.Width, top - bestY + y * display.Height};
      if (sums.Count(page.Left, page.Top, display.Width, display.Height) > 0) pages.push_back(page);
    }
  }
  return pages;
}

TDotMatrix PageDots(const TDotMatrix& matrix, PaperSize paper, TDisplayPage page, TDisplaySize display) {
  // All dots start flat, so the rows and columns skipped below as off the paper stay so.
  TDotMatrix dots{};
  for (int row = 0; row < display.Height; ++row) {
    const int paperRow = page.Top + row;
    if (paperRow < 0 || paperRow >= paper.Height) continue;
    for (int column = 0; column < display.Width; ++column) {
      const int paperColumn = page.Left + column;
      if (paperColumn >= 0 && paperColumn < paper.Width) dots[row][column] = matrix[paperRow][paperColumn] & 1;
    }
  }
  return dots;
}
