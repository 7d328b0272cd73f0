// The shapes of the drawing tools on the dot grid: a line, a rectangle and an
// ellipse between the dot where the button went down and the dot under the
// pointer, as the path of dots a pen would emboss, in order from the first.
// The order matters for the dashed and dotted styles, which are counted along
// the path from its first dot.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "document/dot_matrix.h"
#include "editor/dot_place.h"

using TDotPath = std::vector<TDotPlace>;

enum class TShape : std::uint8_t { Line, Rectangle, Ellipse };

enum class TLineStyle : std::uint8_t { Solid, Dashed, Dotted };
inline constexpr int kLineStyles = 3;

// The straight line from one dot to the other, both ends included: the same
// line a stroke of the pencil draws between two sampled positions.
TDotPath LinePath(TDotPlace from, TDotPlace to);
// The four sides of the rectangle with these opposite corners, from the
// first corner along its row, then down or up the far column, and so round;
// a rectangle one dot high or wide is its line.
TDotPath RectanglePath(TDotPlace corner, TDotPlace opposite);
// The ellipse inscribed in the rectangle with these opposite corners, through
// the middles of its four sides, by the integer midpoint method: one quarter
// is stepped and mirrored into the other three, every dot once, each dot
// next to the one before it or diagonally so, and none more than half a dot
// from the true curve. The path starts at the top and runs clockwise.
TDotPath EllipsePath(TDotPlace corner, TDotPlace opposite);

// The end a held Shift gives: the nearest horizontal, vertical or diagonal
// line from `from`, and for rectangles and ellipses the square (so a circle)
// whose far corner lies towards `to` with the longer of the two sides.
TDotPlace ConstrainLine(TDotPlace from, TDotPlace to);
TDotPlace ConstrainSquare(TDotPlace corner, TDotPlace to);

// Where a shape dragged from `from` to the pointer's dot `to` ends: there,
// or with Shift held the constrained end. The shape lies in the rectangle
// between `from` and this end.
TDotPlace ShapeEnd(TShape shape, TDotPlace from, TDotPlace to, bool constrained);
// A shape's path between the two dots, Shift constraint applied when asked.
TDotPath ShapePath(TShape shape, TDotPlace from, TDotPlace to, bool constrained);

// Whether the style draws the dot at this place of a path (0 the first):
// dashed three on and two off, dotted one on and one off.
bool StyleDraws(TLineStyle style, std::size_t index);
// The dots of the path that the style draws, in order.
TDotPath StyledPath(const TDotPath& path, TLineStyle style);

// Sets every dot of path that lies on the paper to value (1 raised, 0
// lowered); dots off the paper are left out.
void PutDots(TDotMatrix& matrix, PaperSize paper, const TDotPath& path, std::uint8_t value);
