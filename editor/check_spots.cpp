// F9: the tactile check of the drawing shown, its spots in a colour of
// their own until the next key.
#include "devices/devices.h"
#include "document/tactile_check.h"
#include "editor/editor.h"

void TEditor::ShowCheck() {
  checkSpots_ = CheckSpots(dots_, setup_.Paper.Width, setup_.Paper.Height, EmptyDotsNeeded(setup_.SizeIndex));
  checkShown_ = true;
  RedrawSpots();
}

void TEditor::HideCheck() {
  checkShown_ = false;
  RedrawSpots();
}

void TEditor::RedrawSpots() {
  devices_.Mouse.HidePointer();
  for (int row = 0; row < setup_.Paper.Height; ++row)
    for (int column = 0; column < setup_.Paper.Width; ++column)
      if (checkSpots_[row][column]) DrawDot(static_cast<std::int16_t>(column), static_cast<std::int16_t>(row));
  devices_.Mouse.ShowPointer();
}
