/*
 * Picks the class that dominates the border as background, then marks region boundaries by
 * comparing each dot's rank with those of its four side neighbours.
 */
#include "image/outline.h"

int BackgroundClass(const TColourClasses& classes, const std::vector<std::uint64_t>& borderPixels) {
  std::vector<std::uint64_t> pixels(classes.Classes.size());
  for (std::size_t key = 0; key < borderPixels.size(); ++key) pixels[classes.ClassOfKey[key]] += borderPixels[key];
  int best = 0;
  for (std::size_t c = 1; c < pixels.size(); ++c)
    if (pixels[c] >= pixels[best]) best = static_cast<int>(c);
  return best;
}

void OutlineClasses(const TClassMatrix& classes, int width, int height, int background, TDotMatrix& matrix) {
  // The place of a class in the order: its number, the background after
  // every class.
  auto rank = [background](int c) { return c == kNoClass || c == background ? kNoClass + 1 : c; };
  auto at = [&](int column, int row) {
    return column < 0 || row < 0 || column >= width || row >= height ? kNoClass : classes[row][column];
  };
  for (int row = 0; row < height; ++row)
    for (int column = 0; column < width; ++column) {
      const int own = rank(at(column, row));
      bool raised = false;
      // Where classes 0 and 2 meet, only the 0 dot is raised; a region touching the paper's edge
      // is raised there too.
      if (own <= kNoClass)
        for (auto [dc, dr] : {std::pair{1, 0}, {-1, 0}, {0, 1}, {0, -1}})
          if (rank(at(column + dc, row + dr)) > own) raised = true;
      matrix[row][column] = raised ? 1 : 0;
    }
}
