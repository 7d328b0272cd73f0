// Reading and checking the picture header, and the sizes derived from it.
#include <gtest/gtest.h>

#include "picture_files.h"

namespace {

constexpr char kNotValid[] = "This is not a valid PCX or BMP image file";
constexpr char kTooBig[] = "Image is too big";

struct Outcome {
  int code;         // exit code, 0 when the set-up passes
  std::string text; // the extra text and message written
};

Outcome RunSetUp(const Bytes& file, std::uint8_t format, std::size_t heapLimit = SIZE_MAX) {
  TempFolder folder;
  const std::string name = folder.Write(format == fmtPcx ? "p.pcx" : "p.bmp", file);
  RecordingConsole console;
  auto app = PictureApp(console, name, format);
  app->HeapLimit = heapLimit;
  const int code = EndCode([&] { app->SetUpPicture(); });
  if (code == -1000) return {0, ""};
  const std::string prefix = "Error!\r\r\n   ";
  EXPECT_EQ(console.Output.substr(0, prefix.size()), prefix);
  EXPECT_EQ(console.Output.back(), '\n');
  return {code, console.Output.substr(prefix.size(), console.Output.size() - prefix.size() - 1)};
}

BmpSpec GoodBmp() {
  BmpSpec spec;
  spec.width = 16;
  spec.height = 4;
  spec.bits = 8;
  spec.palette = Palette({0xFFFFFF, 0x000000});
  spec.pixels = Bytes(16 * 4, 0);
  return spec;
}

PcxSpec GoodPcx() {
  PcxSpec spec;
  spec.xmax = 15;
  spec.ymax = 3;
  spec.bytesPerLine = 2;
  return spec;
}

template <class Spec>
struct HeaderCase {
  const char* what;
  void (*change)(Spec&);
  Outcome expected;
};

template <class Spec, std::size_t N>
void CheckCases(const HeaderCase<Spec> (&cases)[N], const Spec& good, Bytes (*encode)(const Spec&),
                std::uint8_t format) {
  for (const HeaderCase<Spec>& c : cases) {
    Spec spec = good;
    c.change(spec);
    const Outcome got = RunSetUp(encode(spec), format);
    EXPECT_EQ(got.code, c.expected.code) << c.what;
    EXPECT_EQ(got.text, c.expected.text) << c.what;
  }
}

const HeaderCase<BmpSpec> kBmpCases[] = {
    {"accepted", [](BmpSpec&) {}, {0, ""}},
    {"mark", [](BmpSpec& s) { s.mark = "BA"; }, {4, kNotValid}},
    {"24 bit", [](BmpSpec& s) { s.bits = 24; }, {10, "24 bit bitmap is not supported"}},
    {"16 bit", [](BmpSpec& s) { s.bits = 16; }, {10, "16 bit bitmap is not supported"}},
    {"32 bit", [](BmpSpec& s) { s.bits = 32; }, {10, "32 bit bitmap is not supported"}},
    {"2 bit", [](BmpSpec& s) { s.bits = 2; }, {4, kNotValid}},
    {"0 bit", [](BmpSpec& s) { s.bits = 0; }, {4, kNotValid}},
    {"RLE8", [](BmpSpec& s) { s.compression = 1; }, {10, "Compressed bitmap is not supported"}},
    {"bit fields in a 124-byte header",
     [](BmpSpec& s) { s.compression = 3; s.headerSize = 124; }, {10, "Compressed bitmap is not supported"}},
    {"width 0", [](BmpSpec& s) { s.width = 0; }, {4, kNotValid}},
    {"height 0", [](BmpSpec& s) { s.height = 0; }, {4, kNotValid}},
    {"top-down rows", [](BmpSpec& s) { s.height = -4; }, {4, kNotValid}},
    {"negative width", [](BmpSpec& s) { s.width = -16; }, {4, kNotValid}},
    {"6000 wide", [](BmpSpec& s) { s.width = 6000; }, {0, ""}},
    {"6000 high", [](BmpSpec& s) { s.height = 6000; }, {0, ""}},
    {"6001 wide", [](BmpSpec& s) { s.width = 6001; }, {6, kTooBig}},
    {"6001 high", [](BmpSpec& s) { s.height = 6001; }, {6, kTooBig}},
    // 70000 would wrap to 4464 in 16 bits and pass.
    {"70000 wide", [](BmpSpec& s) { s.width = 70000; s.bits = 1; }, {6, kTooBig}},
    {"65536 high", [](BmpSpec& s) { s.height = 65536; }, {6, kTooBig}},
    // Order of the checks: the earlier one wins.
    {"24 bit before compression", [](BmpSpec& s) { s.bits = 24; s.compression = 1; },
     {10, "24 bit bitmap is not supported"}},
    {"16 bit before size", [](BmpSpec& s) { s.bits = 16; s.width = 0; }, {10, "16 bit bitmap is not supported"}},
    {"bit count before compression", [](BmpSpec& s) { s.bits = 2; s.compression = 2; }, {4, kNotValid}},
    {"compression before size", [](BmpSpec& s) { s.compression = 2; s.width = 7000; },
     {10, "Compressed bitmap is not supported"}},
    {"size sign before 6000", [](BmpSpec& s) { s.height = -1; s.width = 7000; }, {4, kNotValid}},
};

TEST(BmpHeaderChecks, EachCaseEndsWithItsCodeAndText) { CheckCases(kBmpCases, GoodBmp(), Bmp, fmtBmp); }

const HeaderCase<PcxSpec> kPcxCases[] = {
    {"accepted", [](PcxSpec&) {}, {0, ""}},
    {"mark", [](PcxSpec& s) { s.mark = 0x0B; }, {4, kNotValid}},
    {"4 bit", [](PcxSpec& s) { s.bits = 4; }, {10, "4 bit PCX image is not supported"}},
    {"2 bit", [](PcxSpec& s) { s.bits = 2; }, {10, "2 bit PCX image is not supported"}},
    {"8 bit, 3 planes", [](PcxSpec& s) { s.bits = 8; s.planes = 3; s.bytesPerLine = 16; }, {0, ""}},
    {"Xmax < Xmin", [](PcxSpec& s) { s.xmin = 5; s.xmax = 4; }, {4, kNotValid}},
    {"Ymax < Ymin", [](PcxSpec& s) { s.ymin = 3; s.ymax = -1; }, {4, kNotValid}},
    {"no planes", [](PcxSpec& s) { s.planes = 0; }, {4, kNotValid}},
    {"no bytes a line", [](PcxSpec& s) { s.bytesPerLine = 0; }, {4, kNotValid}},
    {"6000 wide", [](PcxSpec& s) { s.xmin = -3000; s.xmax = 2999; s.bytesPerLine = 750; }, {0, ""}},
    {"6001 wide", [](PcxSpec& s) { s.xmin = -3000; s.xmax = 3000; s.bytesPerLine = 752; }, {6, kTooBig}},
    {"6001 high", [](PcxSpec& s) { s.ymax = 6000; }, {6, kTooBig}},
    {"65536 wide", [](PcxSpec& s) { s.xmin = -32768; s.xmax = 32767; }, {6, kTooBig}},
    {"line of 6001 bytes", [](PcxSpec& s) { s.bits = 8; s.bytesPerLine = 6001; }, {0, ""}},
    {"line of 6002 bytes", [](PcxSpec& s) { s.bits = 8; s.planes = 2; s.bytesPerLine = 3001; }, {6, kTooBig}},
    {"line of 65535 x 255 bytes", [](PcxSpec& s) { s.planes = 255; s.bytesPerLine = 65535; }, {6, kTooBig}},
    // Order of the checks.
    {"mark before depth", [](PcxSpec& s) { s.mark = 0; s.bits = 4; }, {4, kNotValid}},
    {"depth before extent", [](PcxSpec& s) { s.bits = 24; s.xmin = 20; }, {10, "24 bit PCX image is not supported"}},
    {"line length before 6000", [](PcxSpec& s) { s.planes = 0; s.xmax = 7000; }, {4, kNotValid}},
};

TEST(PcxHeaderChecks, EachCaseEndsWithItsCodeAndText) { CheckCases(kPcxCases, GoodPcx(), Pcx, fmtPcx); }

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
  for (const Bytes& file : {Bytes{0x0A}, Bytes(127, 0x0A), Bytes{}}) EXPECT_EQ(RunSetUp(file, fmtPcx).code, 4);
  for (const Bytes& file : {Bytes{'B', 'M'}, Bytes{}}) EXPECT_EQ(RunSetUp(file, fmtBmp).code, 4);
  // Cut after a valid file header: zero-valued fields, so 0 bits a pixel.
  Bytes cut = Bmp(GoodBmp());
  cut.resize(20);
  EXPECT_EQ(RunSetUp(cut, fmtBmp).code, 4);
}

struct Sizes {
  int width, height, lineBytes;
  bool operator==(const Sizes&) const = default;
};

void PrintTo(const Sizes& s, std::ostream* out) { *out << s.width << "x" << s.height << ", " << s.lineBytes; }

Sizes SizesOf(const Bytes& file, std::uint8_t format) {
  TempFolder folder;
  folder.Write("p", file);
  RecordingConsole console;
  auto app = PictureApp(console, folder / "p", format);
  app->SetUpPicture();
  return {app->SrcWidth, app->SrcHeight, app->ScanLineBytes};
}

TEST(PictureSetUp, DerivesSizesFromTheHeader) {
  PcxSpec vga = GoodPcx();
  vga.xmax = 639;
  vga.ymax = 479;
  vga.planes = 4;
  vga.bytesPerLine = 80;
  EXPECT_EQ(SizesOf(Pcx(vga), fmtPcx), (Sizes{640, 480, 320}));

  PcxSpec offset = GoodPcx();
  offset.xmin = -10;
  offset.xmax = 9;
  offset.ymin = 100;
  offset.ymax = 100;
  EXPECT_EQ(SizesOf(Pcx(offset), fmtPcx), (Sizes{20, 1, 2}));

  struct {
    int bits, width, lineBytes;
  } const rows[] = {{1, 100, 16}, {8, 4, 4}, {8, 10, 12}, {4, 12, 8}, {1, 6000, 752}, {4, 1, 4}};
  for (const auto& row : rows) {
    BmpSpec spec = GoodBmp();
    spec.bits = static_cast<std::uint16_t>(row.bits);
    spec.width = row.width;
    spec.height = 3;
    EXPECT_EQ(SizesOf(Bmp(spec), fmtBmp).lineBytes, row.lineBytes) << row.bits << " bit, " << row.width;
  }
}

TEST(PictureSetUp, CoreHeaderGivesItsSixteenBitSizes) {
  BmpSpec spec = GoodBmp();
  spec.headerSize = 12;
  spec.width = 40000;  // unsigned in a core header, then too big
  EXPECT_EQ(RunSetUp(Bmp(spec), fmtBmp).code, 6);
  spec.width = 100;
  spec.height = 7;
  spec.bits = 1;
  EXPECT_EQ(SizesOf(Bmp(spec), fmtBmp), (Sizes{100, 7, 16}));
}

// The first palette entry decides whether set bits are dark, wherever the
// information header of the tool that wrote the file ends.
TEST(PictureSetUp, FirstPaletteEntryFollowsTheHeaderOfAnySize) {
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
    BmpSpec spec = GoodBmp();
    spec.bits = 1;
    spec.headerSize = row.headerSize;
    spec.palette = Palette({row.firstColour, ~row.firstColour & 0xFFFFFF});
    Bytes file = Bmp(spec);
    // What lies at offset 54 in a long header must not count: make it the
    // opposite of the real entry.
    if (row.headerSize > 44)
      for (int i = 54; i < 57; ++i) file[i] = row.firstColour == 0 ? 0xFF : 0x00;
    TempFolder folder;
    folder.Write("p.bmp", file);
    RecordingConsole console;
    auto app = PictureApp(console, folder / "p.bmp", fmtBmp);
    app->SetUpPicture();
    EXPECT_EQ(app->InvertBits, row.invert) << row.headerSize << " " << row.firstColour;
    EXPECT_EQ(app->BmpHeaderSize, row.headerSize);
  }
}

TEST(PictureSetUp, PcxKeepsInvertingWhateverItsPalette) {
  Bytes file = Pcx(GoodPcx());
  for (int i = 16; i < 64; ++i) file[i] = 0xFF;
  TempFolder folder;
  folder.Write("p.pcx", file);
  RecordingConsole console;
  auto app = PictureApp(console, folder / "p.pcx", fmtPcx);
  app->SetUpPicture();
  EXPECT_TRUE(app->InvertBits);
}

TEST(PictureSetUp, LeavesTheStreamAtTheFirstScanLineAndTheStripZeroed) {
  BmpSpec spec = GoodBmp();
  spec.headerSize = 124;
  spec.dataOffset = 300;  // a gap after the palette
  spec.pixels[0] = 0x5A;
  PcxSpec pcx = GoodPcx();
  pcx.data = {0x3C};
  const struct {
    Bytes file;
    std::uint8_t format;
    std::uint8_t first;
  } rows[] = {{Bmp(spec), fmtBmp, 0x5A}, {Pcx(pcx), fmtPcx, 0x3C}};
  for (const auto& row : rows) {
    TempFolder folder;
    folder.Write("p", row.file);
    RecordingConsole console;
    auto app = PictureApp(console, folder / "p", row.format);
    app->HeapLimit = kStripBytes;
    app->SetUpPicture();
    EXPECT_EQ(app->InStream.ReadByte(), row.first);
    ASSERT_NE(app->Strip, nullptr);
    int nonZero = 0;
    for (int i = 0; i < kStripBytes; ++i) nonZero += app->Strip[i] != 0;
    EXPECT_EQ(nonZero, 0);
  }
}

TEST(PictureSetUp, GraphicFileInputTakesNoStrip) {
  TempFolder folder;
  folder.Write("g.gra", Bytes{'B', 'M'});
  RecordingConsole console;
  auto app = PictureApp(console, folder / "g.gra", fmtGra);
  app->SetUpPicture();
  EXPECT_EQ(app->Strip, nullptr);
  EXPECT_EQ(app->InStream.ReadByte(), 'B');
}

}  // namespace
