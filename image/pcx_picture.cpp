// The PCX reader. The header gives the size and the planes; the scan lines
// are run-length coded. Without -t (and for 1 bit in one plane always) the
// first plane alone decides: a 1-bit pixel whose bit is 0 is dark, an 8-bit
// byte other than 255. With -t the colours decide: 8 bits in one plane (or
// two) by the 256-colour palette at the file's end (grey when it has none),
// 8 bits in three or four planes as red, green, blue (and alpha), 1 bit in
// several planes as an index into the header's 16-colour palette, plane 0
// its lowest bit.
#include <algorithm>
#include <array>
#include <cstring>
#include <vector>

#include "image/format_readers.h"
#include "image/lightness.h"
#include "image/line_bits.h"
#include "image/palette.h"
#include "image/pcx_decoder.h"
#include "image/picture_limits.h"
#include "image/reduced_picture.h"
#include "platform/file_stream.h"

namespace {

constexpr std::int64_t kPcxFirstLine = 128;
// Offsets inside the PCX header.
constexpr int kPcxMark = 0, kPcxBits = 3;
constexpr int kPcxXmin = 4, kPcxYmin = 6, kPcxXmax = 8, kPcxYmax = 10;
constexpr int kPcxPalette = 16;
constexpr int kPcxPlanes = 65;
constexpr int kPcxBytesPerPlaneLine = 66;
// The 256-colour palette of a PCX: a mark byte, then 768 bytes to the end.
constexpr std::int64_t kPcxEndPaletteBytes = 769;
constexpr std::uint8_t kPcxEndPaletteMark = 0x0C;

// How a PCX is judged by its colours (with -t).
struct TPcxColours {
  int Bits = 0, Planes = 0, BytesPerPlane = 0;
  int Lightness = 0;
  // By palette index (8 bits in one plane, or 1 bit in several planes):
  // the shape's indices.
  std::array<bool, 256> Dark{};
};

class TPcxPicture : public TPicture {
 public:
  // Judged by its first plane of `bits` bits a pixel.
  TPcxPicture(TFileStream& in, const TPictureOpening& opening, int width, int height, int lineBytes, int bits)
      : TPicture(opening, width, height, lineBytes, false),
        in_(in),
        decoder_(in, lineBytes, true),
        line_(LineBufferBytes(width, lineBytes)),
        bits_(bits) {}
  // Judged by its colours.
  TPcxPicture(TFileStream& in, const TPictureOpening& opening, int width, int height, int lineBytes,
              const TPcxColours& colours)
      : TPicture(opening, width, height, lineBytes, false),
        in_(in),
        decoder_(in, lineBytes, false),
        line_(LineBufferBytes(width, lineBytes)),
        byColour_(true),
        colours_(colours) {}

  bool NextRow(std::uint8_t* bits) override {
    // One plane of 8 bits by the palette rule: decoded straight into dark
    // bits.
    const bool darkBits = !byColour_ && bits_ == 8;
    bool light = false;
    if (darkBits) {
      light = decoder_.DecodeDarkBits(bits, Width());
    } else {
      decoder_.Decode(line_.data());
    }
    // A PCX's lines have no fixed length: where its data ends is seen here.
    if (in_.Status != stOk) HoldsRows(linesRead_);
    ++linesRead_;
    if (byColour_) {
      JudgeColours(bits);
      return true;
    }
    // An 8-bit PCX has one light byte, 255; a picture without any is one
    // the palette rule turns into a block.
    if (darkBits) {
      sawLightByte_ = sawLightByte_ || light;
    } else {
      LineToBits(bits, line_.data(), Width(), bits_);
    }
    ShapeOpaqueRow(bits, Width(), Shape());
    return true;
  }

  bool Rewind() override {
    if (!byColour_ && !sawLightByte_ && bits_ == 8 && linesRead_ > 0) NotePaletteRule();
    linesRead_ = 0;
    in_.Seek(kPcxFirstLine);
    decoder_.Restart();
    NoteTruncation();
    return true;
  }

  // The hint at opening: does a colour the picture may use disagree with
  // the rule? (For 8 bits, whether any pixel is 255 at all is seen while
  // converting.)
  void NoteDisagreement() { NotePaletteRule(); }

  bool SawTransparency() const override { return sawTransparency_; }

 private:
  void JudgeColours(std::uint8_t* bits) {
    const int plane = colours_.BytesPerPlane;
    std::memset(bits, 0, static_cast<std::size_t>(Width() + 7) / 8);
    // A header may declare a line wider than its planes' bytes hold: the
    // pixels no byte of the line holds are light, never read past the line.
    const int width = std::min<int>(Width(), colours_.Bits == 8 ? plane : plane * 8);
    const std::uint8_t* p = line_.data();
    for (int x = 0; x < width; ++x) {
      bool dark;
      if (colours_.Bits == 8 && colours_.Planes >= 3) {
        const unsigned alpha = colours_.Planes >= 4 ? p[3 * plane + x] : 255;
        sawTransparency_ = sawTransparency_ || alpha < 128;
        dark = ShapeColour(p[x], p[plane + x], p[2 * plane + x], alpha, colours_.Lightness, Shape());
      } else if (colours_.Bits == 8) {
        dark = colours_.Dark[p[x]];
      } else {
        int index = 0;
        for (int k = 0; k < colours_.Planes && k < 4; ++k) index |= (p[k * plane + x / 8] >> (7 - x % 8) & 1) << k;
        dark = colours_.Dark[index];
      }
      if (dark) SetDarkBit(bits, x);
    }
  }

  // The line and what a row of the width reads past it (8 bytes a row of 8
  // bits a pixel reads from each group of eight pixels' bytes, and 8 past).
  static std::size_t LineBufferBytes(int width, int lineBytes) {
    return static_cast<std::size_t>(std::max({kLineBufferBytes, lineBytes, (width + 7) / 8 * 8})) + 8;
  }

  TFileStream& in_;
  TPcxDecoder decoder_;
  // Bytes past the line's end read as 0 (light once inverted): a header's
  // width may pass its planes' bytes.
  std::vector<std::uint8_t> line_;
  int bits_ = 0;
  bool byColour_ = false;
  TPcxColours colours_;
  std::int64_t linesRead_ = 0;  // since the last rewind
  bool sawLightByte_ = false;   // an 8-bit byte 255 was met
  bool sawTransparency_ = false;  // a pixel of alpha below 128 was met
};

// The reader of the picture at its own size, its rows judged as the
// header's bits, planes and palettes say.
std::unique_ptr<TPicture> PcxRows(TFileStream& in, const TPictureOpening& opening,
                                  const std::array<std::uint8_t, 128>& header, int w, int h, int bytes) {
  const int bits = header[kPcxBits];
  const int planes = header[kPcxPlanes], bytesPerPlane = Le16(&header[kPcxBytesPerPlaneLine]);
  // 1 bit in one plane: a 0 bit is dark, with or without -t.
  if (bits == 1 && planes == 1) return std::make_unique<TPcxPicture>(in, opening, w, h, bytes, bits);
  TPcxColours colours;
  colours.Bits = bits;
  colours.Planes = planes;
  colours.BytesPerPlane = bytesPerPlane;
  colours.Lightness = opening.Lightness ? opening.Lightness : kDefaultLightness;
  TPalette palette{};
  bool known = true;
  if (bits == 8 && planes < 3) {
    const std::int64_t size = in.Size(), at = size - kPcxEndPaletteBytes;
    std::uint8_t mark = 0;
    if (at >= kPcxFirstLine) {
      in.Seek(at);
      in.Read(&mark, 1);
    }
    if (mark == kPcxEndPaletteMark) {
      palette = ReadPalette(in, at + 1, 256, 3, true);
    } else {
      for (int i = 0; i < 256; ++i) palette[i] = TRgb{std::uint8_t(i), std::uint8_t(i), std::uint8_t(i)};
    }
  } else if (bits == 1) {
    palette = ReadPalette(in, kPcxPalette, 16, 3, true);
  } else {
    known = false;  // red, green and blue planes
  }
  in.Seek(kPcxFirstLine);
  if (!opening.Lightness) {
    auto picture = std::make_unique<TPcxPicture>(in, opening, w, h, bytes, bits);
    if (!known) return picture;
    bool disagrees = false;
    if (bits == 8) {
      disagrees = DarkEntry(palette[255], kDefaultLightness) || !DarkEntry(palette[0], kDefaultLightness);
    } else {
      for (int i = 0; i < (1 << std::min(planes, 4)); ++i)
        disagrees = disagrees || DarkEntry(palette[i], kDefaultLightness) != ((i & 1) == 0);
    }
    if (disagrees) picture->NoteDisagreement();
    return picture;
  }
  for (int i = 0; i < 256; ++i) colours.Dark[i] = DarkEntry(palette[i], colours.Lightness);
  ShapeOpaqueTable(colours.Dark, opening.Shape);
  return std::make_unique<TPcxPicture>(in, opening, w, h, bytes, colours);
}

}  // namespace

TOpenedPicture OpenPcx(TFileStream& in, const TPictureOpening& opening) {
  // The scan lines follow the 128 header bytes directly.
  std::array<std::uint8_t, 128> header{};
  in.Read(header.data(), header.size());
  const bool headerCut = in.Status == stReadError;
  if (header[kPcxMark] != 0x0A) {
    return Refused(4, "", HeaderReason(headerCut, "its first byte is not 0x0A, as a PCX picture's is"));
  }
  const int bits = header[kPcxBits];
  if (bits != 1 && bits != 8) {
    return Refused(10, std::to_string(bits) + " bit PCX image is not supported",
                   std::to_string(bits) + " bits a plane; 1 and 8 are read");
  }
  const std::int64_t xmin = LeSigned16(&header[kPcxXmin]), ymin = LeSigned16(&header[kPcxYmin]);
  const std::int64_t xmax = LeSigned16(&header[kPcxXmax]), ymax = LeSigned16(&header[kPcxYmax]);
  if (xmax < xmin || ymax < ymin) {
    return Refused(4, "", HeaderReason(headerCut, "its header gives columns " + std::to_string(xmin) + " to " +
                                                      std::to_string(xmax) + " and rows " + std::to_string(ymin) +
                                                      " to " + std::to_string(ymax)));
  }
  const std::int64_t width = xmax - xmin + 1, height = ymax - ymin + 1;
  const int planes = header[kPcxPlanes], bytesPerPlane = Le16(&header[kPcxBytesPerPlaneLine]);
  const std::int64_t lineBytes = static_cast<std::int64_t>(planes) * bytesPerPlane;
  if (lineBytes <= 0) return Refused(4, "", HeaderReason(headerCut, "its header gives scan lines of no bytes"));
  // Sides of 16-bit coordinates, at most 65536, and lines of at most 255
  // planes of 65535 bytes: any PCX is read, reduced when it is beyond the
  // line buffer or the strip.
  static_assert(65536 <= kMaxReducedSide);
  const int w = static_cast<int>(width), h = static_cast<int>(height), bytes = static_cast<int>(lineBytes);
  std::unique_ptr<TPicture> picture = PcxRows(in, opening, header, w, h, bytes);
  if (ReadAsItIs(width, height, lineBytes, false)) return {std::move(picture), {}};
  return ReducedPicture(std::move(picture), opening);
}
