// Text translated into braille cells by liblouis, the braille translator of
// the Linux desktop, with a table list in the user's language and grade
// ("en-ueb-g1.ctb", "de-g2.ctb", "sl-si-g1.utb"). liblouis and its tables
// live in a module beside the program (dudivizi-braille.so), loaded the
// first time a translation or a table is asked for: a conversion without
// labels neither loads nor starts it.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "document/braille_module.h"
#include "platform/utf8.h"

constexpr char kBrailleModuleFile[] = "dudivizi-braille.so";
// The table when the user's language has none of its own.
constexpr char kDefaultBrailleTable[] = "en-ueb-g1.ctb";

// One braille cell: bit k - 1 raised for dot k (dots 1, 2, 3 down the left
// column, 4, 5, 6 down the right, 7 and 8 below them), the order of the
// letter table and of liblouis' own dot patterns. 0 is a blank cell.
using TBrailleCell = std::uint8_t;

struct TBrailleTranslation {
  std::vector<TBrailleCell> Cells;  // one a character of the translation
  // The first character of the text that the table list has no braille
  // for, or 0. liblouis writes such a character as an escape of its code
  // ("\x010c/"): cells that a reader feels as letters and digits, not as
  // the character, so a label refuses them (UndefinedText).
  char32_t Undefined = 0;
  std::string TableList;  // the table list it was translated with
  // Empty when the text was translated; otherwise why not, in words for the
  // user that name the table list or the module.
  std::string Failure;
  bool Ok() const { return Failure.empty(); }
};

class TBrailleTranslator {
 public:
  // modulePath: the module's file; it is not touched until it is needed.
  explicit TBrailleTranslator(std::string modulePath);

  // The cells of UTF-8 text translated by the table list (names separated by
  // commas, as liblouis takes them).
  TBrailleTranslation Translate(std::string_view text, std::string_view tableList);
  // Empty when the table list can be used; otherwise why not, naming it.
  std::string CheckTable(std::string_view tableList);
  // The table that liblouis' metadata gives for the language of a locale
  // name (LC_ALL or LANG: "sl_SI.UTF-8"), literary braille and uncontracted
  // when the language has such a table; kDefaultBrailleTable for "C",
  // "POSIX", an empty name, a language without a table, or when the module
  // cannot be loaded (the translation then says why).
  std::string TableForLocale(std::string_view locale);

 private:
  // The module's entries, loaded on first use; the failure text otherwise.
  const TBrailleModuleEntries* Entries(std::string& failure);

  std::string ModulePath;
  std::optional<TBrailleModuleEntries> Loaded;
  std::string LoadFailure;
};

// A table list as a user may write it ("de-g2.ctb, en-ueb-g1.ctb", typed
// in the options form) as liblouis takes it: without the blanks around
// each name, which liblouis would take for part of the name.
std::string TidyTableList(std::string_view tableList);

// Why a text with an undefined character (TBrailleTranslation::Undefined)
// is refused, in words that follow its name ("Label "Čaj" ..."): the
// character, its code and the table list.
std::string UndefinedText(char32_t undefined, std::string_view tableList);

// The language of a locale name: "sl" for "sl_SI.UTF-8" or "sl_SI@euro";
// empty for "C", "POSIX", an empty name or one that does not start with a
// language code.
std::string LanguageOfLocale(std::string_view locale);
