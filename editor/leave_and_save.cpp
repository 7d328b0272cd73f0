#include "app/app.h"
#include "editor/edit_state.h"

void TGraphicApp::SaveWithoutLeaving() {
  if (!Edit) return;
  // The input stays open: F5, F6 and F7 read the picture again afterwards.
  if (WriteMatrixFile() == stOk) {
    Edit->SavedState = Edit->History.StateId();
    Edit->EverSaved = true;
    Edit->SaveFailed = false;
  } else {
    // The file as it was stays in place; the panel says the work is not saved.
    Edit->SaveFailed = true;
  }
}

void TGraphicApp::AskToLeave() {
  if (!Edit) return;
  // Nothing would be lost: leave at once.
  if (Edit->History.StateId() == Edit->SavedState) {
    LeaveWithoutWriting = true;
    ExitRequested = true;
    return;
  }
  Edit->AskingToLeave = true;
}
