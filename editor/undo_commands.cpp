#include "devices/devices.h"
#include "editor/editor.h"

void TEditor::CommitChange() { history_.Commit(dots_, state_.Reading); }

void TEditor::StepHistory(bool undo) {
  TReadSettings reading = state_.Reading;
  const TUndoStep step = undo ? history_.Undo(dots_, reading) : history_.Redo(dots_, reading);
  // An undone or redone reread brings its darkness and resizing back.
  state_.Reading = reading;
  // The dots the step turned over: one by one when they are few, else the
  // whole matrix once.
  if (!step.Done) return;
  if (step.ManyDots) {
    DrawMatrix();
    return;
  }
  TMouse& mouse = devices_.Mouse;
  mouse.HidePointer();
  for (const std::uint16_t place : step.Dots) {
    const TDotPlace dot{static_cast<std::int16_t>(place % kMatrixCols), static_cast<std::int16_t>(place / kMatrixCols)};
    // Rows a braille graphic file filled beyond the paper are never shown.
    if (OnPaper(dot, setup_.Paper)) DrawDot(dot.Column, dot.Row);
  }
  mouse.ShowPointer();
}
