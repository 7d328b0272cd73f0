#include "document/braille_translation.h"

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
  if (!entries->Translate(std::string(tableList), *points, result.Cells, why)) {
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
  for (std::string_view features : kTableQueries) {
    std::string table = entries->FindTable("language:" + language + std::string(features));
    if (!table.empty()) return table;
  }
  return kDefaultBrailleTable;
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

std::optional<std::u32string> DecodeUtf8(std::string_view text) {
  std::u32string points;
  points.reserve(text.size());
  for (std::size_t i = 0; i < text.size();) {
    const auto lead = static_cast<unsigned char>(text[i]);
    int length;
    char32_t point;
    char32_t least;  // the smallest code point of this length: shorter forms are overlong
    if (lead < 0x80) {
      points.push_back(lead);
      ++i;
      continue;
    } else if (lead >= 0xC2 && lead <= 0xDF) {
      length = 2, point = lead & 0x1F, least = 0x80;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
      length = 3, point = lead & 0x0F, least = 0x800;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
      length = 4, point = lead & 0x07, least = 0x10000;
    } else {
      return std::nullopt;
    }
    if (text.size() - i < static_cast<std::size_t>(length)) return std::nullopt;
    for (int k = 1; k < length; ++k) {
      const auto next = static_cast<unsigned char>(text[i + k]);
      if ((next & 0xC0) != 0x80) return std::nullopt;
      point = point << 6 | (next & 0x3F);
    }
    if (point < least || point > 0x10FFFF || (point >= 0xD800 && point <= 0xDFFF)) return std::nullopt;
    points.push_back(point);
    i += static_cast<std::size_t>(length);
  }
  return points;
}
