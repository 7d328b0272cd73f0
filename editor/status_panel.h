// The status panel in the screen's right column, between the cursor-mode
// label and the Exit button: the paper and its dots, the reading settings,
// the cursor's place, whether the work is saved, the drawing tool (with the
// size of what it drags), whether the drawing was sent to a print queue, and
// the question before leaving without writing, which takes the tool's place
// while it is asked. Each line is drawn like the labels above it (the
// old text again in black, then the new one), and only when it changed.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "document/paper_sizes.h"
#include "editor/editor_host.h"

class TGraphics;

// Whether what the editor shows is in the output file.
enum class TSaveState : std::uint8_t {
  Unchanged,  // nothing changed since the editor opened, nothing saved yet
  Changed,    // changed since the editor opened or since the last save
  Saved,      // as the last save wrote it
  NotSaved,   // the last save failed
};

// The size of the shape or rectangle being dragged: in dots, and on paper
// from the first dot's centre to the last one's.
struct TPanelMeasure {
  int Columns = 0, Rows = 0;
  double DotDistanceMm = 2.5;
};

struct TPanelState {
  std::uint8_t SizeIndex = 0;
  PaperSize Paper{};
  PaperSize DefaultPaper{};  // what the size index stands for when not changed
  std::uint8_t Darkness = 0;
  std::uint8_t Lightness = 0;  // 0: none given ("Auto")
  bool Resize = false;
  std::uint16_t CursorColumn = 0, CursorRow = 0;  // counted from 0
  TSaveState Save = TSaveState::Unchanged;
  bool AskingToLeave = false;  // the question before leaving without writing
  std::string_view Tool;       // the drawing tool in use, if other than the pencil
  std::optional<TPanelMeasure> Measure;  // while a shape or a selection is dragged
  // What sending the drawing to a print queue came to, while it is as sent.
  std::optional<TPrintNote> Printed;
};

struct TPanelLine {
  std::string Text;
  std::uint8_t Colour = 0;
  bool operator==(const TPanelLine&) const = default;
};

constexpr int kPanelLines = 16;
// The lines the panel's parts take, from the top.
enum TPanelRow : int {
  prPaper, prSize, prDarknessCaption, prDarkness, prLightnessCaption, prLightness, prResizeCaption, prResize,
  prCursorCaption, prCursor, prSave,
  prTool,  // and the three lines below it: the tool's measure, a print note, the question, a label
  prHelp = kPanelLines - 1,
};
using TPanelLines = std::array<TPanelLine, kPanelLines>;

// The texts are centred on x 604, so that nine characters (72 pixels) take
// 568..639: clear of the matrix frame, which can reach x 567.
constexpr std::int16_t kPanelX = 604;
// Centre lines, 12 pixels apart within a group and 16 between groups, above
// the tool bar (y 284); the last line sits just above the Exit button (y 449).
constexpr std::array<std::int16_t, kPanelLines> kPanelY = {84,  96,  112, 124, 140, 152, 168, 180,
                                                           196, 208, 224, 240, 252, 264, 276, 436};

// The paper's name and dot distance ("A4-V 2.5"), or "Custom" for a size of
// the user's own, also one typed over a predefined row.
std::string PaperName(std::uint8_t sizeIndex, PaperSize paper, PaperSize defaultPaper);
// What the panel says for a state, line by line from the top.
TPanelLines PanelLines(const TPanelState& state);

class TStatusPanel {
 public:
  // Draws every line that differs from what is shown.
  void Show(TGraphics& g, const TPanelLines& lines);
  bool Differs(const TPanelLines& lines) const { return lines != shown_; }
  // The screen was cleared: nothing of the panel is shown any more.

 private:
  TPanelLines shown_{};
};
