#include "editor/label_line.h"

#include "platform/key_codes.h"

namespace {

constexpr std::uint8_t kCaption = 7, kValue = 15, kWarning = 14;
// A panel row holds nine characters: the text's last eight and the cursor.
constexpr std::size_t kShownCharacters = 8;

// Two rows of at most nine characters each.
struct TTwoRows {
  const char* First;
  const char* Second;
};

TTwoRows RefusalRows(const TLabelLine& line) {
  if (line.TranslationFailed) return {"Braille", "failed"};
  if (line.Undefined) return {"Not in", "table"};
  switch (line.Refusal) {
    case LabelRefusal::OffPaper: return {"Does not", "fit"};
    case LabelRefusal::EightDots: return {"8-dot", "table"};
    case LabelRefusal::TitleCovered:
    case LabelRefusal::None: break;
  }
  return {"Enter:put", "Esc: drop"};
}

}  // namespace

TLabelKey TakeLabelKey(TLabelLine& line, std::uint8_t c, std::uint8_t e) {
  line.Refusal = LabelRefusal::None;
  line.TranslationFailed = false;
  line.Undefined = 0;
  if (c == kEnter) return TLabelKey::Place;
  if (c == kEsc) return TLabelKey::Drop;
  if (c == kBackspace) {
    if (!line.Text.empty()) line.Text.pop_back();
    return TLabelKey::Typed;
  }
  // Control codes and keys without a character (e after a 0) type nothing.
  if (c == 0 || c < kSpace || c == 0x7F || e != 0) return TLabelKey::Ignored;
  if (line.Text.size() < kLabelLineLimit) line.Text += static_cast<char>(c);
  return TLabelKey::Typed;
}

TBrailleLabel LabelAt(const TLabelLine& line, int gap, std::vector<TBrailleCell> cells) {
  return {line.Place.Column, line.Place.Row - 2 * gap, std::move(cells)};
}

void ShowLabelLine(const TLabelLine& line, TPanelLines& lines) {
  const std::string& text = line.Text;
  const std::string tail = text.size() > kShownCharacters ? text.substr(text.size() - kShownCharacters) : text;
  const TTwoRows rows = RefusalRows(line);
  const bool refused = line.TranslationFailed || line.Undefined || line.Refusal != LabelRefusal::None;
  lines[prTool] = {"Label", kCaption};
  lines[prTool + 1] = {tail + "_", kValue};
  lines[prTool + 2] = {rows.First, refused ? kWarning : kCaption};
  lines[prTool + 3] = {rows.Second, refused ? kWarning : kCaption};
}
