/*
 * Checks that UTF-8 text and code points convert into each other for lengths of one to four bytes,
 * and that malformed input gives an empty optional instead of a partial result.
 */
#include "platform/utf8.h"

#include <gtest/gtest.h>

namespace {

TEST(Utf8, DecodesCharactersAndRefusesWhatIsNotUtf8) {
  EXPECT_EQ(DecodeUtf8("a\xC5\xBE\xE2\x82\xAC\xF0\x9F\x98\x80"), std::u32string(U"a\u017E\u20AC\U0001F600"));
  EXPECT_EQ(DecodeUtf8(""), std::u32string());
  // Covers stray and missing continuation bytes, overlong forms, a surrogate and a value above
  // U+10FFFF.
  for (const char* bad : {"\x80", "a\xC5", "\xE2\x82", "\xC0\xAF", "\xE0\x80\xAF", "\xED\xA0\x80", "\xF4\x90\x80\x80",
                          "\xC5z", "\xFF"}) {
    EXPECT_FALSE(DecodeUtf8(bad)) << bad;
  }
}

TEST(Utf8, EncodesEveryLengthAndDecodesItBack) {
  const std::u32string points = U"a\u00E4\u010D\u20AC\U0001F600";
  const std::string text = EncodeUtf8(points);
  EXPECT_EQ(text, "a\xC3\xA4\xC4\x8D\xE2\x82\xAC\xF0\x9F\x98\x80");
  EXPECT_EQ(DecodeUtf8(text), points);
}

}  // namespace
