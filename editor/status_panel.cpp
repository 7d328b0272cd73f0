/*
 * Turns the editor's state into sixteen short coloured texts and paints those that changed.
 * PanelLines builds the full set from the state without drawing; TStatusPanel::Show compares it
 * line by line with shown_, its copy of what it last drew, and updates both screen and copy. A
 * line the state gives no text for stays empty, which is how an outdated text disappears.
 */
#include "editor/status_panel.h"

#include <cmath>

#include "platform/graphics.h"

namespace {

constexpr std::uint8_t kCaption = 7, kValue = 15, kQuestion = 14, kSent = 10, kNotSent = 12;
// What a line of the panel holds (see kPanelX).
constexpr std::size_t kPanelChars = 9;

constexpr const char* PaperNames[3] = {"A4-V", "A4-H", "A3-V"};
constexpr const char* DotDistances[3] = {"2.5", "2.0", "1.6"};

TPanelLine SaveLine(TSaveState save) {
  switch (save) {
    case TSaveState::Unchanged: return {};
    case TSaveState::Changed: return {"Changed", 14};
    case TSaveState::Saved: return {"Saved", 9};
    case TSaveState::NotSaved: return {"Not saved", 15};
  }
  return {};
}

}  // namespace

std::string PaperName(std::uint8_t sizeIndex, PaperSize paper, PaperSize defaultPaper) {
  // The test of the index comes first and also guards the tables below, which cover indices 0 to 8
  // only.
  const bool predefined = sizeIndex < 9 && paper.Width == defaultPaper.Width && paper.Height == defaultPaper.Height;
  if (!predefined) return "Custom";
  // Sizes run paper by paper, three dot distances each: index 5 gives 5 / 3 = 1 and 5 % 3 = 2, so
  // "A4-H 1.6".
  return std::string(PaperNames[sizeIndex / 3]) + " " + DotDistances[sizeIndex % 3];
}

TPanelLines PanelLines(const TPanelState& state) {
  TPanelLines lines;
  lines[prPaper] = {PaperName(state.SizeIndex, state.Paper, state.DefaultPaper), kValue};
  lines[prSize] = {std::to_string(state.Paper.Width) + " x " + std::to_string(state.Paper.Height), kValue};
  lines[prDarknessCaption] = {"Darkness", kCaption};
  lines[prDarkness] = {std::to_string(state.Darkness), kValue};
  lines[prLightnessCaption] = {"Lightness", kCaption};
  lines[prLightness] = {state.Lightness == 0 ? std::string("Auto") : std::to_string(state.Lightness), kValue};
  lines[prResizeCaption] = {"Resizing", kCaption};
  lines[prResize] = {state.Resize ? "On" : "Off", kValue};
  lines[prCursorCaption] = {"Cursor", kCaption};
  // The cursor counts from 0 but is shown from 1, so the top left dot reads "1,1".
  lines[prCursor] = {std::to_string(state.CursorColumn + 1) + "," + std::to_string(state.CursorRow + 1), kValue};
  lines[prSave] = SaveLine(state.Save);
  // The question takes all four tool rows, hiding any measure or print note; below it, a measure
  // in turn wins over a print note.
  if (state.AskingToLeave) {
    lines[prTool] = {"Leave", kQuestion};
    lines[prTool + 1] = {"without", kQuestion};
    lines[prTool + 2] = {"writing?", kQuestion};
    lines[prTool + 3] = {"Y/N", kQuestion};
  } else {
    lines[prTool] = {std::string(state.Tool), kCaption};
    if (state.Measure) {
      const TPanelMeasure& m = *state.Measure;
      // A run of dots spans one gap fewer than its dots: 5 dots at 2.5 mm measure 4 x 2.5 = 10 mm.
      const auto millimetres = [&](int dots) { return std::to_string(std::lround((dots - 1) * m.DotDistanceMm)); };
      lines[prTool + 1] = {std::to_string(m.Columns) + " x " + std::to_string(m.Rows), kValue};
      lines[prTool + 2] = {millimetres(m.Columns) + "x" + millimetres(m.Rows) + "mm", kValue};
    } else if (state.Printed && state.Printed->Sent) {
      lines[prTool + 1] = {"Sent to", kSent};
      lines[prTool + 2] = {state.Printed->Queue.substr(0, kPanelChars), kSent};
    } else if (state.Printed) {
      lines[prTool + 1] = {"Not sent", kNotSent};
      lines[prTool + 2] = {state.Printed->Why[0].substr(0, kPanelChars), kNotSent};
      lines[prTool + 3] = {state.Printed->Why[1].substr(0, kPanelChars), kNotSent};
    }
  }
  lines[prHelp] = {"F1 Help", kCaption};
  return lines;
}

void TStatusPanel::Show(TGraphics& g, const TPanelLines& lines) {
  bool styled = false;
  for (int i = 0; i < kPanelLines; ++i) {
    // The colour is compared too, so a line with the same text in a new colour is drawn again.
    if (lines[i] == shown_[i]) continue;
    if (!styled) {
      // The help window leaves its double size behind.
      g.SetTextFont(0, 0, 1);
      g.SetTextAlign(1, 1);
      styled = true;
    }
    // The old text drawn again in black erases it: text sets only its glyph pixels.
    g.SetColor(0);
    g.DrawText(kPanelX, kPanelY[i], shown_[i].Text);
    g.SetColor(lines[i].Colour);
    g.DrawText(kPanelX, kPanelY[i], lines[i].Text);
    // The copy must match what was just drawn, because the next change erases the line by drawing
    // this very text in black.
    shown_[i] = lines[i];
  }
}
