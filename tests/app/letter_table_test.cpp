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
  // a = dot 1, b = dots 1 2, w = dots 2 4 5 6, z = dots 1 3 5 6.
  EXPECT_EQ(t['a'], 1);
  EXPECT_EQ(t['b'], 3);
  EXPECT_EQ(t['w'], 2 + 8 + 16 + 32);
  EXPECT_EQ(t['z'], 1 + 4 + 16 + 32);
  EXPECT_EQ(t['Z'], t['z']);
  EXPECT_EQ(t['1'], t['a']);
  EXPECT_EQ(t['0'], t['j']);
  EXPECT_EQ(t[' '], 0);
  EXPECT_EQ(t['.'], 2 + 16 + 32);
}

}  // namespace
