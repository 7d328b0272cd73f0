// The label tool: a line of text typed in the panel, translated into braille
// by the program (the host) and placed where the user clicked, its first
// cell's dot 3 at the place as for typed letters. A label that does not fit
// is refused with the reason in the panel, and the line stays open to be
// shortened or moved; a placed label is one step of the history.
#include "devices/devices.h"
#include "editor/editor.h"
#include "platform/pc_characters.h"

void TEditor::OpenLabelLine() {
  TakePointerAsCursor();
  OpenLabelLine({static_cast<std::int16_t>(state_.CursorColumn), static_cast<std::int16_t>(state_.CursorRow)});
}

void TEditor::OpenLabelLine(TDotPlace dot) {
  state_.Label = {};
  state_.Label.Open = true;
  state_.Label.Place = dot;
  state_.CursorColumn = static_cast<std::uint16_t>(dot.Column);
  state_.CursorRow = static_cast<std::uint16_t>(dot.Row);
}

void TEditor::MoveLabelPlace() {
  const TDotPlace dot = PointerDot();
  if (!OnPaper(dot, setup_.Paper)) return;
  state_.Label.Place = dot;
  // The panel's cursor line shows where the label goes.
  state_.CursorColumn = static_cast<std::uint16_t>(dot.Column);
  state_.CursorRow = static_cast<std::uint16_t>(dot.Row);
}

void TEditor::LabelKey(std::uint8_t c, std::uint8_t e) {
  switch (TakeLabelKey(state_.Label, c, e)) {
    case TLabelKey::Place: PlaceLabelLine(); break;
    case TLabelKey::Drop: state_.Label.Open = false; break;
    case TLabelKey::Typed:
    case TLabelKey::Ignored: break;
  }
}

void TEditor::PlaceLabelLine() {
  TLabelLine& line = state_.Label;
  if (line.Text.empty()) {
    line.Open = false;
    return;
  }
  const TBrailleTranslation translation = host_.TranslateLabel(PcTextToUtf8(line.Text));
  if (!translation.Ok()) {
    line.TranslationFailed = true;
    return;
  }
  if (translation.Undefined) {
    line.Undefined = translation.Undefined;
    return;
  }
  const int gap = view_.CellDotGap;
  const TBrailleLabel label = LabelAt(line, gap, translation.Cells);
  const TDotMatrix before = dots_;
  const TLabelVerdict verdict = PlaceLabel(dots_, setup_.Paper, gap, label);
  if (verdict.Refusal != LabelRefusal::None) {
    line.Refusal = verdict.Refusal;
    return;
  }
  line.Open = false;
  // Only the dots the label raised are drawn again.
  const TDotArea area = LabelArea(label, gap);
  devices_.Mouse.HidePointer();
  for (int row = area.Top; row <= area.Bottom; ++row) {
    for (int column = area.Left; column <= area.Right; ++column) {
      if (dots_[row][column] != before[row][column]) {
        DrawDot(static_cast<std::int16_t>(column), static_cast<std::int16_t>(row));
      }
    }
  }
  devices_.Mouse.ShowPointer();
}
