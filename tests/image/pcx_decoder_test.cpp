// Run-length decoding of PCX scan lines.
#include <gtest/gtest.h>

#include <random>

#include "image/line_bits.h"
#include "image/pcx_decoder.h"
#include "picture_files.h"

namespace {

// A decoder of the given coded bytes as lines of lineBytes.
struct Decoder {
  Decoder(const Bytes& coded, int lineBytes, bool invert = true) : lineBytes(lineBytes), decoder(in, lineBytes, invert) {
    in.Init(folder.Write("p.pcx", coded), StreamMode::ReadExisting, 4096);
  }
  Bytes Line() {
    Bytes line(static_cast<std::size_t>(lineBytes) + 1, 0x77);
    decoder.Decode(line.data());
    EXPECT_EQ(line.back(), 0x77) << "written past the line";
    line.pop_back();
    return line;
  }
  TempFolder folder;
  TFileStream in;
  int lineBytes;
  TPcxDecoder decoder;
};

TEST(PcxDecoder, LiteralsAndRunsAreInverted) {
  struct {
    Bytes coded;
    Bytes line;
  } const rows[] = {
      {{0xC3, 0x05}, {0xFA, 0xFA, 0xFA}},
      {{0x3F, 0x00, 0xBF}, {0xC0, 0xFF, 0x40}},
      {{0xC1, 0xC7, 0xC2, 0x00}, {0x38, 0xFF, 0xFF}},
      // A count of 0 eats its value and stores nothing.
      {{0xC0, 0x55, 0x11, 0xC2, 0x22}, {0xEE, 0xDD, 0xDD}},
  };
  for (const auto& row : rows) {
    Decoder d(row.coded, 3);
    EXPECT_EQ(d.Line(), row.line);
    EXPECT_EQ(d.decoder.Carry(), 0);
  }
  Decoder ten({0x4A, 0xC9, 0x00}, 10);
  EXPECT_EQ(ten.Line(), (Bytes{0xB5, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}));
}

TEST(PcxDecoder, KeepsBytesAsTheyAreWithoutInversion) {
  Decoder d({0xC3, 0x05}, 3, false);
  EXPECT_EQ(d.Line(), (Bytes{0x05, 0x05, 0x05}));
}

TEST(PcxDecoder, RunCrossingTheLineEndOpensTheNextLine) {
  // Line of 4: two literals, then a run of 5 (2 here, 3 in the next line).
  Decoder d({0x01, 0x02, 0xC5, 0x0F, 0x03, 0xC2, 0x04}, 4);
  EXPECT_EQ(d.Line(), (Bytes{0xFE, 0xFD, 0xF0, 0xF0}));
  EXPECT_EQ(d.decoder.Carry(), 3);
  EXPECT_EQ(d.Line(), (Bytes{0xF0, 0xF0, 0xF0, 0xFC}));
  EXPECT_EQ(d.Line(), (Bytes{0xFB, 0xFB, 0xFF, 0xFF}));  // then the end of the file: zeros
}

TEST(PcxDecoder, RunLongerThanALineFillsWholeLines) {
  Decoder d({0xFF, 0x00, 0x07}, 2);  // a run of 63 over lines of 2
  for (int line = 0; line < 31; ++line) {
    EXPECT_EQ(d.Line(), (Bytes{0xFF, 0xFF})) << line;
    EXPECT_EQ(d.decoder.Carry(), 61 - 2 * line) << line;
  }
  EXPECT_EQ(d.Line(), (Bytes{0xFF, 0xF8}));
  EXPECT_EQ(d.decoder.Carry(), 0);
}

TEST(PcxDecoder, TruncatedDataDecodesAsDarkBytes) {
  Decoder d({0x10}, 4);
  EXPECT_EQ(d.Line(), (Bytes{0xEF, 0xFF, 0xFF, 0xFF}));
  EXPECT_EQ(d.Line(), (Bytes{0xFF, 0xFF, 0xFF, 0xFF}));
}

TEST(PcxDecoder, DecodesAgainFromTheFirstLineAfterARewind) {
  // Two lines of 3 ending in a spilled run; a third line's start is carried.
  PcxParts parts;
  parts.xmax = 23;
  parts.ymax = 1;
  parts.bytesPerLine = 3;
  parts.data = {0x11, 0xC4, 0x22, 0xC3, 0x33};
  PictureReader reader(Pcx(parts), fmtPcx);
  ASSERT_TRUE(reader);
  for (int pass = 0; pass < 2; ++pass) {
    // A 0 bit is dark: the rows are the inverted bytes.
    EXPECT_EQ(reader.Row(), (Bytes{0xEE, 0xDD, 0xDD})) << pass;
    EXPECT_EQ(reader.Row(), (Bytes{0xDD, 0xDD, 0xCC})) << pass;
    ASSERT_TRUE(reader->Rewind());
  }
}

// Decoding straight into dark bits gives the bits of the decoded bytes by
// the 8-bit palette rule, line after line: random codes with light runs,
// runs crossing line ends, lines wider and narrower than the pixels, data
// ending early, read through stream buffers as small as a few codes, and
// long stretches of bytes with both top bits set (runs of such values),
// where only the parse tells codes from values; lines longer than the line
// buffer, of more planes than the pixels' one.
TEST(PcxDecoder, DarkBitsAreTheDecodedBytesJudged) {
  struct Case {
    int LineBytes, Width, Lines;
    std::size_t Buffer;
    bool Truncated, HighValues;
  };
  const Case cases[] = {{200, 200, 6, 4096, false, false},  {6000, 6000, 3, 4096, false, false},
                        {1000, 997, 5, 16, false, false},   {300, 150, 6, 4096, false, false},
                        {64, 80, 6, 4096, false, false},    {500, 500, 4, 4096, true, false},
                        {3, 3, 40, 4096, false, false},     {7000, 5999, 2, 64, false, false},
                        {3000, 2990, 5, 4096, false, true}, {900, 900, 9, 100, false, true},
                        // Beyond the line buffer: the runs of the pixels kept only.
                        {20000, 6400, 3, 4096, false, false}, {12000, 12000, 2, 100, false, true},
                        {8000, 2000, 4, 4096, true, false}};
  std::mt19937 random(11);
  for (const Case& c : cases) {
    Bytes coded;
    for (int i = 0; i < c.LineBytes * c.Lines; ++i) {
      const auto value = static_cast<std::uint8_t>(c.HighValues ? 0xC0 | random() % 64 : random());
      switch (random() % 4) {
        case 0: coded.push_back(static_cast<std::uint8_t>(random() % 0xC0)); break;
        case 1: coded.insert(coded.end(), {static_cast<std::uint8_t>(0xC0 | random() % 64), 0xFF}); break;
        default: coded.insert(coded.end(), {static_cast<std::uint8_t>(0xC0 | random() % 64), value});
      }
    }
    if (c.Truncated) coded.resize(coded.size() / 3);
    const std::string what = std::to_string(c.LineBytes) + " bytes, width " + std::to_string(c.Width);
    TempFolder folder;
    const std::string file = folder.Write("p.pcx", coded);
    TFileStream bytesIn, bitsIn;
    bytesIn.Init(file, StreamMode::ReadExisting, 4096);
    bitsIn.Init(file, StreamMode::ReadExisting, c.Buffer);
    TPcxDecoder bytes(bytesIn, c.LineBytes, true), bits(bitsIn, c.LineBytes, true);
    const std::size_t rowBytes = static_cast<std::size_t>(c.Width + 7) / 8;
    for (int line = 0; line < c.Lines; ++line) {
      // Bytes past the line read as 0: light once inverted.
      Bytes decoded(static_cast<std::size_t>(std::max(c.LineBytes, c.Width)) + 8, 0);
      bytes.Decode(decoded.data());
      Bytes want(rowBytes + 1, 0x5A), got(rowBytes + 1, 0x5A);
      LineToBits(want.data(), decoded.data(), c.Width, 8);
      const bool light = bits.DecodeDarkBits(got.data(), c.Width);
      ASSERT_EQ(got, want) << what << ", line " << line;
      EXPECT_EQ(light, std::find(decoded.begin(), decoded.begin() + c.Width, 0) != decoded.begin() + c.Width)
          << what << ", line " << line;
      EXPECT_EQ(bits.Carry(), bytes.Carry()) << what << ", line " << line;
    }
  }
}

}  // namespace
