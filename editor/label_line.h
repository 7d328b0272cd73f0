// The label tool's input line (Alt+T): the place of the label's first cell
// and the text typed for it, shown in the status panel's free rows while it
// is open, with the reason when the last Enter was refused. The letters are
// text here, translated into braille (document/braille_translation.h) only
// when Enter places them. They come from the keys' PC characters, or, from
// a display that gives typed text (a window), as the user's keyboard layout
// types them: ä, č, é, which the PC character set partly lacks.
#pragma once

#include <cstdint>
#include <string>

#include "document/braille_label.h"
#include "editor/status_panel.h"
#include "editor/view_geometry.h"

// Characters a label may have: more than the widest paper holds cells, so
// that the refusal, not the line, says when a text is too long.
inline constexpr std::size_t kLabelLineLimit = 100;

// Why the last Enter placed nothing.
enum class TLabelProblem : std::uint8_t {
  None,
  OffPaper,           // the label does not fit on the paper there
  EightDots,          // the translation needs dots 7 or 8
  NoBraille,          // a character the braille table has no braille for
  TranslationFailed,  // the table or the braille module cannot be used
};

struct TLabelLine {
  bool Open = false;
  // Dot 3 of the first cell, as for typed letters; may lie where the label
  // does not fit (Enter then says so).
  TDotPlace Place{0, 0};
  std::u32string Text;  // Unicode characters
  // Why the last Enter placed nothing, in the panel's words; cleared by the
  // next key or character.
  TLabelProblem Problem = TLabelProblem::None;
};

// What a key does to an open line.
enum class TLabelKey : std::uint8_t { Typed, Place, Drop, Ignored };
// Takes a typed character, Backspace (the last character goes), Enter and
// Esc; c and e as the keyboard gives them (e after a 0). With textGiven the
// display types the characters itself (TakeLabelText), and a key's
// character, that of the US layout, is not typed again.
TLabelKey TakeLabelKey(TLabelLine& line, std::uint8_t c, std::uint8_t e, bool textGiven);
// Takes a character the display typed; false when it types nothing (a
// control character, or the line full).
bool TakeLabelText(TLabelLine& line, char32_t point);

// The label of the line's cells: its dot 1 is 2g rows above the place.
TBrailleLabel LabelAt(const TLabelLine& line, int gap, std::vector<TBrailleCell> cells);

// The panel's rows 9 to 12 for an open line: "Label", the text's tail with
// the cursor mark, and the reason a placing was refused or the keys that
// end the line. A character without a glyph in the PC character set shows
// as "?".
void ShowLabelLine(const TLabelLine& line, TPanelLines& lines);
