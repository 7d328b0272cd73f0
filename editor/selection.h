// The selection tool: a rectangle of dots marked on the paper, which can be
// lifted and moved, flipped and turned, copied, cut, pasted and deleted.
// A lifted or pasted part floats: the view shows it over the matrix (its old
// place empty), while the matrix keeps its dots until the part is put down,
// so that putting it back where it came from is exact and the whole move is
// one change of the matrix.
#pragma once

#include <cstdint>
#include <vector>

#include "document/dot_matrix.h"
#include "editor/dot_place.h"

// A rectangle of dots apart from the matrix: a floating part, or the
// clipboard's dots, which outlive the editor (the clipboard belongs to the
// whole run, so a part copied in one file can be pasted in the next).
struct TDotBlock {
  int Width = 0, Height = 0;
  std::vector<std::uint8_t> Dots;  // row after row, 1 raised, 0 lowered
  bool operator==(const TDotBlock&) const = default;
  bool Empty() const { return Width <= 0 || Height <= 0; }
  std::uint8_t At(int column, int row) const { return Dots[static_cast<std::size_t>(row) * Width + column]; }
};

// The dots of rect (which lies on the paper).
TDotBlock CopyBlock(const TDotMatrix& matrix, TDotRect rect);
TDotBlock FlippedLeftRight(const TDotBlock& block);
TDotBlock FlippedTopBottom(const TDotBlock& block);
// Turned 90 degrees clockwise: a block w wide and h high becomes h wide and
// w high, its top-left dot at the top right.
TDotBlock TurnedClockwise(const TDotBlock& block);

class TSelection {
 public:
  enum class TState : std::uint8_t {
    None,
    Marked,    // a rectangle of the matrix, its dots still there
    Floating,  // a part lifted from the matrix or pasted, not yet put down
  };
  TState State() const { return state_; }
  // Where the marked or floating part lies now (empty when there is none).
  TDotRect Rect() const { return state_ == TState::None ? TDotRect{} : rect_; }
  // The place a floating part was lifted from (empty for a paste).
  TDotRect Origin() const { return state_ == TState::Floating ? origin_ : TDotRect{}; }

  // Marks the rectangle between two dots, clipped to the paper; nothing is
  // marked when it misses the paper.
  void Mark(TDotPlace corner, TDotPlace opposite, PaperSize paper);
  // Floats block with its top-left dot at topLeft, lifted from nowhere.
  void Paste(const TDotBlock& block, TDotPlace topLeft);

  // Each of these lifts a marked part first. A part moves by whole dots and
  // keeps at least one dot on the paper. A turn keeps its top-left dot,
  // unless the turned part would then stick out of the paper where the part
  // lay wholly on it: it is moved up or left as far as it must to stay on
  // (or, longer than the paper, to cover it), so that no dot of it is lost
  // unseen when it is put down.
  void Move(const TDotMatrix& matrix, int columns, int rows, PaperSize paper);
  void FlipLeftRight(const TDotMatrix& matrix);
  void FlipTopBottom(const TDotMatrix& matrix);
  void TurnClockwise(const TDotMatrix& matrix, PaperSize paper);

  // The part's dots as they are shown: what copying takes.
  TDotBlock Dots(const TDotMatrix& matrix) const;
  // The dot the view shows at a place of the paper.
  std::uint8_t Shown(const TDotMatrix& matrix, TDotPlace dot) const;

  // Puts a floating part down: the place it came from is lowered, then its
  // dots replace those under it (the part off the paper is lost). The
  // selection ends; true when the matrix changed.
  bool Place(TDotMatrix& matrix, PaperSize paper);
  // Takes a floating part back where it came from (still marked there; a
  // pasted part is dropped), or forgets a marked one. The matrix is as it was.
  void PutBack();
  // Lowers the marked part's dots (a floating one is dropped and the place it
  // came from lowered); the selection ends. True when the matrix changed.
  bool Delete(TDotMatrix& matrix, PaperSize paper);
  // Forgets the selection without touching the matrix.
  void Clear() { state_ = TState::None; }

 private:
  void Lift(const TDotMatrix& matrix);
  // The floating part changed its shape in place.
  void Reshape(const TDotMatrix& matrix, TDotBlock (*change)(const TDotBlock&));

  TState state_ = TState::None;
  TDotRect rect_{};
  TDotRect origin_{};
  TDotBlock block_{};
};
