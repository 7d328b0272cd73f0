// The label tool's input line (Alt+T): the place of the label's first cell
// and the text typed for it, shown in the status panel's free rows while it
// is open, with the reason when the last Enter was refused. The letters are
// text here, translated into braille (document/braille_translation.h) only
// when Enter places them.
#pragma once

#include <cstdint>
#include <string>

#include "document/braille_label.h"
#include "editor/status_panel.h"
#include "editor/view_geometry.h"

// Characters a label may have: more than the widest paper holds cells, so
// that the refusal, not the line, says when a text is too long.
inline constexpr std::size_t kLabelLineLimit = 100;

struct TLabelLine {
  bool Open = false;
  // Dot 3 of the first cell, as for typed letters; may lie where the label
  // does not fit (Enter then says so).
  TDotPlace Place{0, 0};
  std::string Text;  // PC character codes, as the keys give them
  // Why the last Enter placed nothing, in the panel's words; cleared by the
  // next key.
  LabelRefusal Refusal = LabelRefusal::None;
  bool TranslationFailed = false;
  // A character the braille table has no braille for (its cells would be
  // liblouis' escape of its code), or 0.
  char32_t Undefined = 0;
};

// What a key does to an open line.
enum class TLabelKey : std::uint8_t { Typed, Place, Drop, Ignored };
// Takes a typed character, Backspace (the last character goes), Enter and
// Esc; c and e as the keyboard gives them (e after a 0).
TLabelKey TakeLabelKey(TLabelLine& line, std::uint8_t c, std::uint8_t e);

// The label of the line's cells: its dot 1 is 2g rows above the place.
TBrailleLabel LabelAt(const TLabelLine& line, int gap, std::vector<TBrailleCell> cells);

// The panel's rows 9 to 12 for an open line: "Label", the text's tail with
// the cursor mark, and the reason a placing was refused or the keys that
// end the line.
void ShowLabelLine(const TLabelLine& line, TPanelLines& lines);
