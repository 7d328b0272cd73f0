#include <cstring>

#include "app/app.h"
#include "devices/devices.h"
#include "editor/edit_state.h"
#include "platform/straight_line.h"

namespace {

// The six places of a braille cell, by pattern bit (braille dots 1 to 6),
// in steps of the cell's dot gap from dot 3, its bottom-left place.
struct TCellPlace {
  int RowSteps, ColumnSteps;
};
constexpr TCellPlace CellPlaces[6] = {{-2, 0}, {-1, 0}, {0, 0}, {-2, 1}, {-1, 1}, {0, 1}};

}  // namespace

void TGraphicApp::SetDot(std::int16_t row, std::int16_t column) {
  Matrix[row][column] = static_cast<std::uint8_t>(1 - Tool);
  Devices->Mouse.HidePointer();
  DrawDot(column, row);
  Devices->Mouse.ShowPointer();
}

void TGraphicApp::ExtendStroke(TDotPlace dot) {
  if (Edit && Edit->StrokeJoins) {
    // The host reports sampled positions: every dot between the last one and
    // this one is set, each once (the last one was set already).
    const int fromColumn = Edit->StrokeColumn, fromRow = Edit->StrokeRow;
    ForEachLinePoint(fromColumn, fromRow, dot.Column, dot.Row, [&](int column, int row) {
      const TDotPlace on{static_cast<std::int16_t>(column), static_cast<std::int16_t>(row)};
      if ((column != fromColumn || row != fromRow) && InsideMatrix(on)) SetDot(on.Row, on.Column);
    });
  } else if (InsideMatrix(dot)) {
    SetDot(dot.Row, dot.Column);
  }
  if (Edit) {
    Edit->StrokeJoins = true;
    Edit->StrokeColumn = dot.Column;
    Edit->StrokeRow = dot.Row;
  }
}

namespace {

// The cursor follows the mouse once the pointer has been moved onto the matrix.
void TakePointerAsCursor(TGraphicApp& app) {
  const TGraphicApp::TDotPlace dot = app.PointerDot();
  if (!app.InsideMatrix(dot)) return;
  app.CursorCol = static_cast<std::uint16_t>(dot.Column);
  app.CursorRow = static_cast<std::uint16_t>(dot.Row);
}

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

void PointerToCursor(TGraphicApp& app) {
  const TGraphicApp::TScreenPoint centre =
      app.DotCentre(static_cast<std::int16_t>(app.CursorCol), static_cast<std::int16_t>(app.CursorRow));
  app.Devices->Mouse.MovePointer(centre.X, centre.Y);
}

}  // namespace

void TGraphicApp::MoveCursor(TDirection direction) {
  TakePointerAsCursor(*this);
  const TCursorStep step = CursorSteps[direction];
  if (!StepWithin(CursorCol, step.Columns, PaperWidth()) || !StepWithin(CursorRow, step.Rows, PaperHeight())) return;
  PointerToCursor(*this);
  if (CursorMode == 1) SetDot(static_cast<std::int16_t>(CursorRow), static_cast<std::int16_t>(CursorCol));
}

namespace {

// Only a picture can be read again; a braille graphic file has none.
bool HasPicture(const TGraphicApp& app) { return !app.InputName.empty() && app.Format != fmtGra; }

}  // namespace

void TGraphicApp::RereadDarker() {
  if (!HasPicture(*this) || Darkness == 0) return;
  ClearPicture();
  --Darkness;
  Reconvert();
}

void TGraphicApp::RereadLighter() {
  if (!HasPicture(*this) || Darkness >= 9) return;
  ClearPicture();
  ++Darkness;
  Reconvert();
}

void TGraphicApp::RereadResized() {
  if (!HasPicture(*this)) return;
  ClearPicture();
  Resize = !Resize;
  Reconvert();
}

void TGraphicApp::ClearPicture() {
  for (auto& row : Matrix) row.fill(0);
}

void TGraphicApp::Reconvert() {
  ConvertPicture();
  DrawMatrix();
}

void TGraphicApp::ChangeDotColour() {
  // All fifteen colours but black, in turn.
  DotColour = static_cast<std::uint8_t>((DotColour + 1) % 16);
  if (DotColour == 0) DotColour = 1;
  DrawMatrix();
}

void TGraphicApp::InvertPicture() {
  Devices->Mouse.HidePointer();
  const int width = PaperWidth(), height = PaperHeight();
  for (int row = 0; row < height; ++row) {
    for (int column = 0; column < width; ++column) Matrix[row][column] = static_cast<std::uint8_t>((Matrix[row][column] + 1) % 2);
  }
  DrawMatrix();
  Devices->Mouse.ShowPointer();
}

void TGraphicApp::ShiftPicture(TDirection direction) {
  const int width = PaperWidth(), height = PaperHeight();
  // The freed line gets what the tool does not write.
  const std::uint8_t fill = Tool;
  // Copying starts on the side the picture moves towards, so that every
  // value is read before it is overwritten.
  switch (direction) {
    case dirUp:
      for (int row = 0; row < height - 1; ++row) std::memcpy(Matrix[row].data(), Matrix[row + 1].data(), width);
      std::memset(Matrix[height - 1].data(), fill, width);
      break;
    case dirDown:
      for (int row = height - 1; row > 0; --row) std::memcpy(Matrix[row].data(), Matrix[row - 1].data(), width);
      std::memset(Matrix[0].data(), fill, width);
      break;
    case dirLeft:
      for (int row = 0; row < height; ++row) {
        for (int column = 0; column < width - 1; ++column) Matrix[row][column] = Matrix[row][column + 1];
        Matrix[row][width - 1] = fill;
      }
      break;
    case dirRight:
      for (int row = 0; row < height; ++row) {
        for (int column = width - 1; column > 0; --column) Matrix[row][column] = Matrix[row][column - 1];
        Matrix[row][0] = fill;
      }
      break;
  }
  DrawMatrix();
}

void TGraphicApp::EnterBrailleCell(std::uint8_t c) {
  TakePointerAsCursor(*this);
  const int g = CellDotGap;
  const int column = CursorCol, row = CursorRow;
  if (column + g >= PaperWidth() || row < 2 * g || row >= PaperHeight()) return;
  const std::uint8_t pattern = BrailleTable[c];
  for (int bit = 0; bit < 6; ++bit) {
    if (!(pattern & (1 << bit))) continue;
    SetDot(static_cast<std::int16_t>(row + CellPlaces[bit].RowSteps * g),
           static_cast<std::int16_t>(column + CellPlaces[bit].ColumnSteps * g));
  }
  // Near the right edge the cursor stays, and the next letter goes into the same cell.
  if (column + 3 * g < PaperWidth()) {
    CursorCol = static_cast<std::uint16_t>(column + 3 * g);
    PointerToCursor(*this);
  }
}

void TGraphicApp::ErasePreviousCell() {
  TakePointerAsCursor(*this);
  const int g = CellDotGap;
  if (CursorCol < 3 * g || CursorCol >= PaperWidth() || CursorRow < 2 * g || CursorRow >= PaperHeight()) return;
  CursorCol = static_cast<std::uint16_t>(CursorCol - 3 * g);
  // The other tool for a moment: all six places take the opposite value.
  Tool = static_cast<std::uint8_t>((Tool + 1) % 2);
  for (const TCellPlace& place : CellPlaces) {
    SetDot(static_cast<std::int16_t>(CursorRow + place.RowSteps * g),
           static_cast<std::int16_t>(CursorCol + place.ColumnSteps * g));
  }
  Tool = static_cast<std::uint8_t>((Tool + 1) % 2);
  PointerToCursor(*this);
}
