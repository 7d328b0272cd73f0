/*
 * Settles which names of Tesseract data to try and whether a given name is well formed.
 * TextLanguagesToTry maps the user's language through the table and puts the default last, while a
 * chosen value bypasses the table. It does not check that value itself; ValidTextLanguage is a
 * separate step for the caller.
 */
#include "image/text_language.h"

#include <algorithm>
#include <cctype>
#include <utility>

namespace {

// Two-letter language codes and the names of Tesseract's data for them
// (its names are the three-letter codes, with a script where a language
// has several).
constexpr std::pair<std::string_view, std::string_view> kTesseractNames[] = {
    {"af", "afr"}, {"am", "amh"}, {"ar", "ara"}, {"az", "aze"}, {"be", "bel"}, {"bg", "bul"},
    {"bn", "ben"}, {"bs", "bos"}, {"ca", "cat"}, {"cs", "ces"}, {"cy", "cym"}, {"da", "dan"},
    {"de", "deu"}, {"el", "ell"}, {"en", "eng"}, {"eo", "epo"}, {"es", "spa"}, {"et", "est"},
    {"eu", "eus"}, {"fa", "fas"}, {"fi", "fin"}, {"fr", "fra"}, {"ga", "gle"}, {"gl", "glg"},
    {"gu", "guj"}, {"he", "heb"}, {"hi", "hin"}, {"hr", "hrv"}, {"hu", "hun"}, {"hy", "hye"},
    {"id", "ind"}, {"is", "isl"}, {"it", "ita"}, {"ja", "jpn"}, {"ka", "kat"}, {"kk", "kaz"},
    {"ko", "kor"}, {"lt", "lit"}, {"lv", "lav"}, {"mk", "mkd"}, {"ml", "mal"}, {"mr", "mar"},
    {"ms", "msa"}, {"mt", "mlt"}, {"nb", "nor"}, {"nl", "nld"}, {"nn", "nor"}, {"no", "nor"},
    {"pl", "pol"}, {"pt", "por"}, {"ro", "ron"}, {"ru", "rus"}, {"sk", "slk"}, {"sl", "slv"},
    {"sq", "sqi"}, {"sr", "srp"}, {"sv", "swe"}, {"ta", "tam"}, {"th", "tha"}, {"tr", "tur"},
    {"uk", "ukr"}, {"zh", "chi_sim"},
};

bool NameCharacter(char c) { return std::isalnum(static_cast<unsigned char>(c)) != 0 || c == '_'; }

}  // namespace

// The comparison is exact, so "DE" or "de_DE" gives the empty string just as an unknown code does.
std::string TesseractLanguageOf(std::string_view language) {
  for (const auto& [code, name] : kTesseractNames)
    if (code == language) return std::string(name);
  return "";
}

bool ValidTextLanguage(std::string_view value) {
  std::size_t start = 0;
  while (true) {
    // Without a further "+", find gives npos, which the minimum turns into the end of the value.
    const std::size_t end = std::min(value.find('+', start), value.size());
    const std::string_view name = value.substr(start, end - start);
    // Empty names are refused too. For "eng+" the second round starts at 4, the value's size,
    // where substr still works and gives an empty name; "" and "eng++deu" fail in the same way.
    if (name.empty() || !std::all_of(name.begin(), name.end(), NameCharacter)) return false;
    if (end == value.size()) return true;
    start = end + 1;
  }
}

std::vector<std::string> TextLanguagesToTry(std::string_view chosen, std::string_view userLanguage) {
  if (!chosen.empty()) return {std::string(chosen)};
  std::vector<std::string> languages;
  const std::string own = TesseractLanguageOf(userLanguage);
  // Keeps the default from being listed twice: "de" gives "deu", "eng"; "en", an unknown code or
  // none gives "eng" alone. The list is thus never empty.
  if (!own.empty() && own != kDefaultTextLanguage) languages.push_back(own);
  languages.push_back(kDefaultTextLanguage);
  return languages;
}
