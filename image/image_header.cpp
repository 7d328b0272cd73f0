// The picture's header: read, checked and turned into the sizes that every
// later step of the conversion uses.
#include <cstdint>
#include <cstring>
#include <string>

#include "app/app.h"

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

void TGraphicApp::SetUpPicture() {
  if (Format != fmtPcx && Format != fmtBmp) return;
  std::uint8_t* block = TakeBlock(kStripBytes);
  if (block == nullptr) ReportError(5, "");
  delete[] Strip;
  Strip = block;
  std::memset(Strip, 0, kStripBytes);

  ReadImageHeader();

  // Sizes are judged at their full width before they go into the 16-bit fields.
  std::int64_t width = 0, height = 0, lineBytes = 0;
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
    if (bits == 24) ReportError(10, "24 bit bitmap is not supported");
    if (bits == 16 || bits == 32) ReportError(10, std::to_string(bits) + " bit bitmap is not supported");
    if (bits != 1 && bits != 4 && bits != 8) ReportError(4, "");
    if (BmpHeaderSize >= kBmpInfoHeaderSize && Le32(&BmpInfo[kBmpCompression]) != 0)
      ReportError(10, "Compressed bitmap is not supported");
    width = LeSigned32(&BmpInfo[kBmpWidth]);
    height = LeSigned32(&BmpInfo[kBmpHeight]);
    if (width <= 0 || height <= 0) ReportError(4, "");
    // Each row is padded to a whole number of 4-byte words.
    lineBytes = (bits * width + 31) / 32 * 4;
  }
  if (lineBytes <= 0) ReportError(4, "");
  if (width > kMaxPictureSide || height > kMaxPictureSide) ReportError(6, "");
  if (lineBytes > kLineBufferBytes) ReportError(6, "");

  SrcWidth = static_cast<std::uint16_t>(width);
  SrcHeight = static_cast<std::uint16_t>(height);
  ScanLineBytes = static_cast<std::int16_t>(lineBytes);
}
