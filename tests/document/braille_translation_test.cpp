// The translation through the braille module, compared with liblouis' own
// translation made now by its Python binding (tests/reference/louis_cells.py).
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "document/braille_translation.h"
#include "support/temp_folder.h"

namespace {

struct Case {
  const char* Name;
  const char* Table;
  const char* Text;
};

// The order matters: the reference cells come back as one line per case and are matched to these
// by index alone.
const Case kCases[] = {
    {"digits and the number sign", "en-ueb-g1.ctb", "Room 12, floor 3"},
    {"capitals: a letter, a word, a passage", "en-ueb-g1.ctb", "Main ST and THE OLD TOWN HALL"},
    {"grade 2 contractions", "en-ueb-g2.ctb", "the knowledge of children"},
    {"Slovenian with its accented letters", "sl-si-g1.utb", "Čaša in žaba, Šiška 5"},
    {"German grade 2 with umlauts and sharp s", "de-g2.ctb", "Große Straße über München"},
    {"a table list", "unicode.dis,de-g1.ctb", "Ölberg"},
    // Each unknown character becomes an escape of many cells: far more
    // braille than text, past the room first given to liblouis.
    {"a translation many times longer than its text", "en-ueb-g1.ctb",
     "☃☃☃☃☃☃☃☃☃☃☃☃☃☃☃☃☃☃☃☃☃☃☃☃☃☃☃☃☃☃☃☃☃☃☃☃☃☃☃☃"},
    {"blanks kept as blank cells", "en-ueb-g1.ctb", "  a  b  "},
};

// liblouis' cells for every case, one line each, by the Python binding.
std::vector<std::vector<TBrailleCell>> ReferenceCells() {
  TempFolder folder;
  std::string input;
  // A tab parts the table from the text and a newline ends the case, so neither may occur inside a
  // table name or a text.
  for (const Case& c : kCases) input += std::string(c.Table) + "\t" + c.Text + "\n";
  const std::string inputFile = folder.Write("cases.txt", input);
  const std::string command = std::string("/usr/bin/python3 ") + REFERENCE_DIR + "/louis_cells.py < " + inputFile;
  std::FILE* pipe = popen(command.c_str(), "r");
  std::string output;
  // Without a pipe the output stays empty and no rows are returned, which the caller's size check
  // reports. A script that prints nothing ends the same way.
  if (pipe) {
    char buffer[4096];
    // The length is passed along because fread puts no terminating zero into the buffer. A count
    // of 0 ends the loop.
    for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;) output.append(buffer, n);
    pclose(pipe);
  }
  std::vector<std::vector<TBrailleCell>> cells;
  std::istringstream lines(output);
  for (std::string line; std::getline(lines, line);) {
    std::istringstream numbers(line);
    // The row is added before its numbers are read, so an empty line still yields an empty row and
    // the later rows stay in step with their cases.
    std::vector<TBrailleCell>& row = cells.emplace_back();
    for (int n; numbers >> n;) row.push_back(static_cast<TBrailleCell>(n));
  }
  return cells;
}

TEST(BrailleTranslation, GivesLiblouisOwnCells) {
  const auto reference = ReferenceCells();
  // An assertion rather than an expectation: the loop below indexes the reference by case and
  // would run past a shorter one.
  ASSERT_EQ(reference.size(), std::size(kCases)) << "python3-louis gave no reference";
  TBrailleTranslator translator(BRAILLE_MODULE_FILE);
  for (std::size_t i = 0; i < std::size(kCases); ++i) {
    const Case& c = kCases[i];
    const TBrailleTranslation t = translator.Translate(c.Text, c.Table);
    EXPECT_TRUE(t.Ok()) << c.Name << ": " << t.Failure;
    EXPECT_EQ(t.Cells, reference[i]) << c.Name;
  }
}

TEST(BrailleTranslation, SignsAndContractionsAreThere) {
  // Independent of the reference: what a reader must feel.
  TBrailleTranslator translator(BRAILLE_MODULE_FILE);
  // Dot n is bit n - 1 of a cell: 0x3C is dots 3-4-5-6, 0x20 is dot 6, 0x01 is dot 1 and 0x03 is
  // dots 1-2.
  constexpr TBrailleCell kNumberSign = 0x3C, kCapitalSign = 0x20, kA = 0x01, kB = 0x03;
  EXPECT_EQ(translator.Translate("12", "en-ueb-g1.ctb").Cells, (std::vector<TBrailleCell>{kNumberSign, kA, kB}));
  EXPECT_EQ(translator.Translate("A", "en-ueb-g1.ctb").Cells, (std::vector<TBrailleCell>{kCapitalSign, kA}));
  // "the" is one cell (dots 2-3-4-6) in grade 2, three in grade 1.
  EXPECT_EQ(translator.Translate("the", "en-ueb-g2.ctb").Cells, (std::vector<TBrailleCell>{0x2E}));
  EXPECT_EQ(translator.Translate("the", "en-ueb-g1.ctb").Cells.size(), 3u);
}

TEST(BrailleTranslation, ACharacterWithoutBrailleIsNamed) {
  // liblouis writes such a character as an escape of its code, which no
  // reader takes for the character: the translation names it.
  TBrailleTranslator translator(BRAILLE_MODULE_FILE);
  // Undefined is the first character of the text that the table has no braille for, or 0 if there
  // is none.
  const struct {
    const char* Table;
    const char* Text;
    char32_t Undefined;
  } cases[] = {
      {"en-ueb-g1.ctb", "Room 12, floor 3", 0},
      {"sl-si-g1.utb", "Čaša in žaba", 0},
      {"en-ueb-g1.ctb", "„Haus“", U'„'},       // German quotes in an English table
      {"es-g1.ctb", "25 °C", U'°'},
      {"es-g1.ctb", "Čaj #2", U'Č'},           // the first of two
      {"it-it-comp6.utb", "Nord-est", U'-'},  // ASCII too
      {"en-ueb-g1.ctb", "\xE2\x98\x83", U'\u2603'},
  };
  for (const auto& c : cases) {
    const TBrailleTranslation t = translator.Translate(c.Text, c.Table);
    // A character without braille is no failure: the translation stays Ok, and a caller has to
    // look at Undefined to learn of it.
    EXPECT_TRUE(t.Ok()) << c.Text << ": " << t.Failure;
    EXPECT_EQ(t.Undefined, c.Undefined) << c.Text << " in " << c.Table;
  }
  EXPECT_EQ(UndefinedText(U'°', "es-g1.ctb"), "holds \"°\" (U+00B0), which braille table \"es-g1.ctb\" has no braille for");
  // A no-break space would show as a mere gap between the quotes, so the message gives its code
  // alone.
  EXPECT_EQ(UndefinedText(U'\u00A0', "x.ctb"), "holds U+00A0, which braille table \"x.ctb\" has no braille for");
}

TEST(BrailleTranslation, FailuresNameWhatFailed) {
  TBrailleTranslator translator(BRAILLE_MODULE_FILE);
  // Every piece in Said must occur in the failure message. TableFails tells a bad table, which
  // CheckTable reports as well, from a bad text, which only Translate can notice.
  struct Failing {
    const char* Table;
    std::string Text;
    std::vector<std::string> Said;
    bool TableFails;
  };
  // In a table list the message names both the whole list and the member that is missing. The
  // Latin-1 literal is split before its last letter because a hex escape takes in every hex digit
  // that follows, and e is one.
  const Failing cases[] = {
      {"no-such-table.ctb", "a", {"Braille table \"no-such-table.ctb\" cannot be used", "no-such-table.ctb'"}, true},
      {"en-ueb-g1.ctb,missing.utb", "a", {"\"en-ueb-g1.ctb,missing.utb\"", "'missing.utb'"}, true},
      {"", "a", {"No braille table given."}, true},
      {"en-ueb-g1.ctb", "Gr\xF6\xDF" "e", {"not UTF-8"}, false},  // Latin-1
  };
  for (const Failing& f : cases) {
    const TBrailleTranslation t = translator.Translate(f.Text, f.Table);
    EXPECT_FALSE(t.Ok()) << f.Table;
    EXPECT_TRUE(t.Cells.empty()) << f.Table;
    for (const std::string& said : f.Said) EXPECT_NE(t.Failure.find(said), std::string::npos) << t.Failure;
    // CheckTable returns an empty string for a usable table and the reason otherwise.
    EXPECT_EQ(translator.CheckTable(f.Table).empty(), !f.TableFails) << f.Table;
  }
  EXPECT_EQ(translator.CheckTable("en-ueb-g2.ctb"), "");
  // An empty text is translated without failure, unlike the empty table name above.
  EXPECT_TRUE(translator.Translate("", "en-ueb-g1.ctb").Ok());
}

TEST(BrailleTranslation, AMissingModuleIsNamedAndTheTableFallsBack) {
  TempFolder folder;
  // The folder is new and empty, so this path names no file. Constructing the translator still
  // works, and the failure appears only when a translation is asked for.
  const std::string path = folder / "dudivizi-braille.so";
  TBrailleTranslator translator(path);
  const TBrailleTranslation t = translator.Translate("a", "en-ueb-g1.ctb");
  EXPECT_FALSE(t.Ok());
  // Position 0 means that the message begins with this text. The reason after it is left open and
  // only printed if the check fails.
  EXPECT_EQ(t.Failure.find("The braille module \"" + path + "\" cannot be loaded: "), 0u) << t.Failure;
  // Choosing a table still gives an answer without the module.
  EXPECT_EQ(translator.TableForLocale("de_DE.UTF-8"), kDefaultBrailleTable);
}

// The language lines of a table's metadata ("#+language: de").
bool TableHasLanguage(const std::string& table, const std::string& language) {
  // If the file cannot be opened, the loop does not run and the answer is false, so a table that
  // is not installed here fails the check.
  std::ifstream in("/usr/share/liblouis/tables/" + table);
  for (std::string line; std::getline(in, line);) {
    if (!line.starts_with("#+language:")) continue;
    // The key is 11 characters long: "#+language: de" leaves " de", and the next line strips it to
    // "de". The comparison is exact, so a value such as "de-AT" does not count as "de". A table
    // may list several languages, so the search goes on after a mismatch.
    std::string value = line.substr(11);
    value.erase(0, value.find_first_not_of(' '));
    if (value == language) return true;
  }
  return false;
}

TEST(BrailleTranslation, TheLocaleChoosesATableOfItsLanguage) {
  TBrailleTranslator translator(BRAILLE_MODULE_FILE);
  // Danish: the best match is an eight-dot table, and a six-dot one is had;
  // Turkish: the only one says eight dots but gives its letters in six.
  for (const char* locale : {"sl_SI.UTF-8", "de_AT.UTF-8@euro", "cs_CZ", "fr_FR.UTF-8", "da_DK.UTF-8", "tr_TR"}) {
    const std::string table = translator.TableForLocale(locale);
    // The locale is cut to its language first: "de_AT.UTF-8@euro" is looked up as "de".
    EXPECT_TRUE(TableHasLanguage(table, LanguageOfLocale(locale))) << locale << " gave " << table;
    EXPECT_EQ(translator.CheckTable(table), "") << table;
    // The loop's reference keeps the whole temporary translation alive because Cells is a data
    // member. The text mixes a capital, a small letter, a blank and digits, and 0xC0 masks the
    // bits of dots 7 and 8.
    for (TBrailleCell cell : translator.Translate("Ab 12", table).Cells) {
      EXPECT_EQ(cell & 0xC0, 0) << locale << ": " << table << " gives dots 7 or 8";
    }
  }
  // English, locales that name no language and a language without a table all end at the default.
  for (const char* locale : {"en_GB.UTF-8", "C", "POSIX", "", "C.UTF-8", "xx_YY.UTF-8"}) {
    EXPECT_EQ(translator.TableForLocale(locale), kDefaultBrailleTable) << locale;
  }
}

TEST(BrailleTranslation, ATableListLosesTheBlanksAroundItsNames) {
  EXPECT_EQ(TidyTableList("de-g2.ctb, en-ueb-g1.ctb"), "de-g2.ctb,en-ueb-g1.ctb");
  EXPECT_EQ(TidyTableList("  sl-si-g1.utb \t"), "sl-si-g1.utb");
  EXPECT_EQ(TidyTableList("a.ctb,,b.ctb ,"), "a.ctb,,b.ctb,") << "only blanks go: liblouis judges the rest";
  // Blanks alone leave an empty list, which Translate answers with "No braille table given."
  EXPECT_EQ(TidyTableList("   "), "");
  TBrailleTranslator translator(BRAILLE_MODULE_FILE);
  // The tidied list is also given to the module, to show that it is accepted as a list.
  EXPECT_EQ(translator.CheckTable(TidyTableList("unicode.dis , de-g1.ctb")), "");
}

TEST(LocaleLanguage, IsTheLeadingLanguageCode) {
  // The accepted codes are two or three small letters, followed by the end, an underscore or an at
  // sign. "EN_us" fails on its capitals, "english" on its length and "en type:computer" on the
  // blank after the code.
  const std::pair<const char*, const char*> cases[] = {
      {"sl_SI.UTF-8", "sl"}, {"de", "de"}, {"ast_ES.UTF-8", "ast"}, {"sr@latin", "sr"}, {"pt_BR", "pt"},
      {"C", ""}, {"POSIX", ""}, {"C.UTF-8", ""}, {"", ""}, {"EN_us", ""}, {"english", ""},
      {"en type:computer", ""},  // nothing of it reaches liblouis' query
  };
  for (const auto& [locale, language] : cases) EXPECT_EQ(LanguageOfLocale(locale), language) << locale;
}

}  // namespace
