#include "document/braille_translation.h"

#include <algorithm>
#include <cstdio>
#include <utility>

#include "platform/loaded_module.h"

namespace {

// Queries of liblouis' table metadata for a language, the closest first:
// labels are read by people who read literary braille, and an uncontracted
// table is the one a reader of any grade reads.
constexpr std::string_view kTableQueries[] = {
    " type:literary grade:1",
    " type:literary contraction:no",
    " type:literary",
};
// Asked for as well when the table found is an eight-dot one, whose cells
// a label mostly cannot have (Danish: da-dk-g18.ctb before da-dk-g16.ctb).
// liblouis scores a query's features rather than requiring them, so a
// table it finds this way counts only when it is of the language asked for
// (language:en dots:6 finds a Hebrew table that names English too).
constexpr std::string_view kSixDots = " dots:6";

bool OfLanguage(const TFoundBrailleTable& table, const std::string& language) {
  return table.Language == language || table.Language.starts_with(language + "-");
}

bool IsLowerLetter(char c) { return c >= 'a' && c <= 'z'; }

}  // namespace

TBrailleTranslator::TBrailleTranslator(std::string modulePath) : ModulePath(std::move(modulePath)) {}

const TBrailleModuleEntries* TBrailleTranslator::Entries(std::string& failure) {
  if (Loaded) return &*Loaded;
  if (LoadFailure.empty()) {
    std::string why;
    TBrailleModuleEntries entries;
    entries.Translate = reinterpret_cast<TTranslateBraille>(ModuleEntry(ModulePath, kTranslateBrailleSymbol, why));
    if (entries.Translate) {
      entries.FindTable = reinterpret_cast<TFindBrailleTable>(ModuleEntry(ModulePath, kFindBrailleTableSymbol, why));
    }
    if (entries.Translate && entries.FindTable) {
      Loaded = entries;
      return &*Loaded;
    }
    LoadFailure = "The braille module \"" + ModulePath + "\" cannot be loaded: " + why + ".";
  }
  failure = LoadFailure;
  return nullptr;
}

TBrailleTranslation TBrailleTranslator::Translate(std::string_view text, std::string_view tableList) {
  TBrailleTranslation result;
  result.TableList = tableList;
  if (tableList.empty()) {
    result.Failure = "No braille table given.";
    return result;
  }
  const std::optional<std::u32string> points = DecodeUtf8(text);
  if (!points) {
    result.Failure = "The text to translate into braille is not UTF-8.";
    return result;
  }
  const TBrailleModuleEntries* entries = Entries(result.Failure);
  if (!entries) return result;
  std::string why;
  if (!entries->Translate(std::string(tableList), *points, result.Cells, result.Undefined, why)) {
    result.Cells.clear();
    result.Failure = "Braille table \"" + std::string(tableList) + "\" cannot be used: " + why + ".";
  }
  return result;
}

std::string TBrailleTranslator::CheckTable(std::string_view tableList) {
  return Translate("", tableList).Failure;
}

std::string TBrailleTranslator::TableForLocale(std::string_view locale) {
  const std::string language = LanguageOfLocale(locale);
  std::string failure;
  const TBrailleModuleEntries* entries = language.empty() ? nullptr : Entries(failure);
  if (!entries) return kDefaultBrailleTable;
  const std::string query = "language:" + language;
  for (std::string_view features : kTableQueries) {
    const TFoundBrailleTable found = entries->FindTable(query + std::string(features));
    if (found.Name.empty()) continue;
    if (found.Dots == "8") {
      const TFoundBrailleTable six = entries->FindTable(query + std::string(features) + std::string(kSixDots));
      if (!six.Name.empty() && six.Dots != "8" && OfLanguage(six, language)) return six.Name;
    }
    return found.Name;
  }
  return kDefaultBrailleTable;
}

std::string TidyTableList(std::string_view tableList) {
  std::string tidy;
  for (std::size_t start = 0;;) {
    const std::size_t comma = std::min(tableList.find(',', start), tableList.size());
    std::string_view name = tableList.substr(start, comma - start);
    const std::size_t first = name.find_first_not_of(" \t");
    name = first == std::string_view::npos ? std::string_view() : name.substr(first, name.find_last_not_of(" \t") - first + 1);
    tidy += name;
    if (comma == tableList.size()) return tidy;
    tidy += ',';
    start = comma + 1;
  }
}

std::string UndefinedText(char32_t undefined, std::string_view tableList) {
  const std::string table = "braille table \"" + std::string(tableList) + "\"";
  if (undefined == 0xFFFD) return "holds characters that " + table + " has no braille for";
  char code[16];
  std::snprintf(code, sizeof code, "U+%04X", static_cast<unsigned>(undefined));
  // A control character or a blank would not show between quotes.
  const bool shown = undefined > 0x20 && !(undefined >= 0x7F && undefined <= 0xA0);
  const std::string character = shown ? "\"" + EncodeUtf8(std::u32string(1, undefined)) + "\" (" + code + ")" : code;
  return "holds " + character + ", which " + table + " has no braille for";
}

std::string LanguageOfLocale(std::string_view locale) {
  // language[_territory][.codeset][@modifier]; the language is two or three
  // small letters, which also keeps anything else out of the query.
  const std::size_t end = locale.find_first_of("_.@");
  const std::string_view language = locale.substr(0, end);
  if (language.size() < 2 || language.size() > 3) return {};
  for (char c : language) {
    if (!IsLowerLetter(c)) return {};
  }
  return std::string(language);
}
