#include "editor/shapes.h"

#include <array>
#include <cmath>
#include <cstdint>

#include "platform/straight_line.h"

TDotPath LinePath(TDotPlace from, TDotPlace to) {
  TDotPath path;
  ForEachLinePoint(from.Column, from.Row, to.Column, to.Row,
                   [&](int column, int row) { path.push_back({column, row}); });
  return path;
}

TDotPath RectanglePath(TDotPlace corner, TDotPlace opposite) {
  if (corner.Column == opposite.Column || corner.Row == opposite.Row) return LinePath(corner, opposite);
  const std::array<TDotPlace, 5> corners = {corner, TDotPlace{opposite.Column, corner.Row}, opposite,
                                       TDotPlace{corner.Column, opposite.Row}, corner};
  TDotPath path;
  for (std::size_t side = 0; side < 4; ++side) {
    ForEachLinePoint(corners[side].Column, corners[side].Row, corners[side + 1].Column, corners[side + 1].Row,
                     [&](int column, int row) { path.push_back({column, row}); });
    path.pop_back();  // a side's last dot is the first of the next (the last side's, the first corner)
  }
  return path;
}

namespace {

// A place measured from the ellipse's centre in half dots, so that the centre
// of a box with an even side (between two dots) is a whole number too: X to
// the right, Y upwards.
struct THalfDotPlace {
  std::int64_t X, Y;
};

// One quarter of the ellipse X^2/A^2 + Y^2/B^2 = 1 in half dots (A and B the
// box's width and height less one), from its top to its side, X growing and
// Y falling. Places of a dot have the parity of A across and of B down.
// Where the curve is flatter than the diagonal the walk steps a column at a
// time and takes the dot nearest the curve in it, where it is steeper a row
// at a time: the sign of the curve's equation at the midpoint between two
// candidates says which is nearer. Which part a column belongs to is decided
// on the true curve (its slope is 1 where X^2 (A^2 + B^2) = A^4), not at the
// dot reached, so that an ellipse of few rows or columns turns neither too
// early nor too late.
std::vector<THalfDotPlace> EllipseQuarter(std::int64_t a, std::int64_t b) {
  const std::int64_t a2 = a * a, b2 = b * b, sum = a2 + b2;
  // Negative inside the curve, positive outside.
  const auto outside = [&](std::int64_t x, std::int64_t y) { return b2 * x * x + a2 * y * y - a2 * b2; };
  const std::int64_t lowestY = b % 2;
  // The top: with an even number of columns the curve meets the box between
  // two dots, and the dot beside it is half a dot off.
  std::int64_t x = a % 2, y = b;
  std::vector<THalfDotPlace> quarter{{x, y}};
  while (x + 2 <= a && (x + 2) * (x + 2) * sum <= a2 * a2) {
    x += 2;
    if (y - 2 >= lowestY && outside(x, y - 1) > 0) y -= 2;
    quarter.push_back({x, y});
  }
  while (y - 2 >= lowestY) {
    y -= 2;
    if (x + 2 <= a && outside(x + 1, y) < 0) x += 2;
    quarter.push_back({x, y});
  }
  // The last row out to the side of the box: with an odd number of rows the
  // curve ends on it, with an even number between it and its mirror, and
  // each dot along it lies within half a dot of the curve.
  while (x + 2 <= a) {
    x += 2;
    quarter.push_back({x, y});
  }
  return quarter;
}

}  // namespace

TDotPath EllipsePath(TDotPlace corner, TDotPlace opposite) {
  const TDotRect box = RectBetween(corner, opposite);
  const int right = box.Column + box.Width - 1, bottom = box.Row + box.Height - 1;
  if (box.Width == 1) return LinePath({box.Column, box.Row}, {box.Column, bottom});
  if (box.Height == 1) return LinePath({box.Column, box.Row}, {right, box.Row});

  const std::vector<THalfDotPlace> quarter = EllipseQuarter(box.Width - 1, box.Height - 1);
  const std::int64_t centreX = box.Column + right, centreY = box.Row + bottom;  // in half dots
  TDotPath path;
  const auto put = [&](std::int64_t x, std::int64_t y) {
    path.push_back({static_cast<int>((centreX + x) / 2), static_cast<int>((centreY - y) / 2)});
  };
  // The quarters clockwise from the top: the mirrors leave out the places on
  // the axes that the quarter before them has already given.
  for (const THalfDotPlace& p : quarter) put(p.X, p.Y);
  for (auto p = quarter.rbegin(); p != quarter.rend(); ++p) {
    if (p->Y != 0) put(p->X, -p->Y);
  }
  for (const THalfDotPlace& p : quarter) {
    if (p.X != 0 && p.Y != 0) put(-p.X, -p.Y);
  }
  for (auto p = quarter.rbegin(); p != quarter.rend(); ++p) {
    if (p->X != 0) put(-p->X, p->Y);
  }
  return path;
}

namespace {

int SignOf(int value) { return value < 0 ? -1 : 1; }

}  // namespace

TDotPlace ConstrainLine(TDotPlace from, TDotPlace to) {
  const int dx = to.Column - from.Column, dy = to.Row - from.Row;
  const std::int64_t across = std::abs(dx), down = std::abs(dy);
  // Nearer the horizontal than 22.5 degrees: down < across x (sqrt 2 - 1),
  // that is (across + down)^2 < 2 across^2, in whole numbers.
  if ((across + down) * (across + down) < 2 * across * across) return {to.Column, from.Row};
  if ((across + down) * (across + down) < 2 * down * down) return {from.Column, to.Row};
  const int side = static_cast<int>(std::max(across, down));
  return {from.Column + SignOf(dx) * side, from.Row + SignOf(dy) * side};
}

TDotPlace ConstrainSquare(TDotPlace corner, TDotPlace to) {
  const int dx = to.Column - corner.Column, dy = to.Row - corner.Row;
  const int side = std::max(std::abs(dx), std::abs(dy));
  return {corner.Column + SignOf(dx) * side, corner.Row + SignOf(dy) * side};
}

TDotPlace ShapeEnd(TShape shape, TDotPlace from, TDotPlace to, bool constrained) {
  if (!constrained) return to;
  return shape == TShape::Line ? ConstrainLine(from, to) : ConstrainSquare(from, to);
}

TDotPath ShapePath(TShape shape, TDotPlace from, TDotPlace to, bool constrained) {
  const TDotPlace end = ShapeEnd(shape, from, to, constrained);
  switch (shape) {
    case TShape::Line:
      return LinePath(from, end);
    case TShape::Rectangle:
      return RectanglePath(from, end);
    case TShape::Ellipse:
      return EllipsePath(from, end);
  }
  return {};
}

namespace {

// Each style as a repeating pattern: the first On dots of every Period drawn.
struct TStylePattern {
  std::size_t Period, On;
};
constexpr std::array<TStylePattern, kLineStyles> StylePatterns = {{{1, 1}, {5, 3}, {2, 1}}};

}  // namespace

bool StyleDraws(TLineStyle style, std::size_t index) {
  const TStylePattern& pattern = StylePatterns[static_cast<std::size_t>(style)];
  return index % pattern.Period < pattern.On;
}

TDotPath StyledPath(const TDotPath& path, TLineStyle style) {
  TDotPath drawn;
  for (std::size_t i = 0; i < path.size(); ++i) {
    if (StyleDraws(style, i)) drawn.push_back(path[i]);
  }
  return drawn;
}

void PutDots(TDotMatrix& matrix, PaperSize paper, const TDotPath& path, std::uint8_t value) {
  for (const TDotPlace& dot : path) {
    if (OnPaper(dot, paper)) matrix[dot.Row][dot.Column] = value;
  }
}
