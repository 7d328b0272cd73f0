// Reading and checking the picture header, and the sizes derived from it.
#include <gtest/gtest.h>

#include "picture_files.h"

namespace {

// The text that stands behind code 4 when the failure brings no text of its own. The header cases
// compare the bare failure, so they expect an empty string with code 4; the tests that run the
// application expect this sentence.
constexpr char kNotValid[] = "This is not a valid PCX or BMP image file";
constexpr char kTooBig[] = "Image is too big";

// Filled in two ways: Open puts in just the failure's own text, RunSetUp the whole message from
// the console. The same bad mark is therefore {4, ""} through the one and {4, kNotValid} through
// the other.
struct Outcome {
  int code;         // exit code, 0 when the set-up passes
  std::string text; // the extra text and message written
};

// The failure opening the picture gives: its code and the text before the
// code's own message.
Outcome Open(const Bytes& file, std::uint8_t format) {
  PictureReader reader(file, format);
  // A reader holds either a picture or a failure: a null picture must come with a code other than
  // 0, and an open one with code 0.
  EXPECT_EQ(reader.picture == nullptr, reader.failure.Code != 0);
  return {reader.failure.Code, reader.failure.Text};
}

// The application's set-up of the picture: what it ends the program with.
Outcome RunSetUp(const Bytes& file, std::uint8_t format, std::size_t heapLimit = SIZE_MAX) {
  // The folder and the console are declared before the application, so they are destroyed after
  // it.
  TempFolder folder;
  const std::string name = folder.Write(format == fmtPcx ? "p.pcx" : "p.bmp", file);
  RecordingConsole console;
  auto app = PictureApp(console, name, format);
  // The limit has to be in place before the set-up runs, since that is where the strip is
  // allocated.
  app->HeapLimit = heapLimit;
  const int code = EndCode([&] { app->SetUpPicture(); });
  // EndCode's -1000 is taken as the set-up having returned without ending the program, which this
  // test writes as code 0.
  if (code == -1000) return {0, ""};
  const std::string prefix = "Error!\r\r\n   ";
  EXPECT_EQ(console.Output.substr(0, prefix.size()), prefix);
  EXPECT_EQ(console.Output.back(), '\n');
  // Cuts off the 12 characters of the prefix and the final line feed, so "Error!\r\r\n   Image is
  // too big\n" leaves "Image is too big".
  return {code, console.Output.substr(prefix.size(), console.Output.size() - prefix.size() - 1)};
}

// A picture that passes the checks, from which the cases depart by a field or two. A row of 16
// pixels at 8 bits is 16 bytes, already a multiple of four, so the 64 pixel bytes need no padding.
BmpParts GoodBmp() {
  BmpParts parts;
  parts.width = 16;
  parts.height = 4;
  parts.bits = 8;
  parts.palette = Palette({0xFFFFFF, 0x000000});
  parts.pixels = Bytes(16 * 4, 0);
  return parts;
}

// Xmax and Ymax are inclusive: 0 to 15 is 16 pixels and 0 to 3 is 4 rows. At 1 bit a pixel, 16
// pixels fill the 2 bytes a line.
PcxParts GoodPcx() {
  PcxParts parts;
  parts.xmax = 15;
  parts.ymax = 3;
  parts.bytesPerLine = 2;
  return parts;
}

// One row of a table of header checks. The change is a plain function pointer, so the lambdas in
// the tables cannot capture anything.
template <class Parts>
struct HeaderCase {
  const char* what;
  void (*change)(Parts&);
  Outcome expected;
};

// Runs a table against one encoder and one format; the table's length N is deduced from the array.
template <class Parts, std::size_t N>
void CheckCases(const HeaderCase<Parts> (&cases)[N], const Parts& good, Bytes (*encode)(const Parts&),
                std::uint8_t format) {
  for (const HeaderCase<Parts>& c : cases) {
    // A fresh copy for each case, so that one change does not carry over into the next.
    Parts parts = good;
    c.change(parts);
    const Outcome got = Open(encode(parts), format);
    EXPECT_EQ(got.code, c.expected.code) << c.what;
    EXPECT_EQ(got.text, c.expected.text) << c.what;
  }
}

// Code 4 is for a malformed header, 10 for a recognised kind that is not supported, with its own
// text, and 6 for a side beyond 1048576. Where a case sets the pixels, their count follows the
// rows padded to four bytes: 6001 pixels at 8 bits take 6004 bytes, and 1048576 pixels at 1 bit
// take 131072, times 4 rows is 1 << 19.
const HeaderCase<BmpParts> kBmpCases[] = {
    {"accepted", [](BmpParts&) {}, {0, ""}},
    {"mark", [](BmpParts& s) { s.mark = "BA"; }, {4, ""}},
    {"24 bit", [](BmpParts& s) { s.bits = 24; }, {0, ""}},
    {"16 bit", [](BmpParts& s) { s.bits = 16; }, {0, ""}},
    {"32 bit", [](BmpParts& s) { s.bits = 32; }, {0, ""}},
    {"2 bit", [](BmpParts& s) { s.bits = 2; }, {0, ""}},
    {"64 bit", [](BmpParts& s) { s.bits = 64; }, {10, "64 bit bitmap is not supported"}},
    {"0 bit", [](BmpParts& s) { s.bits = 0; }, {4, ""}},
    {"RLE8", [](BmpParts& s) { s.compression = 1; }, {0, ""}},
    {"RLE4", [](BmpParts& s) { s.compression = 2; s.bits = 4; }, {0, ""}},
    {"RLE4 on 8 bits", [](BmpParts& s) { s.compression = 2; }, {10, "Compressed bitmap is not supported"}},
    {"a JPEG inside", [](BmpParts& s) { s.compression = 4; }, {10, "Bitmap holding a JPEG picture is not supported"}},
    {"a PNG inside", [](BmpParts& s) { s.compression = 5; }, {10, "Bitmap holding a PNG picture is not supported"}},
    {"bit fields in a 124-byte header",
     [](BmpParts& s) { s.compression = 3; s.headerSize = 124; }, {10, "Compressed bitmap is not supported"}},
    {"bit fields, 32 bits", [](BmpParts& s) { s.compression = 3; s.bits = 32; s.headerSize = 124; }, {0, ""}},
    {"24 bits 6000 wide: a row beyond the line buffer", [](BmpParts& s) { s.bits = 24; s.width = 6000; }, {0, ""}},
    {"width 0", [](BmpParts& s) { s.width = 0; }, {4, ""}},
    {"height 0", [](BmpParts& s) { s.height = 0; }, {4, ""}},
    {"top-down rows", [](BmpParts& s) { s.height = -4; }, {0, ""}},
    {"top-down RLE", [](BmpParts& s) { s.height = -4; s.compression = 1; }, {4, ""}},
    {"negative width", [](BmpParts& s) { s.width = -16; }, {4, ""}},
    {"6000 wide", [](BmpParts& s) { s.width = 6000; }, {0, ""}},
    {"6000 high", [](BmpParts& s) { s.height = 6000; }, {0, ""}},
    // Beyond 6000 a side: reduced as it is read, up to 1048576 a side.
    {"6001 wide", [](BmpParts& s) { s.width = 6001; s.pixels = Bytes(6004 * 4); }, {0, ""}},
    {"6001 high", [](BmpParts& s) { s.height = 6001; s.pixels = Bytes(16 * 6001); }, {0, ""}},
    {"1048576 wide", [](BmpParts& s) { s.width = 1 << 20; s.bits = 1; s.pixels = Bytes(1 << 19); }, {0, ""}},
    {"1048577 wide", [](BmpParts& s) { s.width = (1 << 20) + 1; s.bits = 1; }, {6, ""}},
    {"1048577 high", [](BmpParts& s) { s.height = (1 << 20) + 1; }, {6, ""}},
    {"1048577 high, top-down", [](BmpParts& s) { s.height = -(1 << 20) - 1; }, {6, ""}},
    // Order of the checks: the earlier one wins.
    {"JPEG before the bit count", [](BmpParts& s) { s.bits = 3; s.compression = 4; },
     {10, "Bitmap holding a JPEG picture is not supported"}},
    {"64 bit before compression", [](BmpParts& s) { s.bits = 64; s.compression = 1; },
     {10, "64 bit bitmap is not supported"}},
    {"bit count before compression", [](BmpParts& s) { s.bits = 3; s.compression = 2; }, {4, ""}},
    {"compression before size", [](BmpParts& s) { s.compression = 2; s.width = 7000; },
     {10, "Compressed bitmap is not supported"}},
    {"size sign before 6000", [](BmpParts& s) { s.width = -1; s.height = 7000; }, {4, ""}},
};

TEST(BmpHeaderChecks, EachCaseEndsWithItsCodeAndText) { CheckCases(kBmpCases, GoodBmp(), Bmp, fmtBmp); }

// The extents are signed and inclusive: -3000 to 2999 is 6000 pixels, -32768 to 32767 is 65536.
// That is the most 16-bit fields can give and lies below the 1048576 a side allowed, so no case
// here expects code 6. A stored line is the bytes a line times the planes: 2 x 3001 is 6002.
const HeaderCase<PcxParts> kPcxCases[] = {
    {"accepted", [](PcxParts&) {}, {0, ""}},
    {"mark", [](PcxParts& s) { s.mark = 0x0B; }, {4, ""}},
    {"4 bit", [](PcxParts& s) { s.bits = 4; }, {10, "4 bit PCX image is not supported"}},
    {"2 bit", [](PcxParts& s) { s.bits = 2; }, {10, "2 bit PCX image is not supported"}},
    {"8 bit, 3 planes", [](PcxParts& s) { s.bits = 8; s.planes = 3; s.bytesPerLine = 16; }, {0, ""}},
    {"Xmax < Xmin", [](PcxParts& s) { s.xmin = 5; s.xmax = 4; }, {4, ""}},
    {"Ymax < Ymin", [](PcxParts& s) { s.ymin = 3; s.ymax = -1; }, {4, ""}},
    {"no planes", [](PcxParts& s) { s.planes = 0; }, {4, ""}},
    {"no bytes a line", [](PcxParts& s) { s.bytesPerLine = 0; }, {4, ""}},
    {"6000 wide", [](PcxParts& s) { s.xmin = -3000; s.xmax = 2999; s.bytesPerLine = 750; }, {0, ""}},
    // Every size a PCX header can give is read, beyond 6000 pixels a side or
    // 6001 bytes a line reduced as it is read.
    {"6001 wide", [](PcxParts& s) { s.xmin = -3000; s.xmax = 3000; s.bytesPerLine = 752; }, {0, ""}},
    {"6001 high", [](PcxParts& s) { s.ymax = 6000; }, {0, ""}},
    {"65536 wide and high", [](PcxParts& s) { s.xmin = s.ymin = -32768; s.xmax = s.ymax = 32767; }, {0, ""}},
    {"line of 6001 bytes", [](PcxParts& s) { s.bits = 8; s.bytesPerLine = 6001; }, {0, ""}},
    {"line of 6002 bytes", [](PcxParts& s) { s.bits = 8; s.planes = 2; s.bytesPerLine = 3001; }, {0, ""}},
    {"line of 65535 x 255 bytes", [](PcxParts& s) { s.planes = 255; s.bytesPerLine = 65535; }, {0, ""}},
    // Order of the checks.
    {"mark before depth", [](PcxParts& s) { s.mark = 0; s.bits = 4; }, {4, ""}},
    {"depth before extent", [](PcxParts& s) { s.bits = 24; s.xmin = 20; }, {10, "24 bit PCX image is not supported"}},
    {"line length before 6000", [](PcxParts& s) { s.planes = 0; s.xmax = 7000; }, {4, ""}},
};

TEST(PcxHeaderChecks, EachCaseEndsWithItsCodeAndText) { CheckCases(kPcxCases, GoodPcx(), Pcx, fmtPcx); }

// The application ends the program with the code's own message, after the
// text the failure gives.
TEST(PictureSetUp, FailuresEndTheProgramWithTheirMessages) {
  PcxParts deep = GoodPcx();
  deep.bits = 4;
  BmpParts big = GoodBmp();
  // 2097152 pixels, twice the widest side accepted.
  big.width = 2 << 20;
  // Codes 4 and 6 bring no text, so the code's message stands alone; code 10 brings its own
  // sentence and nothing may follow it.
  const struct {
    Bytes file;
    std::uint8_t format;
    Outcome expected;
  } rows[] = {
      {Bytes{}, fmtPcx, {4, kNotValid}},
      {Pcx(deep), fmtPcx, {10, "4 bit PCX image is not supported"}},
      {Bmp(big), fmtBmp, {6, kTooBig}},
  };
  for (const auto& row : rows) {
    const Outcome got = RunSetUp(row.file, row.format);
    EXPECT_EQ(got.code, row.expected.code);
    EXPECT_EQ(got.text, row.expected.text);
  }
}

// The file also has a bad mark, which would give code 4. Getting code 5 shows that the strip is
// allocated before the header is looked at.
TEST(PictureSetUp, NoStripMemoryEndsBeforeTheHeaderIsRead) {
  Bytes badMark = Pcx(GoodPcx());
  badMark[0] = 0;
  const Outcome got = RunSetUp(badMark, fmtPcx, kStripBytes - 1);
  EXPECT_EQ(got.code, 5);
  EXPECT_EQ(got.text, "Not enough memory");
}

// A header read that meets the end of the file gives only zero bytes, the
// mark included.
TEST(PictureSetUp, TruncatedHeadersAreNotValid) {
  // The 127 bytes are one short of the 128-byte PCX header. Their first byte is the right mark,
  // but the short read discards it.
  for (const Bytes& file : {Bytes{0x0A}, Bytes(127, 0x0A), Bytes{}}) EXPECT_EQ(Open(file, fmtPcx).code, 4);
  for (const Bytes& file : {Bytes{'B', 'M'}, Bytes{}}) EXPECT_EQ(Open(file, fmtBmp).code, 4);
  // Cut after a valid file header: zero-valued fields, so 0 bits a pixel.
  Bytes cut = Bmp(GoodBmp());
  // The file header takes 14 bytes, so 6 bytes of the information header are left, too few for a
  // full read.
  cut.resize(20);
  EXPECT_EQ(Open(cut, fmtBmp).code, 4);
}

struct Sizes {
  int width, height, lineBytes;
  bool operator==(const Sizes&) const = default;
};

// GoogleTest finds this by its name and prints a mismatch as "640x480, 320" instead of raw bytes.
void PrintTo(const Sizes& s, std::ostream* out) { *out << s.width << "x" << s.height << ", " << s.lineBytes; }

Sizes SizesOf(const Bytes& file, std::uint8_t format) {
  PictureReader reader(file, format);
  // A picture that does not open gives all zeros, which no expectation here matches, so it shows
  // up as a failed comparison.
  if (!reader) return {};
  return {reader->Width(), reader->Height(), static_cast<int>(reader->StoredLineBytes())};
}

TEST(PictureSetUp, DerivesSizesFromTheHeader) {
  // 640 pixels at 1 bit are 80 bytes, and four planes of them make a stored line of 320.
  PcxParts vga = GoodPcx();
  vga.xmax = 639;
  vga.ymax = 479;
  vga.planes = 4;
  vga.bytesPerLine = 80;
  EXPECT_EQ(SizesOf(Pcx(vga), fmtPcx), (Sizes{640, 480, 320}));

  // From -10 to 9 is 20 pixels, and equal Ymin and Ymax still make one row. The line stays at the
  // header's 2 bytes although 20 bits would need 3: it is not worked out from the width.
  PcxParts offset = GoodPcx();
  offset.xmin = -10;
  offset.xmax = 9;
  offset.ymin = 100;
  offset.ymax = 100;
  EXPECT_EQ(SizesOf(Pcx(offset), fmtPcx), (Sizes{20, 1, 2}));

  // BMP rows are rounded up to a multiple of four bytes: 100 pixels at 1 bit need 13 bytes and
  // take 16, 12 pixels at 4 bits need 6 and take 8.
  struct {
    int bits, width, lineBytes;
  } const rows[] = {{1, 100, 16}, {8, 4, 4}, {8, 10, 12}, {4, 12, 8}, {1, 6000, 752}, {4, 1, 4}};
  for (const auto& row : rows) {
    BmpParts parts = GoodBmp();
    parts.bits = static_cast<std::uint16_t>(row.bits);
    parts.width = row.width;
    parts.height = 3;
    EXPECT_EQ(SizesOf(Bmp(parts), fmtBmp).lineBytes, row.lineBytes) << row.bits << " bit, " << row.width;
  }
}

TEST(PictureSetUp, CoreHeaderGivesItsSixteenBitSizes) {
  BmpParts parts = GoodBmp();
  parts.headerSize = 12;
  // Unsigned in a core header, then reduced by 7 to fit the strip on 76 x
  // 112 dots (by 6, 6667 pixels, a side would be too long).
  parts.width = 40000;
  parts.pixels = Bytes(40000 * 4);
  // Both sides round up: 40000 / 7 gives 5715 and 4 / 7 gives 1. The line is that of the reduced
  // picture at one bit a pixel, 5715 bits in 715 bytes, not the 40000 bytes in the file.
  EXPECT_EQ(SizesOf(Bmp(parts), fmtBmp), (Sizes{5715, 1, 715}));
  // Small enough to be kept as it is, so the line length is the file's again: 100 bits in 13
  // bytes, padded to 16.
  parts.width = 100;
  parts.height = 7;
  parts.bits = 1;
  EXPECT_EQ(SizesOf(Bmp(parts), fmtBmp), (Sizes{100, 7, 16}));
}

// The first palette entry decides whether set bits are dark, wherever the
// information header of the tool that wrote the file ends.
TEST(PictureSetUp, FirstPaletteEntryFollowsTheHeaderOfAnySize) {
  // Black has to match exactly: 0x000001 is nearly black and still does not invert.
  struct {
    std::uint32_t headerSize;
    std::uint32_t firstColour;
    bool invert;
  } const rows[] = {
      {40, 0x000000, true}, {40, 0xFFFFFF, false}, {40, 0x000001, false},
      {108, 0x000000, true}, {108, 0xFFFFFF, false}, {124, 0x000000, true},
      {124, 0xFFFFFF, false}, {12, 0x000000, true}, {12, 0x808080, false},
  };
  for (const auto& row : rows) {
    BmpParts parts = GoodBmp();
    parts.bits = 1;
    parts.headerSize = row.headerSize;
    // The second entry is the complement of the first, so a reader that looked at the wrong entry
    // would get the opposite answer for black and white.
    parts.palette = Palette({row.firstColour, ~row.firstColour & 0xFFFFFF});
    parts.pixels = Bytes(16, 0);
    parts.pixels[0] = 0x5A;  // the bottom row, the first that is read
    // Offset 54 is 14 + 40, where the palette starts after a 40-byte header. There it is the real
    // entry, so only the longer headers are altered below.
    Bytes file = Bmp(parts);
    // What lies at offset 54 in a long header must not count: make it the
    // opposite of the real entry.
    if (row.headerSize > 44)
      for (int i = 54; i < 57; ++i) file[i] = row.firstColour == 0 ? 0xFF : 0x00;
    PictureReader reader(file, fmtBmp);
    ASSERT_TRUE(reader) << row.headerSize;
    // Inverting turns 0x5A into 0xA5 and the zero byte beside it into 0xFF. The row has two bytes
    // for its 16 pixels, without the two of padding.
    const std::uint8_t first = row.invert ? 0xA5 : 0x5A, second = row.invert ? 0xFF : 0x00;
    EXPECT_EQ(reader.Row(), (Bytes{first, second})) << row.headerSize << " " << row.firstColour;
  }
}

// A 0 bit of a 1-bit PCX is dark, whatever its header's palette says.
TEST(PictureSetUp, PcxKeepsInvertingWhateverItsPalette) {
  PcxParts parts = GoodPcx();
  // Both bytes are below 0xC0, so the PCX run-length coding takes them as single pixel bytes and
  // not as run counts.
  parts.data = {0x5A, 0x00};
  Bytes file = Pcx(parts);
  for (int i = 16; i < 64; ++i) file[i] = 0xFF;
  PictureReader reader(file, fmtPcx);
  EXPECT_EQ(reader.Row(), (Bytes{0xA5, 0xFF}));
}

TEST(PictureSetUp, LeavesTheStreamAtTheFirstScanLineAndTheStripZeroed) {
  BmpParts parts = GoodBmp();
  parts.headerSize = 124;
  // The reader has to go by the offset in the file header; counting on from the end of the palette
  // would stop inside the gap.
  parts.dataOffset = 300;  // a gap after the palette
  parts.pixels[0] = 0x5A;
  PcxParts pcx = GoodPcx();
  pcx.data = {0x3C};
  const struct {
    Bytes file;
    std::uint8_t format;
    std::uint8_t first;
  } rows[] = {{Bmp(parts), fmtBmp, 0x5A}, {Pcx(pcx), fmtPcx, 0x3C}};
  for (const auto& row : rows) {
    TempFolder folder;
    folder.Write("p", row.file);
    RecordingConsole console;
    auto app = PictureApp(console, folder / "p", row.format);
    // Exactly the strip's size is enough; one byte less ends the program with code 5.
    app->HeapLimit = kStripBytes;
    app->SetUpPicture();
    // The next byte must be the first pixel byte, which shows that the set-up has consumed none of
    // the picture's rows.
    EXPECT_EQ(app->InStream.ReadByte(), row.first);
    ASSERT_TRUE(app->Strip);
    int nonZero = 0;
    // Indexes the whole strip from its first row, which relies on the rows lying one after another
    // in memory. Counting gives one failure instead of one for each wrong byte.
    for (int i = 0; i < kStripBytes; ++i) nonZero += app->Strip->Row(0)[i] != 0;
    EXPECT_EQ(nonZero, 0);
  }
}

TEST(PictureSetUp, GraphicFileInputTakesNoStrip) {
  TempFolder folder;
  // The content starts with a BMP mark, yet the format given decides: no header is read, and the
  // stream is still at its first byte afterwards.
  folder.Write("g.gra", Bytes{'B', 'M'});
  RecordingConsole console;
  auto app = PictureApp(console, folder / "g.gra", fmtGra);
  app->SetUpPicture();
  EXPECT_FALSE(app->Strip);
  EXPECT_EQ(app->InStream.ReadByte(), 'B');
}

}  // namespace
