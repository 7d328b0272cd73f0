/*
 * Edits the label line's text and lays it out in the panel's rows. TakeLabelKey changes the text
 * itself, but Place and Drop are only reported, so the caller has to place or close the line. A
 * refusal stays in Problem, which ShowLabelLine turns into two warning rows, until the next key or
 * accepted character clears it.
 */
#include "editor/label_line.h"

#include "platform/key_codes.h"
#include "platform/pc_characters.h"

namespace {

constexpr std::uint8_t kCaption = 7, kValue = 15, kWarning = 14;
// A panel row holds nine characters: the text's last eight and the cursor.
constexpr std::size_t kShownCharacters = 8;

// Two rows of at most nine characters each.
struct TTwoRows {
  const char* First;
  const char* Second;
};

TTwoRows ProblemRows(TLabelProblem problem) {
  switch (problem) {
    case TLabelProblem::OffPaper: return {"Does not", "fit"};
    case TLabelProblem::EightDots: return {"8-dot", "table"};
    case TLabelProblem::NoBraille: return {"Not in", "table"};
    case TLabelProblem::TranslationFailed: return {"Braille", "failed"};
    case TLabelProblem::None: break;
  }
  return {"Enter:put", "Esc: drop"};
}

bool Typable(char32_t point) { return point >= kSpace && !(point >= 0x7F && point <= 0x9F); }

}  // namespace

TLabelKey TakeLabelKey(TLabelLine& line, std::uint8_t c, std::uint8_t e, bool textGiven) {
  line.Problem = TLabelProblem::None;
  if (c == kEnter) return TLabelKey::Place;
  if (c == kEsc) return TLabelKey::Drop;
  if (c == kBackspace) {
    // pop_back on an empty string is undefined, so Backspace on an empty line changes nothing.
    if (!line.Text.empty()) line.Text.pop_back();
    return TLabelKey::Typed;
  }
  // Control codes and keys without a character (e after a 0) type nothing.
  if (c == 0 || e != 0 || !Typable(c) || textGiven) return TLabelKey::Ignored;
  // On a full line the character is dropped, yet the key still counts as Typed.
  if (line.Text.size() < kLabelLineLimit) line.Text += PcCharacterPoint(c);
  return TLabelKey::Typed;
}

bool TakeLabelText(TLabelLine& line, char32_t point) {
  // A character turned away here leaves Problem standing, unlike a key, which clears it first.
  if (!Typable(point) || line.Text.size() >= kLabelLineLimit) return false;
  line.Problem = TLabelProblem::None;
  line.Text += point;
  return true;
}

TBrailleLabel LabelAt(const TLabelLine& line, int gap, std::vector<TBrailleCell> cells) {
  // With a gap of 2, a place in row 10 puts dot 1 in row 6.
  return {line.Place.Column, line.Place.Row - 2 * gap, std::move(cells)};
}

void ShowLabelLine(const TLabelLine& line, TPanelLines& lines) {
  const std::u32string& text = line.Text;
  // Eleven characters give from = 3, so characters 3 to 10 are shown.
  const std::size_t from = text.size() > kShownCharacters ? text.size() - kShownCharacters : 0;
  std::string tail;
  for (std::size_t i = from; i < text.size(); ++i) tail += static_cast<char>(PcCharacterCode(text[i]).value_or('?'));
  const TTwoRows rows = ProblemRows(line.Problem);
  const bool refused = line.Problem != TLabelProblem::None;
  lines[prTool] = {"Label", kCaption};
  lines[prTool + 1] = {tail + "_", kValue};
  lines[prTool + 2] = {rows.First, refused ? kWarning : kCaption};
  lines[prTool + 3] = {rows.Second, refused ? kWarning : kCaption};
}
