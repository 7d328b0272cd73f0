#include "app/usage_screen.h"

#include <cctype>
#include <string_view>

#include "app/file_names.h"
#include "app/long_options.h"

namespace {

// The column where a switch's text begins, and where the continuation of a
// line and a NOTE begin, under it.
constexpr std::size_t kSwitchColumn = 19;
constexpr std::size_t kMoreColumn = 22;

constexpr std::string_view kHeadLines[] = {
    // Several pictures may be named; the long options are named by the last
    // line of the letters (-?), whose screen has no room for more.
    "USAGE: Dudivizi [<input filename>...] [<output filename>] [-switches]",
    "",
};

constexpr std::string_view kInputLine = "<input filename>   name of graphic file with extention";

constexpr std::string_view kSwitchLines[] = {
    "<output filename>  name of braille graphic file (*.GRA) or - (stdout)",
    "                      NOTE! input or output filename required",
    "-switches          -i - skip starting interface",
    "                   -g - graphic preview and editing",
    "                   -r - skip graphic source resizing",
    "                   -d0,...,-d9 - graphic source darkness",
    "                   -t1,...,-t9 - graphic source lightness of a dark pixel",
    "                   -s1,...,-s9 - predefined output sizes",
    "                      s1 - A4 vertical and dot distance 2.5,",
    "                      s2 - A4 V 2.0, s3 - A4 V 1.6,",
    "                      s4 - A4 H 2.5, s5 - A4 H 2.0, s6 - A4 H 1.6,",
    "                      s7 - A3 V 2.5, s8 - A3 V 2.0, s9 - A3 V 1.6",
    "                   -hNNN - hight of output braille graphics in dots",
    "                   -wNNN - width of output braille graphics in dots",
    "                      NOTE! -h and -w go together; a later -s replaces them",
    "                   -? - help (dudivizi --help for every option)",
};

constexpr std::string_view kOptionsHead = "--options";
constexpr std::string_view kOptionsNote =
    "                      NOTE! a value is the next word, or after = (--title=Plan)";

// first, then the words one blank apart, a word that would pass the widest
// line beginning a new line at kMoreColumn.
void AddWrapped(std::vector<std::string>& lines, std::string first, const std::vector<std::string>& words) {
  std::string line = std::move(first);
  for (const std::string& word : words) {
    if (line.size() + 1 + word.size() > kUsageWidth && line.find_first_not_of(' ') != std::string::npos) {
      lines.push_back(std::move(line));
      line = std::string(kMoreColumn, ' ') + word;
    } else {
      line += " " + word;
    }
  }
  lines.push_back(std::move(line));
}

std::vector<std::string> Words(std::string_view text) {
  std::vector<std::string> words;
  for (std::size_t start = 0; start < text.size();) {
    const std::size_t end = std::min(text.find(' ', start), text.size());
    if (end > start) words.emplace_back(text.substr(start, end - start));
    start = end + 1;
  }
  return words;
}

// "(*.PNG, *.JPG, ..., *.PCX), *.GRA or - (stdin)": every picture's ending,
// a braille graphic to edit, standard input; a word at a time.
std::vector<std::string> EndingWords() {
  std::vector<std::string> words;
  for (const TPictureEnding& e : PictureEndings()) {
    std::string word = words.empty() ? "(*" : "*";
    for (char c : e.Text) word += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    words.push_back(word + ",");
  }
  words.back() = words.back().substr(0, words.back().size() - 1) + "),";
  for (std::string& word : Words("*.GRA or - (stdin)")) words.push_back(std::move(word));
  return words;
}

void AddLongOptions(std::vector<std::string>& lines) {
  bool first = true;
  for (const TLongOption& option : LongOptions()) {
    std::string head(first ? kOptionsHead : "");
    head.resize(kSwitchColumn, ' ');
    head += option.Name;
    if (!option.Value.empty()) head += " " + std::string(option.Value);
    AddWrapped(lines, head + " -", Words(option.Help));
    first = false;
  }
  lines.emplace_back(kOptionsNote);
}

}  // namespace

std::vector<std::string> UsageLines(bool everyOption) {
  std::vector<std::string> lines(std::begin(kHeadLines), std::end(kHeadLines));
  AddWrapped(lines, std::string(kInputLine), EndingWords());
  lines.insert(lines.end(), std::begin(kSwitchLines), std::end(kSwitchLines));
  if (everyOption) AddLongOptions(lines);
  lines.emplace_back();
  return lines;
}
