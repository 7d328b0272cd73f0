// Tesseract's language data for a run: its names, the values of
// --text-language taken, and the order in which data is tried.
#include <gtest/gtest.h>

#include "image/text_language.h"

namespace {

TEST(TesseractLanguageOf, NamesTheDataOfALanguageCode) {
  EXPECT_EQ(TesseractLanguageOf("de"), "deu");
  EXPECT_EQ(TesseractLanguageOf("sl"), "slv");
  // This name holds an underscore, so ValidTextLanguage has to accept that character as well as
  // letters.
  EXPECT_EQ(TesseractLanguageOf("zh"), "chi_sim");
  // An unknown code and an empty one both give an empty name, which TextLanguagesToTry drops from
  // its list instead of trying.
  EXPECT_EQ(TesseractLanguageOf("xx"), "");
  EXPECT_EQ(TesseractLanguageOf(""), "");
}

TEST(ValidTextLanguage, TakesNamesJoinedByPlusAndNoPaths) {
  for (const char* good : {"eng", "chi_sim", "deu+eng", "Fraktur"}) EXPECT_TRUE(ValidTextLanguage(good)) << good;
  for (const char* bad : {"", "+eng", "eng+", "deu++eng", "../eng", "/tmp/x", "eng.traineddata", "de u", "script/Latin"})
    EXPECT_FALSE(ValidTextLanguage(bad)) << bad;
}

TEST(TextLanguagesToTry, TheChoiceAloneElseTheUsersLanguageThenEnglish) {
  // A choice gets no fallback: neither the user's language nor English follows it.
  EXPECT_EQ(TextLanguagesToTry("fra", "de"), (std::vector<std::string>{"fra"}));
  EXPECT_EQ(TextLanguagesToTry("", "de"), (std::vector<std::string>{"deu", "eng"}));
  // The user's language is already English here, so "eng" is listed once, not twice.
  EXPECT_EQ(TextLanguagesToTry("", "en"), (std::vector<std::string>{"eng"}));
  EXPECT_EQ(TextLanguagesToTry("", ""), (std::vector<std::string>{"eng"}));
  EXPECT_EQ(TextLanguagesToTry("", "xx"), (std::vector<std::string>{"eng"}));
}

}  // namespace
