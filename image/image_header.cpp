// The picture's header: read, checked and turned into the sizes that every
// later step of the conversion uses.
#include <cstdint>
#include <cstring>
#include <string>

#include <algorithm>
#include <array>

#include "app/app.h"
#include "image/bmp_sources.h"
#include "image/lightness.h"
#include "image/pcx_colours.h"
#include "platform/text_console.h"

namespace {

std::uint32_t Le32(const std::uint8_t* p) {
  return static_cast<std::uint32_t>(p[0]) | static_cast<std::uint32_t>(p[1]) << 8 |
         static_cast<std::uint32_t>(p[2]) << 16 | static_cast<std::uint32_t>(p[3]) << 24;
}

std::uint16_t Le16(const std::uint8_t* p) { return static_cast<std::uint16_t>(p[0] | p[1] << 8); }

std::int16_t LeSigned16(const std::uint8_t* p) { return static_cast<std::int16_t>(Le16(p)); }

std::int32_t LeSigned32(const std::uint8_t* p) { return static_cast<std::int32_t>(Le32(p)); }

// Offsets inside the PCX header.
constexpr int kPcxMark = 0;
constexpr int kPcxXmin = 4, kPcxYmin = 6, kPcxXmax = 8, kPcxYmax = 10;
constexpr int kPcxPlanes = 65;
constexpr int kPcxBytesPerPlaneLine = 66;
// Offsets inside BmpInfo (the information header after its size field).
constexpr int kBmpWidth = 0, kBmpHeight = 4, kBmpCompression = 12;
constexpr std::uint32_t kBmpCoreHeaderSize = 12;
constexpr std::uint32_t kBmpInfoHeaderSize = 40;
constexpr std::int64_t kBmpFileHeaderSize = 14;

}  // namespace

void TGraphicApp::ReadImageHeader() {
  if (Format == fmtPcx) {
    // The scan lines follow the 128 header bytes directly.
    InStream.Read(PcxHeader.data(), PcxHeader.size());
    if (PcxHeader[kPcxMark] != 0x0A) ReportError(4, "");
    return;
  }
  if (Format != fmtBmp) return;

  InStream.Read(BmpFileHeader.data(), BmpFileHeader.size());
  if (BmpFileHeader[0] != 'B' || BmpFileHeader[1] != 'M') ReportError(4, "");
  std::uint8_t size[4];
  InStream.Read(size, sizeof size);
  BmpHeaderSize = Le32(size);
  if (BmpHeaderSize == kBmpCoreHeaderSize) {
    // Core header: 16-bit width, height, planes and bit count.
    InStream.Read(BmpCore.data(), BmpCore.size());
    BmpInfo.fill(0);
    std::memcpy(&BmpInfo[kBmpWidth], &BmpCore[0], 2);
    std::memcpy(&BmpInfo[kBmpHeight], &BmpCore[2], 2);
    std::memcpy(&BmpInfo[8], &BmpCore[4], 4);
  } else {
    InStream.Read(BmpInfo.data(), BmpInfo.size());
  }
  // The palette follows the information header, whatever its size: the 108-
  // and 124-byte headers of today's tools put it well after offset 54.
  InStream.Seek(kBmpFileHeaderSize + BmpHeaderSize);
  std::uint8_t entry[4];
  InStream.Read(entry, sizeof entry);
  // A first palette colour that is not pure black is taken for the light
  // background: set bits then already mean dark pixels.
  if (entry[0] + entry[1] + entry[2] != 0) InvertBits = false;
  InStream.Seek(BmpDataOffset());
}

namespace {

// BMP compression values.
constexpr std::uint32_t kBiRgb = 0, kBiRle8 = 1, kBiRle4 = 2, kBiBitFields = 3, kBiJpeg = 4, kBiPng = 5,
                        kBiAlphaBitFields = 6;
// Bit fields: the masks follow the 40-byte header, or lie inside a longer one
// at the same place; the alpha mask only in a header of 56 bytes or more, or
// with the compression that names it.
constexpr std::int64_t kBmpMasksOffset = 54;
constexpr std::uint32_t kBmpAlphaMaskHeaderSize = 56;
constexpr std::int64_t kPcxPaletteOffset = 16;
// The 256-colour palette of a PCX: a mark byte, then 768 bytes to the end.
constexpr std::int64_t kPcxEndPaletteBytes = 769;
constexpr std::uint8_t kPcxEndPaletteMark = 0x0C;

using Rgb = std::array<std::uint8_t, 3>;

// A palette's entries as red, green, blue: `count` of `entryBytes` each
// (blue, green, red first) from `offset`; entries missing from the file
// read as black.
std::array<Rgb, 256> ReadPalette(TFileStream& in, std::int64_t offset, int count, int entryBytes, bool rgbOrder) {
  std::array<Rgb, 256> palette{};
  in.Seek(offset);
  for (int i = 0; i < count; ++i) {
    std::uint8_t e[4] = {};
    in.Read(e, static_cast<std::size_t>(entryBytes));
    palette[i] = rgbOrder ? Rgb{e[0], e[1], e[2]} : Rgb{e[2], e[1], e[0]};
  }
  return palette;
}

bool DarkEntry(const Rgb& c, int lightness) { return DarkColour(c[0], c[1], c[2], 255, lightness); }

}  // namespace

void TGraphicApp::Note(const std::string& text) {
  if (Con) Con->Note(text);
}

void TGraphicApp::NoteTruncation() {
  if (TruncationNoted || RowsHeld < 0) return;
  TruncationNoted = true;
  Note("Picture file \"" + InputName + "\" ends early: it holds " + std::to_string(RowsHeld) + " of its " +
       std::to_string(SrcHeight) + " rows; the missing bytes read as zero.");
}

void TGraphicApp::NotePaletteRule() {
  if (PaletteNoted) return;
  PaletteNoted = true;
  Note("Picture file \"" + InputName +
       "\": its colours disagree with the pixels its palette rule counts as dark; -t5 judges each pixel by "
       "its colour.");
}

namespace {

// The BMP kinds beyond plain 1-, 4- and 8-bit bottom-up rows, and palette
// pictures with -t: read through a line source.
void SetUpBmpRows(TGraphicApp& app, std::uint32_t compression, std::int64_t width, std::int64_t height,
                  std::int64_t lineBytes) {
  const int bits = app.BmpBitCount();
  TBmpLayout layout;
  layout.Kind = compression == kBiRle8 ? BmpRows::Rle8 : compression == kBiRle4 ? BmpRows::Rle4 : BmpRows::Plain;
  layout.DataOffset = app.BmpDataOffset();
  layout.Width = static_cast<int>(width);
  layout.Height = static_cast<int>(height);
  layout.Bits = bits;
  layout.LineBytes = lineBytes;
  layout.Lightness = app.Lightness ? app.Lightness : kDefaultLightness;
  if (bits <= 8) {
    const bool core = app.BmpHeaderSize == kBmpCoreHeaderSize;
    const auto palette = ReadPalette(app.InStream, kBmpFileHeaderSize + app.BmpHeaderSize, 1 << bits, core ? 3 : 4,
                                     false);
    for (int i = 0; i < 256; ++i) {
      if (bits == 1)
        layout.Dark[i] = (i == 0) == app.InvertBits;
      else
        layout.Dark[i] = app.Lightness ? DarkEntry(palette[i], app.Lightness) : i != 0;
    }
  } else if (bits == 16 || bits == 32) {
    const bool fields = compression == kBiBitFields || compression == kBiAlphaBitFields;
    if (fields) {
      std::uint8_t masks[16] = {};
      app.InStream.Seek(kBmpMasksOffset);
      app.InStream.Read(masks, sizeof masks);
      for (int i = 0; i < 4; ++i) layout.Masks[i] = Le32(masks + 4 * i);
      if (app.BmpHeaderSize < kBmpAlphaMaskHeaderSize && compression != kBiAlphaBitFields) layout.Masks[3] = 0;
    } else if (bits == 16) {
      layout.Masks = {0x7C00, 0x03E0, 0x001F, 0};
    } else {
      layout.Masks = {0xFF0000, 0xFF00, 0xFF, 0};
    }
  }
  app.Lines = MakeBmpRows(app.InStream, layout);
  app.InStream.Seek(layout.DataOffset);
}

void SetUpPcxColours(TGraphicApp& app) {
  const int bits = app.PcxBitsPerPlane(), planes = app.PcxHeader[kPcxPlanes];
  if (bits == 1 && planes == 1) return;  // 1 bit in one plane: a 0 bit is dark, with or without -t
  TPcxColours colours;
  colours.Bits = bits;
  colours.Planes = planes;
  colours.BytesPerPlane = Le16(&app.PcxHeader[kPcxBytesPerPlaneLine]);
  colours.Lightness = app.Lightness ? app.Lightness : kDefaultLightness;
  std::array<Rgb, 256> palette{};
  bool known = true;
  if (bits == 8 && planes < 3) {
    const std::int64_t size = app.InStream.Size(), at = size - kPcxEndPaletteBytes;
    std::uint8_t mark = 0;
    if (at >= kPcxFirstLine) {
      app.InStream.Seek(at);
      app.InStream.Read(&mark, 1);
    }
    if (mark == kPcxEndPaletteMark) {
      palette = ReadPalette(app.InStream, at + 1, 256, 3, true);
    } else {
      for (int i = 0; i < 256; ++i) palette[i] = Rgb{std::uint8_t(i), std::uint8_t(i), std::uint8_t(i)};
    }
  } else if (bits == 1) {
    palette = ReadPalette(app.InStream, kPcxPaletteOffset, 16, 3, true);
  } else {
    known = false;  // red, green and blue planes
  }
  app.InStream.Seek(kPcxFirstLine);
  if (!app.Lightness) {
    // The rule: an 8-bit byte other than 255 is dark, a 1-bit pixel whose
    // first plane's bit is 0 is dark. Does a colour the picture may use say
    // otherwise? (For 8 bits, whether any pixel is 255 at all is seen while
    // converting.)
    if (!known) return;
    bool disagrees = false;
    if (bits == 8) {
      disagrees = DarkEntry(palette[255], kDefaultLightness) || !DarkEntry(palette[0], kDefaultLightness);
    } else {
      for (int i = 0; i < (1 << std::min(planes, 4)); ++i)
        disagrees = disagrees || DarkEntry(palette[i], kDefaultLightness) != ((i & 1) == 0);
    }
    if (disagrees) app.NotePaletteRule();
    return;
  }
  for (int i = 0; i < 256; ++i) colours.Dark[i] = DarkEntry(palette[i], colours.Lightness);
  app.Lines = MakePcxColourRows(app, colours);
}

}  // namespace

void TGraphicApp::SetUpPicture() {
  if (Format != fmtPcx && Format != fmtBmp) return;
  std::uint8_t* block = TakeBlock(kStripBytes);
  if (block == nullptr) ReportError(5, "");
  delete[] Strip;
  Strip = block;
  std::memset(Strip, 0, kStripBytes);
  Lines.reset();
  TopDown = false;
  RowsHeld = -1;
  TruncationNoted = PaletteNoted = SawLightByte = false;

  ReadImageHeader();

  // Sizes are judged at their full width before they go into the 16-bit fields.
  std::int64_t width = 0, height = 0, lineBytes = 0;
  bool ownRows = false;  // rows read through a line source, not LineBuffer
  std::uint32_t compression = kBiRgb;
  if (Format == fmtPcx) {
    const std::uint16_t bits = PcxBitsPerPlane();
    if (bits != 1 && bits != 8) ReportError(10, std::to_string(bits) + " bit PCX image is not supported");
    const std::int64_t xmin = LeSigned16(&PcxHeader[kPcxXmin]), ymin = LeSigned16(&PcxHeader[kPcxYmin]);
    const std::int64_t xmax = LeSigned16(&PcxHeader[kPcxXmax]), ymax = LeSigned16(&PcxHeader[kPcxYmax]);
    if (xmax < xmin || ymax < ymin) ReportError(4, "");
    width = xmax - xmin + 1;
    height = ymax - ymin + 1;
    lineBytes = static_cast<std::int64_t>(PcxHeader[kPcxPlanes]) * Le16(&PcxHeader[kPcxBytesPerPlaneLine]);
  } else {
    const std::uint16_t bits = BmpBitCount();
    if (BmpHeaderSize >= kBmpInfoHeaderSize) compression = Le32(&BmpInfo[kBmpCompression]);
    if (compression == kBiJpeg) ReportError(10, "Bitmap holding a JPEG picture is not supported");
    if (compression == kBiPng) ReportError(10, "Bitmap holding a PNG picture is not supported");
    if (bits == 64) ReportError(10, "64 bit bitmap is not supported");
    if (bits != 1 && bits != 2 && bits != 4 && bits != 8 && bits != 16 && bits != 24 && bits != 32) ReportError(4, "");
    const bool rle = (compression == kBiRle8 && bits == 8) || (compression == kBiRle4 && bits == 4);
    const bool fields = (compression == kBiBitFields || compression == kBiAlphaBitFields) && (bits == 16 || bits == 32);
    if (compression != kBiRgb && !rle && !fields) ReportError(10, "Compressed bitmap is not supported");
    width = LeSigned32(&BmpInfo[kBmpWidth]);
    height = LeSigned32(&BmpInfo[kBmpHeight]);
    // A negative height: rows stored top row first (never so when compressed).
    if (height < 0 && !rle) {
      TopDown = true;
      height = -height;
    }
    if (width <= 0 || height <= 0) ReportError(4, "");
    // Each row is padded to a whole number of 4-byte words.
    lineBytes = (bits * width + 31) / 32 * 4;
    ownRows = TopDown || rle || bits == 2 || bits > 8 || (Lightness != 0 && bits != 1);
  }
  if (lineBytes <= 0) ReportError(4, "");
  if (width > kMaxPictureSide || height > kMaxPictureSide) ReportError(6, "");
  if (!ownRows && lineBytes > kLineBufferBytes) ReportError(6, "");

  SrcWidth = static_cast<std::uint16_t>(width);
  SrcHeight = static_cast<std::uint16_t>(height);
  ScanLineBytes = static_cast<std::int16_t>(std::min<std::int64_t>(lineBytes, INT16_MAX));

  if (Format == fmtPcx) {
    SetUpPcxColours(*this);
    return;
  }
  const int bits = BmpBitCount();
  if (bits > 1 && bits <= 8 && !Lightness) {
    // Index 0 is the one light index: a dark colour there is a negative.
    const auto first = ReadPalette(InStream, kBmpFileHeaderSize + BmpHeaderSize, 1, 3, false);
    if (DarkEntry(first[0], kDefaultLightness)) NotePaletteRule();
    InStream.Seek(BmpDataOffset());
  }
  if (ownRows) SetUpBmpRows(*this, compression, width, height, lineBytes);
  if (compression == kBiRgb || compression == kBiBitFields || compression == kBiAlphaBitFields) {
    // Plain rows: the file's size tells how many it holds.
    const std::int64_t size = InStream.Size(), data = size - BmpDataOffset();
    if (size >= 0 && data / lineBytes < height) RowsHeld = std::max<std::int64_t>(data, 0) / lineBytes;
    NoteTruncation();
  }
}
