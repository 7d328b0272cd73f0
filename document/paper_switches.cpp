/*
 * Splits switch groups into letters and draws two things from them: the notes on what is not taken
 * as written, and the paper asked for. SwitchLetters is the one parser behind both, and behind the
 * joining of values that stand in a word of their own. Joining has to come before the other two,
 * because they look at one word at a time and would see "-w" without its number.
 */
#include "document/paper_switches.h"

#include <cctype>

#include "document/decimal_number.h"
#include "platform/standard_output.h"

bool IsSwitchGroup(std::string_view word) {
  // "-" alone names standard input or output.
  if (word.empty() || word == kStandardStreamName) return false;
  char first = word[0];
  if (first == '/') return word.find('/', 1) == std::string_view::npos;
  return first == '_' || first == '-' || first == '\\';
}

// "-gd5w60" gives G, then D with Next '5', then W with Number 60. Each Text is a view into group,
// so the group's characters must outlive the letters. A group of one character or none gives no
// letters.
std::vector<SwitchLetter> SwitchLetters(std::string_view group) {
  std::vector<SwitchLetter> letters;
  std::size_t i = 1;
  while (i < group.size()) {
    const std::size_t at = i;
    // The cast matters: toupper is undefined for a negative char, which a byte beyond ASCII can
    // be.
    SwitchLetter letter{static_cast<char>(std::toupper(static_cast<unsigned char>(group[i++])))};
    if (letter.Letter == 'H' || letter.Letter == 'W') {
      letter.Number = ReadDecimal(group, i);
    } else if ((letter.Letter == 'S' || letter.Letter == 'D' || letter.Letter == 'T') && i < group.size()) {
      letter.Next = group[i++];
    }
    letter.Text = group.substr(at, i - at);
    letters.push_back(letter);
  }
  return letters;
}

namespace {

// The value letters: what they set, and the digits they take.
struct TValueLetter {
  char Letter;
  const char* What;  // "paper sizes are", "darkness is", ...
  char First;        // the lowest digit taken
};
// These must stay the letters that SwitchLetters gives a Next to; TakesNextWord names the same
// three.
constexpr TValueLetter kValueLetters[] = {
    {'S', "paper sizes are", '1'},
    {'D', "darkness is", '0'},
    {'T', "lightness is", '1'},
};

const TValueLetter* ValueLetter(char letter) {
  for (const TValueLetter& v : kValueLetters)
    if (v.Letter == letter) return &v;
  return nullptr;
}

// Digits are not among them, so a stray one as in "-g5" is noted as no switch.
constexpr std::string_view kKnownLetters = "?IGRHWSDT";

// The note on one of the group's letters, if it needs one; after holds the
// characters of the group that follow it. Returns how many of the next
// letters the note speaks for (the rest of a number such as the 0 of -s10).
std::size_t NoteSwitch(char prefix, const SwitchLetter& s, std::string_view after, std::vector<SwitchNote>& notes) {
  const std::string name = prefix + std::string(s.Text);
  if (const TValueLetter* v = ValueLetter(s.Letter)) {
    const std::string range = std::string(v->What) + " " + v->First + " to 9";
    if (s.Next == 0) {
      notes.push_back({name, "needs a digit (" + range + "); ignored"});
      return 0;
    }
    const bool digit = s.Next >= '0' && s.Next <= '9';
    // Counts the digits left over after the one taken. Each of them is a letter of its own in the
    // list, so the count is also the number of letters to pass over.
    std::size_t more = 0;
    while (digit && more < after.size() && after[more] >= '0' && after[more] <= '9') ++more;
    if (digit && s.Next >= v->First && more == 0) return 0;
    const std::string taken = digit && s.Next >= v->First ? name + " taken" : "ignored";
    notes.push_back({name + std::string(after.substr(0, more)), range + "; " + taken});
    return more;
  }
  if (kKnownLetters.find(s.Letter) == std::string_view::npos) notes.push_back({name, "no such switch; ignored"});
  return 0;
}

}  // namespace

std::vector<SwitchNote> SwitchGroupNotes(std::string_view group) {
  std::vector<SwitchNote> notes;
  const std::vector<SwitchLetter> letters = SwitchLetters(group);
  for (std::size_t j = 0; j < letters.size(); ++j) {
    const SwitchLetter& s = letters[j];
    const std::size_t end = static_cast<std::size_t>(s.Text.data() - group.data()) + s.Text.size();
    // For "-s10" the S takes '1' and the note covers the 0 as well; without the skip the 0 would
    // get a second note as an unknown letter.
    j += NoteSwitch(group[0], s, group.substr(end), notes);
  }
  return notes;
}

namespace {

bool AllDigits(std::string_view word) {
  if (word.empty()) return false;
  for (char c : word)
    if (c < '0' || c > '9') return false;
  return true;
}

// The group's last letter waits for a value in the next word, and that word is one.
bool TakesNextWord(std::string_view group, std::string_view next) {
  // A long option ("--pitch") is a word of its own, never a group.
  if (!IsSwitchGroup(group) || group.starts_with("--")) return false;
  const std::vector<SwitchLetter> letters = SwitchLetters(group);
  if (letters.empty()) return false;
  const SwitchLetter& last = letters.back();
  // Only a single digit is joined: "-d" "12" stays two words.
  if (last.Letter == 'S' || last.Letter == 'D' || last.Letter == 'T') {
    return last.Next == 0 && next.size() == 1 && AllDigits(next);
  }
  // A Text of one character means that no digits followed; Number could not tell this from a typed
  // 0.
  if (last.Letter == 'H' || last.Letter == 'W') return last.Text.size() == 1 && AllDigits(next);
  return false;
}

}  // namespace

std::vector<std::string> JoinedSwitchValues(const std::vector<std::string>& words) {
  std::vector<std::string> joined;
  for (std::size_t i = 0; i < words.size(); ++i) {
    if (i + 1 < words.size() && TakesNextWord(words[i], words[i + 1])) {
      joined.push_back(words[i] + words[i + 1]);
      // The value is used up and must not appear again as a word of its own.
      ++i;
    } else {
      joined.push_back(words[i]);
    }
  }
  return joined;
}

bool TakePaperSwitch(const SwitchLetter& letter, PaperSwitches& paper) {
  if (letter.Letter == 'H' || letter.Letter == 'W') {
    paper.Given = true;
    paper.SizeIndex = kCustomSizeIndex;
    // The custom row keeps its sides while another size is in use, but Asked follows the last
    // size. After -w60 -s2 -h80 the paper is 60 x 80, while Asked is 95 x 80, its width coming
    // from -s2.
    PaperSize& custom = paper.Sizes[kCustomSizeIndex];
    (letter.Letter == 'H' ? custom.Height : custom.Width) = letter.Number;
    (letter.Letter == 'H' ? paper.Asked.Height : paper.Asked.Width) = letter.Number;
    return true;
  }
  if (letter.Letter != 'S') return false;
  if (letter.Next >= '1' && letter.Next <= '9') {
    paper.Given = true;
    // -s1 is row 0 and -s9 row 8, so S never reaches the custom row.
    paper.SizeIndex = static_cast<std::uint8_t>(letter.Next - '1');
    paper.Asked = paper.Paper();
  }
  return true;
}

// Later letters override earlier ones, and start is a copy, so the caller's own value stays as it
// was.
PaperSwitches ReadPaperSwitches(const std::vector<std::string>& words, PaperSwitches start) {
  for (const std::string& word : words) {
    if (!IsSwitchGroup(word)) continue;
    for (const SwitchLetter& letter : SwitchLetters(word)) TakePaperSwitch(letter, start);
  }
  return start;
}

std::optional<LoneCustomSide> LoneCustomSideOf(const PaperSwitches& paper) {
  const PaperSize size = paper.Paper();
  // The two tests are equal when both sides are set or both are 0; either way no side stands
  // alone.
  if (paper.SizeIndex != kCustomSizeIndex || (size.Width == 0) == (size.Height == 0)) return std::nullopt;
  const bool width = size.Width != 0;
  const std::string given = width ? "-w" + std::to_string(size.Width) : "-h" + std::to_string(size.Height);
  // The width comes first in the pair, so for -h80 the hyphen is cut from the given switch:
  // "-wNNN" and "h80" make "-wNNNh80".
  return LoneCustomSide{given, width ? "-h" : "-w", width ? given + "hNNN" : "-wNNN" + given.substr(1)};
}

std::string LoneCustomSide::Message() const {
  return "Switch " + Given + " needs " + Needed + " too: a custom size takes both (" + Both + "). ";
}
