// What the open editor keeps beyond the app's own fields: the history of
// changes for undo and redo, the status panel, the stroke being drawn, and
// how the work stands against the output file.
#pragma once

#include <cstdint>

#include "editor/status_panel.h"
#include "editor/undo_history.h"

struct TEditState {
  TUndoHistory History;
  TStatusPanel Panel;
  // The left button is down and was last at this dot (which may lie off the
  // paper): the next position is joined to it.
  bool StrokeJoins = false;
  int StrokeColumn = 0, StrokeRow = 0;
  // The history's state when the editor opened or when a save last
  // succeeded: the output file (or nothing written yet) holds what it shows.
  std::uint64_t SavedState = 0;
  bool EverSaved = false;
  bool SaveFailed = false;  // the last save did not reach the disk
  bool AskingToLeave = false;  // "Leave without writing? Y/N" is shown
};
