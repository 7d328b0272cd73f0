#include "document/paper_switches.h"

#include <cctype>

#include "document/decimal_number.h"

bool IsSwitchGroup(std::string_view word) {
  if (word.empty()) return false;
  char first = word[0];
  if (first == '/') return word.find('/', 1) == std::string_view::npos;
  return first == '_' || first == '-' || first == '\\';
}

std::vector<SwitchLetter> SwitchLetters(std::string_view group) {
  std::vector<SwitchLetter> letters;
  std::size_t i = 1;
  while (i < group.size()) {
    SwitchLetter letter{static_cast<char>(std::toupper(static_cast<unsigned char>(group[i++])))};
    if (letter.Letter == 'H' || letter.Letter == 'W') {
      letter.Number = ReadDecimal(group, i);
    } else if ((letter.Letter == 'S' || letter.Letter == 'D' || letter.Letter == 'T') && i < group.size()) {
      letter.Next = group[i++];
    }
    letters.push_back(letter);
  }
  return letters;
}

bool TakePaperSwitch(const SwitchLetter& letter, PaperSwitches& paper) {
  if (letter.Letter == 'H' || letter.Letter == 'W') {
    paper.Given = true;
    paper.SizeIndex = kCustomSizeIndex;
    PaperSize& custom = paper.Sizes[kCustomSizeIndex];
    (letter.Letter == 'H' ? custom.Height : custom.Width) = letter.Number;
    (letter.Letter == 'H' ? paper.Asked.Height : paper.Asked.Width) = letter.Number;
    return true;
  }
  if (letter.Letter != 'S') return false;
  if (letter.Next >= '1' && letter.Next <= '9') {
    paper.Given = true;
    paper.SizeIndex = static_cast<std::uint8_t>(letter.Next - '1');
    paper.Asked = paper.Paper();
  }
  return true;
}

PaperSwitches ReadPaperSwitches(const std::vector<std::string>& words, PaperSwitches start) {
  for (const std::string& word : words) {
    if (!IsSwitchGroup(word)) continue;
    for (const SwitchLetter& letter : SwitchLetters(word)) TakePaperSwitch(letter, start);
  }
  return start;
}
