#include "editor/editor.h"

void TEditor::SaveWithoutLeaving() {
  if (host_.Save(dots_)) {
    state_.SavedState = history_.StateId();
    state_.EverSaved = true;
    state_.SaveFailed = false;
  } else {
    // The file as it was stays in place; the panel says the work is not saved.
    state_.SaveFailed = true;
  }
}

void TEditor::AskToLeave() {
  // Nothing would be lost: leave at once.
  if (history_.StateId() == state_.SavedState) {
    state_.LeaveWithoutWriting = true;
    state_.ExitRequested = true;
    return;
  }
  state_.AskingToLeave = true;
}

void TEditor::PrintDrawing() {
  state_.Printed = host_.Print(dots_);
  state_.PrintedState = history_.StateId();
}
