// What the command line and the options form ask of braille labels: the
// liblouis table list, the labels and the title (placed by
// app/label_steps.cpp after the conversion).
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

struct TLabelText {
  int Column = 0, Row = 0;  // the first cell's dot 1, counted from 1 at the top left
  std::string Text;         // UTF-8
};

struct TLabelSettings {
  // --braille-table; empty: the table of the user's language (LC_ALL, else
  // LANG), else en-ueb-g1.ctb.
  std::string BrailleTable;
  std::vector<TLabelText> Labels;  // --label, in the order given
  std::optional<std::string> Title;  // --title
  bool Any() const { return !Labels.empty() || Title.has_value(); }
};

// The user's locale name: LC_ALL, else LANG, else empty.
std::string UserLocale();

// Whether a label's text is empty or only blanks, which would place nothing.
bool IsBlankText(std::string_view text);

// "COL,ROW:TEXT" with COL and ROW whole numbers from 1; the text is all
// after the first ":" and may hold ":" and "," itself. Nothing when the
// value is not of that form or the text is blank.
std::optional<TLabelText> ParseLabelOption(std::string_view value);
