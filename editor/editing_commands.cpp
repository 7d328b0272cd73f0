#include <cstring>

#include "devices/devices.h"
#include "document/braille_label.h"
#include "editor/editor.h"
#include "platform/straight_line.h"

namespace {

// A typed letter's cell is placed by its dot 3, the bottom-left place: the
// cell's places (document/braille_label.h) lie this many steps of the gap
// below its dot 1.
constexpr int kDot3Steps = 2;

// The cursor's step for each direction, in the order of TDirection.
struct TCursorStep {
  int Columns, Rows;
};
constexpr TCursorStep CursorSteps[4] = {{0, -1}, {0, 1}, {-1, 0}, {1, 0}};

// One step along one side of the paper (of size places); false at its edge,
// where the cursor stays.
bool StepWithin(std::uint16_t& place, int step, int size) {
  if (step == 0) return true;
  if (step < 0 ? place == 0 : place + 1 >= size) return false;
  place = static_cast<std::uint16_t>(place + step);
  return true;
}

TTool OtherTool(TTool tool) { return tool == TTool::Pencil ? TTool::Eraser : TTool::Pencil; }

}  // namespace

void TEditor::SetDot(std::int16_t column, std::int16_t row) {
  dots_[row][column] = ToolValue();
  devices_.Mouse.HidePointer();
  DrawDot(column, row);
  devices_.Mouse.ShowPointer();
}

void TEditor::ExtendStroke(TDotPlace dot) {
  if (state_.StrokeJoins) {
    // The display reports sampled positions: every dot between the last one and
    // this one is set, each once (the last one was set already).
    const TDotPlace from = state_.Stroke;
    ForEachLinePoint(from.Column, from.Row, dot.Column, dot.Row, [&](int column, int row) {
      const TDotPlace on{static_cast<std::int16_t>(column), static_cast<std::int16_t>(row)};
      if ((column != from.Column || row != from.Row) && OnPaper(on, setup_.Paper)) SetDot(on.Column, on.Row);
    });
  } else if (OnPaper(dot, setup_.Paper)) {
    SetDot(dot.Column, dot.Row);
  }
  state_.StrokeJoins = true;
  state_.Stroke = dot;
}

void TEditor::TakePointerAsCursor() {
  const TDotPlace dot = PointerDot();
  if (!OnPaper(dot, setup_.Paper)) return;
  state_.CursorColumn = static_cast<std::uint16_t>(dot.Column);
  state_.CursorRow = static_cast<std::uint16_t>(dot.Row);
}

void TEditor::PointerToCursor() {
  const TScreenPoint centre =
      view_.DotCentre(static_cast<std::int16_t>(state_.CursorColumn), static_cast<std::int16_t>(state_.CursorRow));
  devices_.Mouse.MovePointer(centre.X, centre.Y);
}

void TEditor::MoveCursor(TDirection direction) {
  TakePointerAsCursor();
  const TCursorStep step = CursorSteps[static_cast<int>(direction)];
  if (!StepWithin(state_.CursorColumn, step.Columns, setup_.Paper.Width) ||
      !StepWithin(state_.CursorRow, step.Rows, setup_.Paper.Height)) {
    return;
  }
  PointerToCursor();
  if (state_.CursorDraws) {
    SetDot(static_cast<std::int16_t>(state_.CursorColumn), static_cast<std::int16_t>(state_.CursorRow));
  }
}

void TEditor::Reread(TReadSettings settings) {
  // Only a picture can be read again; a braille graphic file has none.
  const std::optional<TDotMatrix> dots = host_.Reread(settings);
  if (!dots) return;
  dots_ = *dots;
  state_.Reading = settings;
  DrawMatrix();
}

void TEditor::ChangeDotColour() {
  // All fifteen colours but black, in turn.
  state_.DotColour = static_cast<std::uint8_t>((state_.DotColour + 1) % 16);
  if (state_.DotColour == 0) state_.DotColour = 1;
  DrawMatrix();
}

void TEditor::InvertPicture() {
  devices_.Mouse.HidePointer();
  const int width = setup_.Paper.Width, height = setup_.Paper.Height;
  for (int row = 0; row < height; ++row) {
    for (int column = 0; column < width; ++column) dots_[row][column] = static_cast<std::uint8_t>((dots_[row][column] + 1) % 2);
  }
  DrawMatrix();
  devices_.Mouse.ShowPointer();
}

void TEditor::ShiftPicture(TDirection direction) {
  const int width = setup_.Paper.Width, height = setup_.Paper.Height;
  // The freed line gets what the tool does not write.
  const std::uint8_t fill = state_.Tool == TTool::Pencil ? 0 : 1;
  TDotMatrix& m = dots_;
  // Copying starts on the side the picture moves towards, so that every
  // value is read before it is overwritten.
  switch (direction) {
    case TDirection::Up:
      for (int row = 0; row < height - 1; ++row) std::memcpy(m[row].data(), m[row + 1].data(), width);
      std::memset(m[height - 1].data(), fill, width);
      break;
    case TDirection::Down:
      for (int row = height - 1; row > 0; --row) std::memcpy(m[row].data(), m[row - 1].data(), width);
      std::memset(m[0].data(), fill, width);
      break;
    case TDirection::Left:
      for (int row = 0; row < height; ++row) {
        for (int column = 0; column < width - 1; ++column) m[row][column] = m[row][column + 1];
        m[row][width - 1] = fill;
      }
      break;
    case TDirection::Right:
      for (int row = 0; row < height; ++row) {
        for (int column = width - 1; column > 0; --column) m[row][column] = m[row][column - 1];
        m[row][0] = fill;
      }
      break;
  }
  DrawMatrix();
}

void TEditor::EnterBrailleCell(std::uint8_t c) {
  TakePointerAsCursor();
  const int g = view_.CellDotGap;
  const int column = state_.CursorColumn, row = state_.CursorRow;
  const int width = setup_.Paper.Width, height = setup_.Paper.Height;
  if (column + g >= width || row < 2 * g || row >= height) return;
  const std::uint8_t pattern = letters_[c];
  for (int bit = 0; bit < 6; ++bit) {
    if (!(pattern & (1 << bit))) continue;
    SetDot(static_cast<std::int16_t>(column + kBrailleDotPlaces[bit].ColumnSteps * g),
           static_cast<std::int16_t>(row + (kBrailleDotPlaces[bit].RowSteps - kDot3Steps) * g));
  }
  // Near the right edge the cursor stays, and the next letter goes into the same cell.
  if (column + 3 * g < width) {
    state_.CursorColumn = static_cast<std::uint16_t>(column + 3 * g);
    PointerToCursor();
  }
}

void TEditor::ErasePreviousCell() {
  TakePointerAsCursor();
  const int g = view_.CellDotGap;
  if (state_.CursorColumn < 3 * g || state_.CursorColumn >= setup_.Paper.Width || state_.CursorRow < 2 * g ||
      state_.CursorRow >= setup_.Paper.Height) {
    return;
  }
  state_.CursorColumn = static_cast<std::uint16_t>(state_.CursorColumn - 3 * g);
  // The other tool for a moment: all six places take the opposite value.
  state_.Tool = OtherTool(state_.Tool);
  for (const TBrailleDotPlace& place : kBrailleDotPlaces) {
    SetDot(static_cast<std::int16_t>(state_.CursorColumn + place.ColumnSteps * g),
           static_cast<std::int16_t>(state_.CursorRow + (place.RowSteps - kDot3Steps) * g));
  }
  state_.Tool = OtherTool(state_.Tool);
  PointerToCursor();
}
