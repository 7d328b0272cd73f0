// A dot of the paper by column and row (counted from the top left, 0 first),
// and a rectangle of dots: where the editor's pointer, strokes, shapes and
// selection are. Places may lie off the paper (the pointer dragged past its
// edge); whoever writes into the matrix clips them.
#pragma once

#include <algorithm>
#include <cstdlib>

#include "document/paper_sizes.h"

struct TDotPlace {
  int Column = 0, Row = 0;
  bool operator==(const TDotPlace&) const = default;
};

inline bool OnPaper(TDotPlace dot, PaperSize paper) {
  return dot.Column >= 0 && dot.Column < paper.Width && dot.Row >= 0 && dot.Row < paper.Height;
}

struct TDotRect {
  int Column = 0, Row = 0, Width = 0, Height = 0;
  bool operator==(const TDotRect&) const = default;
  bool Empty() const { return Width <= 0 || Height <= 0; }
  bool Contains(TDotPlace dot) const {
    return dot.Column >= Column && dot.Row >= Row && dot.Column < Column + Width && dot.Row < Row + Height;
  }
};

// The rectangle with two opposite corners at these dots, both included.
inline TDotRect RectBetween(TDotPlace a, TDotPlace b) {
  return {std::min(a.Column, b.Column), std::min(a.Row, b.Row), std::abs(a.Column - b.Column) + 1,
          std::abs(a.Row - b.Row) + 1};
}

// The part of rect on the paper (empty when none is).
inline TDotRect ClipToPaper(TDotRect rect, PaperSize paper) {
  const int left = std::max(rect.Column, 0), top = std::max(rect.Row, 0);
  const int right = std::min(rect.Column + rect.Width, static_cast<int>(paper.Width));
  const int bottom = std::min(rect.Row + rect.Height, static_cast<int>(paper.Height));
  if (right <= left || bottom <= top) return {};
  return {left, top, right - left, bottom - top};
}
