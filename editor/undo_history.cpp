/*
 * Keeps undo and redo as records of which dots flipped, with the reading settings before and
 * after. Commit compares the matrix with current_, the last known state, and stores the
 * difference; Undo and Redo pass a record between the two deques and flip its dots. Flipping is
 * its own inverse, so one record serves both directions. The matrix given to them must therefore
 * match current_, which means edits are committed before a step.
 */
#include "editor/undo_history.h"

#include <algorithm>

namespace {

constexpr std::size_t kMatrixDots = static_cast<std::size_t>(kMatrixRows) * kMatrixCols;
// Adding 7 rounds up, so a last, partly used byte is counted: 17 dots would need 24 / 8 = 3 bytes.
constexpr std::size_t kBitBytes = (kMatrixDots + 7) / 8;
// Dot places cost two bytes each: beyond this many, one bit per dot is smaller.
constexpr std::size_t kMostPlaces = kBitBytes / 2;
// What a kept change costs besides its dots: the record and its two blocks' bookkeeping.
constexpr std::size_t kChangeOverhead = 96;

static_assert(kMatrixDots <= 65536, "a dot's place must fit 16 bits");
static_assert(TUndoHistory::kBudgetBytes >=
                  TUndoHistory::kGuaranteedSteps * (kBitBytes + kChangeOverhead),
              "the budget must hold the promised number of the largest changes");

std::uint8_t& Dot(TDotMatrix& matrix, std::size_t place) { return matrix[place / kMatrixCols][place % kMatrixCols]; }

// Calls turned(place) for every dot that differs between a and b, in order.
template <class Turned>
void ForEachDifference(const TDotMatrix& a, const TDotMatrix& b, Turned&& turned) {
  for (int row = 0; row < kMatrixRows; ++row) {
    for (int column = 0; column < kMatrixCols; ++column) {
      if (a[row][column] != b[row][column]) turned(static_cast<std::size_t>(row) * kMatrixCols + column);
    }
  }
}

}  // namespace

std::size_t TUndoHistory::TChange::Bytes() const {
  // Capacity is counted rather than size, since it is the allocated memory that the budget limits.
  return kChangeOverhead + Dots.capacity() * sizeof(std::uint16_t) + Bits.capacity();
}

void TUndoHistory::Reset(const TDotMatrix& matrix, TReadSettings settings) {
  current_ = matrix;
  settings_ = settings;
  undo_.clear();
  redo_.clear();
  bytes_ = 0;
  baseId_ = nextId_++;
}

bool TUndoHistory::Commit(const TDotMatrix& matrix, TReadSettings settings) {
  TChange change;
  std::size_t flipped = 0;
  // Counting first decides between the two forms and lets the list of places be reserved at its
  // exact length.
  ForEachDifference(matrix, current_, [&](std::size_t) { ++flipped; });
  // A change of settings alone is still recorded, with no dots in it.
  if (flipped == 0 && settings == settings_) return false;

  if (flipped <= kMostPlaces) {
    change.Dots.reserve(flipped);
    ForEachDifference(matrix, current_, [&](std::size_t place) { change.Dots.push_back(static_cast<std::uint16_t>(place)); });
  } else {
    change.Bits.assign(kBitBytes, 0);
    ForEachDifference(matrix, current_, [&](std::size_t place) {
      // Place 19 sets bit 3 of byte 2; Apply reads the bits in the same order.
      change.Bits[place / 8] |= static_cast<std::uint8_t>(1 << place % 8);
    });
  }
  // The old settings must be taken before settings_ is overwritten below, as the differences were
  // before current_ is.
  change.Before = settings_;
  change.After = settings;
  change.Id = nextId_++;
  current_ = matrix;
  settings_ = settings;

  for (const TChange& gone : redo_) bytes_ -= gone.Bytes();
  redo_.clear();
  // Counted before the move, which would leave the record's vectors empty.
  bytes_ += change.Bytes();
  undo_.push_back(std::move(change));
  // The newest change always stays, however large.
  while (bytes_ > kBudgetBytes && undo_.size() > 1) {
    bytes_ -= undo_.front().Bytes();
    // With the oldest change dropped, undo can go back no further than the state that change
    // produced, so its Id becomes the base.
    baseId_ = undo_.front().Id;
    undo_.pop_front();
  }
  return true;
}

TUndoStep TUndoHistory::Apply(const TChange& change, TDotMatrix& matrix) {
  TUndoStep step;
  step.Done = true;
  // Empty Bits means the list form, also for a change of settings alone, where the loop has
  // nothing to flip.
  if (change.Bits.empty()) {
    for (const std::uint16_t place : change.Dots) {
      Dot(matrix, place) ^= 1;
      // current_ is flipped along with the caller's matrix; otherwise the next Commit would record
      // the step itself as a new change.
      Dot(current_, place) ^= 1;
    }
    step.Dots = change.Dots;
  } else {
    for (std::size_t place = 0; place < kMatrixDots; ++place) {
      if (change.Bits[place / 8] >> place % 8 & 1) {
        Dot(matrix, place) ^= 1;
        Dot(current_, place) ^= 1;
      }
    }
    step.ManyDots = true;
  }
  return step;
}

TUndoStep TUndoHistory::Move(std::deque<TChange>& from, std::deque<TChange>& to, bool undoing, TDotMatrix& matrix,
                               TReadSettings& settings) {
  if (from.empty()) return {};
  // The record only changes sides, so bytes_ stays as it is and covers both deques.
  to.push_back(std::move(from.back()));
  from.pop_back();
  const TChange& change = to.back();
  settings = settings_ = undoing ? change.Before : change.After;
  return Apply(change, matrix);
}

TUndoStep TUndoHistory::Undo(TDotMatrix& matrix, TReadSettings& settings) {
  return Move(undo_, redo_, true, matrix, settings);
}

TUndoStep TUndoHistory::Redo(TDotMatrix& matrix, TReadSettings& settings) {
  return Move(redo_, undo_, false, matrix, settings);
}
