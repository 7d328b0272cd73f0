#include "app/app.h"
#include "devices/devices.h"
#include "editor/edit_state.h"

void TGraphicApp::CommitChange() {
  if (Edit) Edit->History.Commit(Matrix, {Darkness, Resize});
}

namespace {

// Shows the dots an undo or redo turned over: one by one when they are few,
// else the whole matrix once.
void DrawStep(TGraphicApp& app, const TUndoStep& step) {
  if (!step.Done) return;
  if (step.ManyDots) {
    app.DrawMatrix();
    return;
  }
  TMouse& mouse = app.Devices->Mouse;
  mouse.HidePointer();
  for (const std::uint16_t place : step.Dots) {
    const TGraphicApp::TDotPlace dot{static_cast<std::int16_t>(place % kMatrixCols),
                                     static_cast<std::int16_t>(place / kMatrixCols)};
    // Rows a braille graphic file filled beyond the paper are never shown.
    if (app.InsideMatrix(dot)) app.DrawDot(dot.Column, dot.Row);
  }
  mouse.ShowPointer();
}

void StepHistory(TGraphicApp& app, bool undo) {
  if (!app.Edit) return;
  TReadSettings settings{app.Darkness, app.Resize};
  TUndoHistory& history = app.Edit->History;
  DrawStep(app, undo ? history.Undo(app.Matrix, settings) : history.Redo(app.Matrix, settings));
  // An undone or redone reread brings its darkness and resizing back.
  app.Darkness = settings.Darkness;
  app.Resize = settings.Resize;
}

}  // namespace

void TGraphicApp::UndoChange() { StepHistory(*this, true); }

void TGraphicApp::RedoChange() { StepHistory(*this, false); }
