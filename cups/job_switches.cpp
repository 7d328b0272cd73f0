/*
 * Turns the options of a print job into command-line switches by looking each choice up in
 * constant tables. JobSwitches asks two lookup functions for every option, first the job's and
 * then the queue's, and collects the switches found together with the names of options whose
 * choice was not recognised. PpdDefault can serve as the queue's lookup, since it finds an
 * option's default in the text of a PPD. The switches are copied from the tables and not from the
 * job's own text. PictureEnding works apart from this and maps a MIME type to a file ending.
 */
#include "cups/job_switches.h"

#include <array>
#include <cctype>
#include <span>

namespace {

struct TChoiceSwitch {
  std::string_view Choice;
  std::string_view Switch;  // empty: the program's default, no switch
};

// The span lets tables of different lengths, such as ten darkness rows and two resize rows, share
// one type.
struct TOptionTable {
  std::string_view Option;
  std::span<const TChoiceSwitch> Choices;
};

constexpr TChoiceSwitch kDarkness[] = {
    {"0", "-d0"}, {"1", "-d1"}, {"2", "-d2"}, {"3", "-d3"}, {"4", "-d4"},
    {"5", "-d5"}, {"6", "-d6"}, {"7", "-d7"}, {"8", "-d8"}, {"9", "-d9"},
};
constexpr TChoiceSwitch kLightness[] = {
    {"Auto", ""}, {"1", "-t1"}, {"2", "-t2"}, {"3", "-t3"}, {"4", "-t4"},
    {"5", "-t5"}, {"6", "-t6"}, {"7", "-t7"}, {"8", "-t8"}, {"9", "-t9"},
};
// cupsParseOptions gives "Resize" alone as true and "noResize" as false.
constexpr TChoiceSwitch kResize[] = {{"True", ""}, {"False", "-r"}};

constexpr TChoiceSwitch kConversionMode[] = {{"Plain", ""}, {"Outline", "--outline"}, {"Textures", "--textures"}};

// The options of one switch each.
constexpr TOptionTable kTables[] = {
    {"Darkness", kDarkness},
    {"Lightness", kLightness},
    {"Resize", kResize},
    {"ConversionMode", kConversionMode},
};

// The paper and the dot distance together pick one of the nine sizes:
// -s(paper x 3 + distance + 1).
constexpr std::string_view kPapers[] = {"A4", "A4Rotated", "A3"};
// The order matters here and in kPapers, because positions and not names select the entry of
// kSizeSwitches.
constexpr std::string_view kDotDistances[] = {"2.5mm", "2.0mm", "1.6mm"};
constexpr std::array<std::string_view, 9> kSizeSwitches = {"-s1", "-s2", "-s3", "-s4", "-s5",
                                                           "-s6", "-s7", "-s8", "-s9"};

bool SameWord(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    // The casts are needed because tolower is undefined for negative values other than EOF, which
    // bytes above 0x7F become where char is signed.
    if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
      return false;
  }
  return true;
}

// The position of the choice in the list, as PPD choices are compared
// (without regard to case); nothing when it is not there.
template <class Item, class Key>
std::optional<std::size_t> Find(std::span<const Item> items, std::string_view choice, Key key) {
  for (std::size_t i = 0; i < items.size(); ++i) {
    if (SameWord(key(items[i]), choice)) return i;
  }
  return std::nullopt;
}

// The choice of the job, else of the queue, that the list knows; an option
// named with a choice it does not know is noted in `unknown`.
template <class Item, class Key>
std::optional<std::size_t> Choose(std::string_view option, std::span<const Item> items, Key key,
                                  const TOptionChoice& job, const TOptionChoice& queue, TJobSwitches& result) {
  // An unrecognised choice of the job does not end the search: the queue's choice is tried next.
  // If neither is recognised, the option is noted twice.
  for (const TOptionChoice* source : {&job, &queue}) {
    const std::optional<std::string> value = (*source)(option);
    if (!value) continue;
    if (auto found = Find(items, *value, key)) return found;
    result.Unknown.emplace_back(option);
  }
  return std::nullopt;
}

// These two accessors let Find search both rows and bare words.
std::string_view ChoiceOf(const TChoiceSwitch& row) { return row.Choice; }
std::string_view Itself(const std::string_view& word) { return word; }

}  // namespace

TJobSwitches JobSwitches(const TOptionChoice& job, const TOptionChoice& queue) {
  TJobSwitches result;
  const auto paper = Choose("PageSize", std::span<const std::string_view>(kPapers), Itself, job, queue, result);
  const auto distance = Choose("DotDistance", std::span<const std::string_view>(kDotDistances), Itself, job, queue, result);
  // When only one of the two is found, the other counts as position 0. A3 with 1.6mm gives 2 * 3 +
  // 2 = 8, hence -s9; 2.0mm alone gives 1, hence -s2. With neither, no size switch is added.
  if (paper || distance) result.Switches.emplace_back(kSizeSwitches[paper.value_or(0) * 3 + distance.value_or(0)]);
  for (const TOptionTable& table : kTables) {
    if (auto row = Choose(table.Option, table.Choices, ChoiceOf, job, queue, result)) {
      // A row with an empty switch still counts as found, so a job's Auto overrides a queue
      // default of 5 and adds nothing.
      if (!table.Choices[*row].Switch.empty()) result.Switches.emplace_back(table.Choices[*row].Switch);
    }
  }
  return result;
}

// The views point into the constant tables and stay valid after the call. An option in no table
// gives an empty list.
std::vector<std::string_view> KnownChoices(std::string_view option) {
  std::vector<std::string_view> choices;
  if (option == "PageSize" || option == "PageRegion") return {std::begin(kPapers), std::end(kPapers)};
  if (option == "DotDistance") return {std::begin(kDotDistances), std::end(kDotDistances)};
  for (const TOptionTable& table : kTables) {
    if (table.Option != option) continue;
    for (const TChoiceSwitch& row : table.Choices) choices.push_back(row.Choice);
  }
  return choices;
}

std::optional<std::string> PpdDefault(std::string_view ppdText, std::string_view option) {
  // The colon makes the whole option name match, not just its beginning. Case counts here, unlike
  // in SameWord.
  const std::string key = "*Default" + std::string(option) + ":";
  std::size_t at = 0;
  while (at < ppdText.size()) {
    // Either character ends a line, so CR LF yields an extra empty line, which fails the key test
    // and is skipped.
    std::size_t end = ppdText.find_first_of("\r\n", at);
    if (end == std::string_view::npos) end = ppdText.size();
    std::string_view line = ppdText.substr(at, end - at);
    at = end + 1;
    if (!line.starts_with(key)) continue;
    line.remove_prefix(key.size());
    const std::size_t first = line.find_first_not_of(" \t");
    // The first line with the key decides: if it has no value, later lines are not searched.
    if (first == std::string_view::npos) return std::nullopt;
    line.remove_prefix(first);
    return std::string(line.substr(0, line.find_first_of(" \t")));
  }
  return std::nullopt;
}

std::optional<std::string_view> PictureEnding(std::string_view mimeType) {
  struct TTypeEnding {
    std::string_view Type;
    std::string_view Ending;
  };
  // The types dudivizi.convs sends to the filter, under the names CUPS and
  // dudivizi.types give them.
  static constexpr TTypeEnding kEndings[] = {
      {"image/png", ".png"},
      {"image/jpeg", ".jpg"},
      {"image/gif", ".gif"},
      {"image/tiff", ".tif"},
      {"image/webp", ".webp"},
      {"image/x-portable-anymap", ".pnm"},
      {"image/x-portable-bitmap", ".pbm"},
      {"image/x-portable-graymap", ".pgm"},
      {"image/x-portable-pixmap", ".ppm"},
      {"image/svg+xml", ".svg"},
      {"application/pdf", ".pdf"},
      {"image/x-bitmap", ".bmp"},
      {"image/bmp", ".bmp"},
      {"image/x-pcx", ".pcx"},
  };
  for (const TTypeEnding& row : kEndings) {
    // The whole type must match apart from case, so one with parameters appended finds no ending.
    if (SameWord(row.Type, mimeType)) return row.Ending;
  }
  return std::nullopt;
}
