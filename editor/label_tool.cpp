// The label tool: a line of text typed in the panel, translated into braille
// by the program (the host) and placed where the user clicked, its first
// cell's dot 3 at the place as for typed letters. A label that cannot be
// placed is refused with the reason in the panel and, in full, in a window,
// and the line stays open to be mended or moved; a placed label is one step
// of the history.
#include "devices/devices.h"
#include "editor/editor.h"
#include "platform/utf8.h"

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
  switch (TakeLabelKey(state_.Label, c, e, state_.TextGiven)) {
    case TLabelKey::Place: PlaceLabelLine(); break;
    case TLabelKey::Drop: state_.Label.Open = false; break;
    case TLabelKey::Typed:
    case TLabelKey::Ignored: break;
  }
}

void TEditor::LabelText(char32_t point) {
  // Text typed after the line closed (or by a display the line does not
  // take text from) has nowhere to go.
  if (state_.Label.Open && state_.TextGiven) TakeLabelText(state_.Label, point);
}

void TEditor::FollowTextInput() {
  if (state_.Label.Open == state_.TextInputOn) return;
  state_.TextInputOn = state_.Label.Open;
  const bool given = devices_.Display && devices_.Display->SetTextInput(state_.TextInputOn);
  state_.TextGiven = state_.TextInputOn && given;
  if (!state_.TextInputOn) devices_.TypedText.clear();
}

void TEditor::RefuseLabel(TLabelProblem problem, const std::string& why) {
  state_.Label.Problem = problem;
  // The panel says it first, and keeps saying it once the window is gone.
  ShowStatus();
  ShowMessage(why);
}

void TEditor::PlaceLabelLine() {
  TLabelLine& line = state_.Label;
  if (line.Text.empty()) {
    line.Open = false;
    return;
  }
  const std::string text = EncodeUtf8(line.Text);
  const std::string name = "Label \"" + text + "\"";
  const TBrailleTranslation translation = host_.TranslateLabel(text);
  if (!translation.Ok()) return RefuseLabel(TLabelProblem::TranslationFailed, name + ": " + translation.Failure);
  if (translation.Undefined) {
    return RefuseLabel(TLabelProblem::NoBraille,
                       name + " " + UndefinedText(translation.Undefined, translation.TableList) + ".");
  }
  const int gap = view_.CellDotGap;
  const TBrailleLabel label = LabelAt(line, gap, translation.Cells);
  const TDotMatrix before = dots_;
  const TLabelVerdict verdict = PlaceLabel(dots_, setup_.Paper, gap, label);
  if (verdict.Refusal != LabelRefusal::None) {
    const TLabelProblem problem =
        verdict.Refusal == LabelRefusal::EightDots ? TLabelProblem::EightDots : TLabelProblem::OffPaper;
    return RefuseLabel(problem, name + " " + RefusalText(verdict, label, setup_.Paper, gap) + ".");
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
