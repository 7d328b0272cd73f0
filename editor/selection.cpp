#include "editor/selection.h"

#include <algorithm>

TDotBlock CopyBlock(const TDotMatrix& matrix, TDotRect rect) {
  TDotBlock block{rect.Width, rect.Height, {}};
  block.Dots.reserve(static_cast<std::size_t>(rect.Width) * rect.Height);
  for (int row = 0; row < rect.Height; ++row) {
    for (int column = 0; column < rect.Width; ++column) block.Dots.push_back(matrix[rect.Row + row][rect.Column + column]);
  }
  return block;
}

namespace {

// A block width x height whose dot (column, row) is source's dot at from(column, row).
template <class From>
TDotBlock Rearranged(const TDotBlock& source, int width, int height, From&& from) {
  TDotBlock block{width, height, {}};
  block.Dots.reserve(source.Dots.size());
  for (int row = 0; row < height; ++row) {
    for (int column = 0; column < width; ++column) {
      const TDotPlace at = from(column, row);
      block.Dots.push_back(source.At(at.Column, at.Row));
    }
  }
  return block;
}

}  // namespace

TDotBlock FlippedLeftRight(const TDotBlock& block) {
  return Rearranged(block, block.Width, block.Height,
                    [&](int column, int row) { return TDotPlace{block.Width - 1 - column, row}; });
}

TDotBlock FlippedTopBottom(const TDotBlock& block) {
  return Rearranged(block, block.Width, block.Height,
                    [&](int column, int row) { return TDotPlace{column, block.Height - 1 - row}; });
}

TDotBlock TurnedClockwise(const TDotBlock& block) {
  // The new top row is the old left column read from the bottom up.
  return Rearranged(block, block.Height, block.Width,
                    [&](int column, int row) { return TDotPlace{row, block.Height - 1 - column}; });
}

void TSelection::Mark(TDotPlace corner, TDotPlace opposite, PaperSize paper) {
  rect_ = ClipToPaper(RectBetween(corner, opposite), paper);
  state_ = rect_.Empty() ? TState::None : TState::Marked;
}

void TSelection::Paste(const TDotBlock& block, TDotPlace topLeft) {
  if (block.Empty()) return;
  block_ = block;
  rect_ = {topLeft.Column, topLeft.Row, block.Width, block.Height};
  origin_ = {};
  state_ = TState::Floating;
}

void TSelection::Lift(const TDotMatrix& matrix) {
  if (state_ != TState::Marked) return;
  block_ = CopyBlock(matrix, rect_);
  origin_ = rect_;
  state_ = TState::Floating;
}

namespace {

// Where a part of this length that starts at start goes along a side of the
// paper of this size: with whole, wholly on the paper when it fits and else
// over all of it; otherwise with at least one dot on it.
int KeptOnPaper(int start, int length, int size, bool whole) {
  if (whole) return std::clamp(start, std::min(0, size - length), std::max(0, size - length));
  return std::clamp(start, 1 - length, size - 1);
}

}  // namespace

void TSelection::Move(const TDotMatrix& matrix, int columns, int rows, PaperSize paper) {
  if (state_ == TState::None) return;
  Lift(matrix);
  rect_.Column = KeptOnPaper(rect_.Column + columns, rect_.Width, paper.Width, false);
  rect_.Row = KeptOnPaper(rect_.Row + rows, rect_.Height, paper.Height, false);
}

void TSelection::Reshape(const TDotMatrix& matrix, TDotBlock (*change)(const TDotBlock&)) {
  if (state_ == TState::None) return;
  Lift(matrix);
  block_ = change(block_);
  rect_.Width = block_.Width;
  rect_.Height = block_.Height;
}

void TSelection::FlipLeftRight(const TDotMatrix& matrix) { Reshape(matrix, FlippedLeftRight); }
void TSelection::FlipTopBottom(const TDotMatrix& matrix) { Reshape(matrix, FlippedTopBottom); }
void TSelection::TurnClockwise(const TDotMatrix& matrix, PaperSize paper) {
  if (state_ == TState::None) return;
  const TDotRect before = rect_;
  Reshape(matrix, TurnedClockwise);
  const auto within = [](int start, int length, int size) { return start >= 0 && start + length <= size; };
  rect_.Column = KeptOnPaper(rect_.Column, rect_.Width, paper.Width, within(before.Column, before.Width, paper.Width));
  rect_.Row = KeptOnPaper(rect_.Row, rect_.Height, paper.Height, within(before.Row, before.Height, paper.Height));
}

TDotBlock TSelection::Dots(const TDotMatrix& matrix) const {
  switch (state_) {
    case TState::None:
      return {};
    case TState::Marked:
      return CopyBlock(matrix, rect_);
    case TState::Floating:
      return block_;
  }
  return {};
}

std::uint8_t TSelection::Shown(const TDotMatrix& matrix, TDotPlace dot) const {
  if (state_ == TState::Floating) {
    if (rect_.Contains(dot)) return block_.At(dot.Column - rect_.Column, dot.Row - rect_.Row);
    if (origin_.Contains(dot)) return 0;
  }
  return matrix[dot.Row][dot.Column];
}

namespace {

// Sets every dot of rect on the paper to value(column, row); true when one changed.
template <class Value>
bool PutRect(TDotMatrix& matrix, PaperSize paper, TDotRect rect, Value&& value) {
  const TDotRect on = ClipToPaper(rect, paper);
  bool changed = false;
  for (int row = on.Row; row < on.Row + on.Height; ++row) {
    for (int column = on.Column; column < on.Column + on.Width; ++column) {
      const std::uint8_t dot = value(column, row);
      changed |= matrix[row][column] != dot;
      matrix[row][column] = dot;
    }
  }
  return changed;
}

}  // namespace

bool TSelection::Place(TDotMatrix& matrix, PaperSize paper) {
  if (state_ != TState::Floating) return false;
  state_ = TState::None;
  // Lowering the old place and writing the part can give back the same dots
  // (a part put down where it was, a symmetric part flipped).
  const TDotMatrix before = matrix;
  PutRect(matrix, paper, origin_, [](int, int) { return std::uint8_t{0}; });
  PutRect(matrix, paper, rect_, [&](int column, int row) { return block_.At(column - rect_.Column, row - rect_.Row); });
  return matrix != before;
}

void TSelection::PutBack() {
  if (state_ == TState::Floating && !origin_.Empty()) {
    rect_ = origin_;
    state_ = TState::Marked;
  } else {
    state_ = TState::None;
  }
}

bool TSelection::Delete(TDotMatrix& matrix, PaperSize paper) {
  const TDotRect lowered = state_ == TState::Marked ? rect_ : Origin();
  state_ = TState::None;
  return PutRect(matrix, paper, lowered, [](int, int) { return std::uint8_t{0}; });
}
