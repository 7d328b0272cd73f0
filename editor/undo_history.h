// The editor's changes of the dot matrix, kept for undo and redo. A change is
// stored as the dots it turned over (a dot holds only 0 or 1, so turning the
// same dots over again undoes it and once more redoes it), together with the
// reading settings before and after it, which a reread changes. A change of
// few dots keeps their places, a larger one one bit per dot of the matrix;
// the oldest changes are dropped once the history would outgrow its budget.
#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <span>
#include <vector>

#include "document/dot_matrix.h"
#include "editor/read_settings.h"

// What one undo or redo did, for redrawing.
struct TUndoStep {
  bool Done = false;             // false: nothing to undo or redo
  bool ManyDots = false;         // the change was stored dot by dot no longer: redraw it all
  std::span<const std::uint16_t> Dots;  // else the dots turned over, as row x kMatrixCols + column
};

class TUndoHistory {
 public:
  // The history's memory: enough for kGuaranteedSteps changes of every dot
  // at once, and for thousands of strokes.
  static constexpr std::size_t kBudgetBytes = 2u << 20;
  static constexpr std::size_t kGuaranteedSteps = 200;

  // Forgets every change; the matrix and settings as they are now are where
  // undoing stops.
  void Reset(const TDotMatrix& matrix, TReadSettings settings);
  // Takes what changed since the last Commit, Reset, Undo or Redo as one
  // change; false when nothing did. A new change forgets what could be redone.
  bool Commit(const TDotMatrix& matrix, TReadSettings settings);
  TUndoStep Undo(TDotMatrix& matrix, TReadSettings& settings);
  TUndoStep Redo(TDotMatrix& matrix, TReadSettings& settings);

  // Names the state the matrix is in: the same number whenever undo and redo
  // come back to the same change, a different one after any other change.
  std::uint64_t StateId() const { return undo_.empty() ? baseId_ : undo_.back().Id; }
  std::size_t UndoSteps() const { return undo_.size(); }
  std::size_t RedoSteps() const { return redo_.size(); }
  // Memory the changes take, counted as the budget counts it.
  std::size_t Bytes() const { return bytes_; }

 private:
  struct TChange {
    std::vector<std::uint16_t> Dots;  // the dots turned over, when few
    std::vector<std::uint8_t> Bits;   // else one bit per dot of the matrix
    TReadSettings Before, After;
    std::uint64_t Id = 0;
    std::size_t Bytes() const;
  };
  // Turns the change's dots over in matrix and in the copy kept here.
  TUndoStep Apply(const TChange& change, TDotMatrix& matrix);
  // Takes the newest change of from over to to, undoing or redoing it.
  TUndoStep Move(std::deque<TChange>& from, std::deque<TChange>& to, bool undoing, TDotMatrix& matrix,
                 TReadSettings& settings);

  TDotMatrix current_{};  // the matrix as the last change left it
  TReadSettings settings_{};
  std::deque<TChange> undo_;
  std::deque<TChange> redo_;
  std::size_t bytes_ = 0;
  std::uint64_t nextId_ = 1;
  std::uint64_t baseId_ = 0;  // the state below the oldest change kept
};
