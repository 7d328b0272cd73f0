// The points of a straight line on a grid: the pixels of a drawn line, and
// the dots between two positions of a stroke (a fast stroke reports its
// positions several dots apart, and a tactile line must not have gaps).
#pragma once

#include <cstdlib>

// Calls visit(x, y) for every point of the line from (x0, y0) to (x1, y1),
// both ends included, in order from the first, each point once.
// Bresenham's line: every step goes to one of the eight neighbours, and no
// point lies more than half a step off the true line.
template <class Visit>
void ForEachLinePoint(int x0, int y0, int x1, int y1, Visit&& visit) {
  const int dx = std::abs(x1 - x0), dy = -std::abs(y1 - y0);
  const int stepX = x0 < x1 ? 1 : -1, stepY = y0 < y1 ? 1 : -1;
  int error = dx + dy;
  for (int x = x0, y = y0;;) {
    visit(x, y);
    if (x == x1 && y == y1) return;
    const int twice = 2 * error;
    if (twice >= dy) {
      error += dy;
      x += stepX;
    }
    if (twice <= dx) {
      error += dx;
      y += stepY;
    }
  }
}
