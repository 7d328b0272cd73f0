#include <gtest/gtest.h>

#include "app/letter_table.h"
#include "platform/file_stream.h"
#include "support/temp_folder.h"

namespace {

std::array<std::uint8_t, 256> ParseText(const std::string& text) {
  TempFolder dir;
  TFileStream stream;
  stream.Init(dir.Write("t.zaz", text), StreamMode::ReadExisting, 4096);
  EXPECT_EQ(stream.Status, stOk);
  std::array<std::uint8_t, 256> table;
  table.fill(99);
  ParseBrailleTable(stream, table);
  return table;
}

TEST(LetterTable, ReadingRules) {
  EXPECT_EQ(ParseText("").at(0), 0);
  auto t = ParseText("1\r\n3\r\n\r\n6 3\r\nx2y5\r\n63");
  EXPECT_EQ(t[0], 1);
  EXPECT_EQ(t[1], 3);
  EXPECT_EQ(t[2], 0);   // an empty line
  EXPECT_EQ(t[3], 63);  // the blank is ignored, both digits count
  EXPECT_EQ(t[4], 25);  // letters are ignored
  EXPECT_EQ(t[5], 63);  // a last line without a line end
  EXPECT_EQ(t[6], 0);
  // Line feeds without carriage returns: every digit goes into entry 0.
  auto lf = ParseText("1\n2\n3\n");
  EXPECT_EQ(lf[0], 123);
  EXPECT_EQ(lf[1], 0);
  // A number beyond a byte is kept modulo 256 and ends nothing.
  EXPECT_EQ(ParseText("999999\r\n7").at(0), 999999 % 256);
}

TEST(LetterTable, OnlyTheFirst256LinesCount) {
  std::string text;
  for (int i = 0; i < 300; ++i) text += std::to_string(i % 64) + "\r\n";
  auto t = ParseText(text);
  EXPECT_EQ(t[255], 255 % 64);
  EXPECT_EQ(t[0], 0);
  EXPECT_EQ(t[65], 1);
}

TEST(LetterTable, ShippedTableHasTheBrailleAlphabet) {
  TFileStream stream;
  stream.Init(LETTER_TABLE_FILE, StreamMode::ReadExisting, 4096);
  ASSERT_EQ(stream.Status, stOk);
  std::array<std::uint8_t, 256> t;
  ParseBrailleTable(stream, t);
  // The cells of a to z as braille dot numbers (dot n is bit n - 1).
  const char* const kLetterDots[26] = {
      "1",   "12",  "14",   "145",  "15",  "124",  "1245",  "125",  "24",   "245",  "13",   "123",   "134",
      "1345", "135", "1234", "12345", "1235", "234", "2345", "136", "1236", "2456", "1346", "13456", "1356"};
  for (int i = 0; i < 26; ++i) {
    int cell = 0;
    for (const char* d = kLetterDots[i]; *d; ++d) cell |= 1 << (*d - '1');
    EXPECT_EQ(t['a' + i], cell) << static_cast<char>('a' + i);
    EXPECT_EQ(t['A' + i], cell) << static_cast<char>('A' + i);
  }
  // The digits 1..9 and 0 take the cells of a..j.
  for (int i = 0; i < 10; ++i) EXPECT_EQ(t['0' + (i + 1) % 10], t['a' + i]) << i;
  EXPECT_EQ(t[' '], 0);
  EXPECT_EQ(t['.'], 2 + 16 + 32);
}

}  // namespace
