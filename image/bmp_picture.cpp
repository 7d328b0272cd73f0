// The BMP reader. Uncompressed rows of 1, 4 and 8 bits, stored bottom row
// first, are read as they are stored: a 1-bit row's set bits are dark when
// the first palette colour is not black (the bits are inverted when it is),
// a 4- or 8-bit index other than 0 is dark. Every other kind (2 bits, 16,
// 24 and 32 bits, bit fields, RLE4 and RLE8, top-down rows, palette pictures
// of every depth judged by -t) is read through its line source
// (image/bmp_sources.h).
#include <algorithm>
#include <array>
#include <cstring>
#include <vector>

#include "image/bmp_sources.h"
#include "image/format_readers.h"
#include "image/lightness.h"
#include "image/line_bits.h"
#include "image/little_endian.h"
#include "image/palette.h"
#include "image/picture_limits.h"
#include "image/reduced_picture.h"
#include "platform/file_stream.h"

namespace {

constexpr std::int64_t kBmpFileHeaderSize = 14;
constexpr int kBmpDataOffset = 10;
// Offsets inside the information header after its size field.
constexpr int kBmpWidth = 0, kBmpHeight = 4, kBmpBitCount = 10, kBmpCompression = 12;
constexpr std::uint32_t kBmpCoreHeaderSize = 12;
constexpr std::uint32_t kBmpInfoHeaderSize = 40;
// BMP compression values.
constexpr std::uint32_t kBiRgb = 0, kBiRle8 = 1, kBiRle4 = 2, kBiBitFields = 3, kBiJpeg = 4, kBiPng = 5,
                        kBiAlphaBitFields = 6;
// Bit fields: the masks follow the 40-byte header, or lie inside a longer one
// at the same place; the alpha mask only in a header of 56 bytes or more, or
// with the compression that names it.
constexpr std::int64_t kBmpMasksOffset = 54;
constexpr std::uint32_t kBmpAlphaMaskHeaderSize = 56;

// The rows of plain rows that the file's size holds when it ends before
// the last, else -1.
std::int64_t PlainRowsHeld(TFileStream& in, std::int64_t dataOffset, std::int64_t lineBytes, std::int64_t height) {
  const std::int64_t size = in.Size(), data = size - dataOffset;
  if (size >= 0 && data / lineBytes < height) return std::max<std::int64_t>(data, 0) / lineBytes;
  return -1;
}

class TBmpPicture : public TPicture {
 public:
  // Rows read as stored, of 1, 4 or 8 bits, bottom row first.
  TBmpPicture(TFileStream& in, const TPictureOpening& opening, int width, int height, std::int64_t lineBytes,
              int bits, bool invert, std::int64_t dataOffset)
      : TPicture(opening, width, height, lineBytes, true),
        in_(in),
        bits_(bits),
        invert_(invert),
        dataOffset_(dataOffset),
        line_(static_cast<std::size_t>(std::max<std::int64_t>(kLineBufferBytes, lineBytes)) + 8) {}
  // Rows from a line source.
  TBmpPicture(TFileStream& in, const TPictureOpening& opening, int width, int height, std::int64_t lineBytes,
              bool bottomUp, std::unique_ptr<TLineSource> rows, std::int64_t dataOffset)
      : TPicture(opening, width, height, lineBytes, bottomUp), in_(in), dataOffset_(dataOffset), rows_(std::move(rows)) {}

  bool NextRow(std::uint8_t* bits) override {
    ++linesRead_;
    if (rows_) return rows_->NextRow(bits) && (HoldsRows(rows_->RowsHeld()), true);
    // Through a pointer of its own: a byte stored through the vector's
    // would make the compiler load the vector's pointer again for each one.
    std::uint8_t* const line = line_.data();
    in_.Read(line, static_cast<std::size_t>(StoredLineBytes()));
    // Only 1-bit rows carry the palette's sense in their bits; deeper rows
    // hold palette indices that are judged as they are.
    if (invert_ && bits_ == 1)
      for (int i = 0, used = (Width() + 7) / 8; i < used; ++i) line[i] ^= 0xFF;
    LineToBits(bits, line, Width(), bits_);
    ShapeOpaqueRow(bits, Width(), Shape());
    return true;
  }

  bool NextKeyRow(std::uint16_t* keys, std::int64_t width) override {
    if (!rows_) return TPicture::NextKeyRow(keys, width);
    ++linesRead_;
    return rows_->NextKeyRow(keys, width) && (HoldsRows(rows_->RowsHeld()), true);
  }
  bool GaveColours() const override { return rows_ && rows_->GaveColours(); }
  bool SawTransparency() const override { return rows_ && rows_->SawTransparency(); }

  TUniformRows UniformRowsAhead() const override { return rows_ ? rows_->UniformRowsAhead() : TUniformRows{}; }
  bool SkipUniformRows(std::int64_t rows) override {
    if (!rows_) return rows == 0;
    linesRead_ += rows;
    return rows_->SkipUniformRows(rows) && (HoldsRows(rows_->RowsHeld()), true);
  }

  bool SkipRows(int rows) override {
    if (rows_) return TPicture::SkipRows(rows);
    // A file that ends among them gives zero bytes from there on, read or not.
    linesRead_ += rows;
    in_.Seek(dataOffset_ + linesRead_ * StoredLineBytes());
    return true;
  }

  bool Rewind() override {
    linesRead_ = 0;
    if (rows_) {
      HoldsRows(rows_->RowsHeld());
      if (!rows_->Rewind()) return false;
    } else {
      in_.Seek(dataOffset_);
    }
    NoteTruncation();
    return true;
  }

  TPictureFailure Failure() const override { return rows_ ? rows_->Failure() : TPictureFailure{}; }

  // Plain rows: the file's size tells how many it holds.
  void CountRows() {
    HoldsRows(PlainRowsHeld(in_, dataOffset_, StoredLineBytes(), Height()));
    NoteTruncation();
  }
  void NoteNegative() { NotePaletteRule(); }

 private:
  TFileStream& in_;
  int bits_ = 0;
  bool invert_ = false;
  std::int64_t dataOffset_;
  std::unique_ptr<TLineSource> rows_;
  std::int64_t linesRead_ = 0;
  // Bytes past a row read as 0; the pixels they would give are cut off.
  std::vector<std::uint8_t> line_;
};

// The layout of the kinds read through a line source.
TBmpLayout Layout(TFileStream& in, std::uint32_t compression, std::uint32_t headerSize, int bits, int width,
                  int height, std::int64_t lineBytes, std::int64_t dataOffset, bool invert, int lightness,
                  TShapeRule shape) {
  TBmpLayout layout;
  layout.Kind = compression == kBiRle8 ? BmpRows::Rle8 : compression == kBiRle4 ? BmpRows::Rle4 : BmpRows::Plain;
  layout.DataOffset = dataOffset;
  layout.Width = width;
  layout.Height = height;
  layout.Bits = bits;
  layout.LineBytes = lineBytes;
  layout.Lightness = lightness ? lightness : kDefaultLightness;
  layout.Shape = shape;
  if (bits <= 8) {
    const bool core = headerSize == kBmpCoreHeaderSize;
    const TPalette palette = ReadPalette(in, kBmpFileHeaderSize + headerSize, 1 << bits, core ? 3 : 4, false);
    layout.Palette = palette;
    for (int i = 0; i < 256; ++i) {
      if (lightness)
        layout.Dark[i] = DarkEntry(palette[i], lightness);
      else
        layout.Dark[i] = bits == 1 ? (i == 0) == invert : i != 0;
    }
    ShapeOpaqueTable(layout.Dark, shape);
  } else if (bits == 16 || bits == 32) {
    const bool fields = compression == kBiBitFields || compression == kBiAlphaBitFields;
    if (fields) {
      std::uint8_t masks[16] = {};
      in.Seek(kBmpMasksOffset);
      in.Read(masks, sizeof masks);
      for (int i = 0; i < 4; ++i) layout.Masks[i] = Le32(masks + 4 * i);
      if (headerSize < kBmpAlphaMaskHeaderSize && compression != kBiAlphaBitFields) layout.Masks[3] = 0;
    } else if (bits == 16) {
      layout.Masks = {0x7C00, 0x03E0, 0x001F, 0};
    } else {
      layout.Masks = {0xFF0000, 0xFF00, 0xFF, 0};
    }
  }
  return layout;
}

}  // namespace

TOpenedPicture OpenBmp(TFileStream& in, const TPictureOpening& opening) {
  std::array<std::uint8_t, kBmpFileHeaderSize> fileHeader{};
  in.Read(fileHeader.data(), fileHeader.size());
  if (fileHeader[0] != 'B' || fileHeader[1] != 'M') {
    return Refused(4, "", HeaderReason(in.Status == stReadError, "it does not begin with \"BM\", as a BMP picture does"));
  }
  const std::int64_t dataOffset = Le32(&fileHeader[kBmpDataOffset]);
  std::uint8_t size[4];
  in.Read(size, sizeof size);
  const std::uint32_t headerSize = Le32(size);
  std::array<std::uint8_t, 36> info{};
  if (headerSize == kBmpCoreHeaderSize) {
    // Core header: 16-bit width, height, planes and bit count.
    std::uint8_t core[8];
    in.Read(core, sizeof core);
    std::memcpy(&info[kBmpWidth], &core[0], 2);
    std::memcpy(&info[kBmpHeight], &core[2], 2);
    std::memcpy(&info[8], &core[4], 4);
  } else {
    in.Read(info.data(), info.size());
  }
  const bool headerCut = in.Status == stReadError;
  // The palette follows the information header, whatever its size: the 108-
  // and 124-byte headers of today's tools put it well after offset 54. A
  // first colour that is not pure black is taken for the light background:
  // set bits then already mean dark pixels.
  in.Seek(kBmpFileHeaderSize + headerSize);
  std::uint8_t entry[4];
  in.Read(entry, sizeof entry);
  const bool invert = entry[0] + entry[1] + entry[2] == 0;
  in.Seek(dataOffset);

  const int bits = Le16(&info[kBmpBitCount]);
  std::uint32_t compression = kBiRgb;
  if (headerSize >= kBmpInfoHeaderSize) compression = Le32(&info[kBmpCompression]);
  if (compression == kBiJpeg) {
    return Refused(10, "Bitmap holding a JPEG picture is not supported", "its pixels are a JPEG picture inside it");
  }
  if (compression == kBiPng) {
    return Refused(10, "Bitmap holding a PNG picture is not supported", "its pixels are a PNG picture inside it");
  }
  constexpr std::string_view kBitsRead = "1, 2, 4, 8, 16, 24 and 32 bits a pixel are read";
  if (bits == 64) return Refused(10, "64 bit bitmap is not supported", "64 bits a pixel; " + std::string(kBitsRead));
  if (bits != 1 && bits != 2 && bits != 4 && bits != 8 && bits != 16 && bits != 24 && bits != 32) {
    return Refused(4, "", HeaderReason(headerCut, "its header gives " + std::to_string(bits) + " bits a pixel; " +
                                                      std::string(kBitsRead)));
  }
  const bool rle = (compression == kBiRle8 && bits == 8) || (compression == kBiRle4 && bits == 4);
  const bool fields = (compression == kBiBitFields || compression == kBiAlphaBitFields) && (bits == 16 || bits == 32);
  if (compression != kBiRgb && !rle && !fields) {
    return Refused(10, "Compressed bitmap is not supported",
                   "compression " + std::to_string(compression) + " at " + std::to_string(bits) +
                       " bits a pixel; RLE8, RLE4 and bit fields are read");
  }
  // Sizes are judged at their full width.
  const std::int64_t width = LeSigned32(&info[kBmpWidth]);
  std::int64_t height = LeSigned32(&info[kBmpHeight]);
  // A negative height: rows stored top row first (never so when compressed).
  bool topDown = false;
  if (height < 0 && !rle) {
    topDown = true;
    height = -height;
  }
  if (width <= 0 || height <= 0) {
    return Refused(4, "", HeaderReason(headerCut, "its header gives " + std::to_string(width) + " x " +
                                                      std::to_string(height) + " pixels"));
  }
  // Each row is padded to a whole number of 4-byte words.
  const std::int64_t lineBytes = (bits * width + 31) / 32 * 4;
  // Colours come from the line sources, which keep the palette.
  const bool ownRows = topDown || rle || bits == 2 || bits > 8 || opening.Lightness != 0 || opening.Colours;
  if (lineBytes <= 0) return Refused(4, "", HeaderReason(headerCut, "its header gives scan lines of no bytes"));
  if (width > kMaxReducedSide || height > kMaxReducedSide) return Refused(6, "", TooManyPixels(width, height));
  const bool asItIs = ReadAsItIs(width, height, lineBytes, ownRows);
  const bool plain = compression == kBiRgb || compression == kBiBitFields || compression == kBiAlphaBitFields;
  // A reduced picture holds every row.
  if (!asItIs && plain) {
    const std::int64_t held = PlainRowsHeld(in, dataOffset, lineBytes, height);
    if (held >= 0) return {nullptr, EndsEarly(opening.Path, held, height)};
  }
  const int w = static_cast<int>(width), h = static_cast<int>(height);

  // Index 0 is the one light index: a dark colour there is a negative.
  bool negative = false;
  if (bits > 1 && bits <= 8 && !opening.Lightness) {
    negative = DarkEntry(ReadPalette(in, kBmpFileHeaderSize + headerSize, 1, 3, false)[0], kDefaultLightness);
    in.Seek(dataOffset);
  }
  std::unique_ptr<TBmpPicture> picture;
  if (ownRows) {
    const TBmpLayout layout =
        Layout(in, compression, headerSize, bits, w, h, lineBytes, dataOffset, invert, opening.Lightness, opening.Shape);
    picture = std::make_unique<TBmpPicture>(in, opening, w, h, lineBytes, !topDown, MakeBmpRows(in, layout),
                                            dataOffset);
    in.Seek(dataOffset);
  } else {
    picture = std::make_unique<TBmpPicture>(in, opening, w, h, lineBytes, bits, invert, dataOffset);
  }
  if (negative) picture->NoteNegative();
  if (!asItIs) return ReducedPicture(std::move(picture), opening);
  if (plain) picture->CountRows();
  return {std::move(picture), {}};
}
