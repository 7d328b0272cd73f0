// Plain (uncompressed) BMP rows of any depth, judged pixel by pixel.
#include <bit>
#include <cstring>
#include <vector>

#include "image/bmp_sources.h"
#include "image/colour_classes.h"
#include "image/lightness.h"
#include "platform/file_stream.h"

namespace {

// One channel of a bit-field pixel: its mask's bits scaled to 0..255.
struct Channel {
  std::uint32_t Mask = 0;
  int Shift = 0;
  std::uint32_t Max = 0;

  explicit Channel(std::uint32_t mask) : Mask(mask) {
    // A mask of 0 leaves Max at 0, which Value takes as a missing channel; counting its zero bits
    // would give 32, too far to shift a 32-bit value.
    if (mask == 0) return;
    Shift = std::countr_zero(mask);
    Max = mask >> Shift;
  }
  unsigned Value(std::uint32_t pixel, unsigned absent) const {
    if (Max == 0) return absent;
    const std::uint64_t v = (pixel & Mask) >> Shift;
    // Half of Max is added so that the division rounds: a 5-bit value of 16 gives (16 * 255 + 15)
    // / 31 = 132. The sum is 64 bits wide because a wide mask's value times 255 can pass 32 bits.
    return static_cast<unsigned>((v * 255 + Max / 2) / Max);
  }
};

// NextRow and NextKeyRow each take the next stored row from the same stream, so a row read by one
// is gone for the other until Rewind starts a new pass.
class PlainRows : public TLineSource {
 public:
  PlainRows(TFileStream& in, const TBmpLayout& layout)
      : in_(in),
        layout_(layout),
        row_(static_cast<std::size_t>(layout.LineBytes) + 4),
        red_(layout.Masks[0]),
        green_(layout.Masks[1]),
        blue_(layout.Masks[2]),
        alpha_(layout.Masks[3]) {}

  bool NextRow(std::uint8_t* bits) override {
    const int width = layout_.Width;
    in_.Read(row_.data(), static_cast<std::size_t>(layout_.LineBytes));
    // The loops below only mark dark pixels, so the row must start at 0; a width of 10 clears 2
    // bytes.
    std::memset(bits, 0, static_cast<std::size_t>(width + 7) / 8);
    const std::uint8_t* p = row_.data();
    switch (layout_.Bits) {
      case 1:
      case 2:
      case 4:
      case 8: {
        const int depth = layout_.Bits, perByte = 8 / depth, mask = (1 << depth) - 1;
        for (int x = 0; x < width; ++x) {
          // The leftmost pixel sits in a byte's highest bits: at depth 2, x = 1 shifts by 8 - 2 *
          // 2 = 4 and so keeps bits 5 and 4.
          const int index = p[x / perByte] >> (8 - depth * (x % perByte + 1)) & mask;
          if (layout_.Dark[index]) SetDarkBit(bits, x);
        }
        break;
      }
      case 24:
        // The bytes are stored blue, green, red, hence p[2] first.
        for (int x = 0; x < width; ++x, p += 3)
          if (ShapeColour(p[2], p[1], p[0], 255, layout_.Lightness, layout_.Shape)) SetDarkBit(bits, x);
        break;
      default: {
        const int bytes = layout_.Bits / 8;
        for (int x = 0; x < width; ++x, p += bytes) {
          std::uint32_t pixel = p[0] | p[1] << 8;
          if (bytes == 4) pixel |= static_cast<std::uint32_t>(p[2]) << 16 | static_cast<std::uint32_t>(p[3]) << 24;
          // Without an alpha mask the pixel counts as opaque, while a missing colour channel below
          // counts as 0.
          const unsigned alpha = alpha_.Value(pixel, 255);
          transparent_ = transparent_ || alpha < 128;
          if (ShapeColour(red_.Value(pixel, 0), green_.Value(pixel, 0), blue_.Value(pixel, 0), alpha,
                          layout_.Lightness, layout_.Shape))
            SetDarkBit(bits, x);
        }
      }
    }
    return true;
  }

  // The pixels' colours: a palette index's entry, or the channels.
  bool NextKeyRow(std::uint16_t* keys, std::int64_t) override {
    const int width = layout_.Width;
    in_.Read(row_.data(), static_cast<std::size_t>(layout_.LineBytes));
    const std::uint8_t* p = row_.data();
    if (layout_.Bits <= 8) {
      const int depth = layout_.Bits, perByte = 8 / depth, mask = (1 << depth) - 1;
      for (int x = 0; x < width; ++x) {
        const TRgb& c = layout_.Palette[p[x / perByte] >> (8 - depth * (x % perByte + 1)) & mask];
        keys[x] = ColourKey(c[0], c[1], c[2], 255);
      }
    } else if (layout_.Bits == 24) {
      for (int x = 0; x < width; ++x, p += 3) keys[x] = ColourKey(p[2], p[1], p[0], 255);
    } else {
      const int bytes = layout_.Bits / 8;
      for (int x = 0; x < width; ++x, p += bytes) {
        std::uint32_t pixel = p[0] | p[1] << 8;
        if (bytes == 4) pixel |= static_cast<std::uint32_t>(p[2]) << 16 | static_cast<std::uint32_t>(p[3]) << 24;
        // ColourKey turns a pixel with alpha below 128 into white, whatever its channels hold.
        keys[x] = ColourKey(red_.Value(pixel, 0), green_.Value(pixel, 0), blue_.Value(pixel, 0), alpha_.Value(pixel, 255));
      }
    }
    return true;
  }
  bool GaveColours() const override { return true; }
  bool SawTransparency() const override { return transparent_; }

  bool Rewind() override {
    // The stream's position is the only state that says which row is next; transparent_ keeps what
    // earlier passes found.
    in_.Seek(layout_.DataOffset);
    return true;
  }

 private:
  // Held by reference, so the stream must outlive this object; the layout is a copy.
  TFileStream& in_;
  TBmpLayout layout_;
  std::vector<std::uint8_t> row_;
  Channel red_, green_, blue_, alpha_;
  bool transparent_ = false;  // a pixel less than half opaque was read
};

}  // namespace

std::unique_ptr<TLineSource> MakeRleRows(TFileStream& in, const TBmpLayout& layout);

std::unique_ptr<TLineSource> MakeBmpRows(TFileStream& in, const TBmpLayout& layout) {
  if (layout.Kind != BmpRows::Plain) return MakeRleRows(in, layout);
  return std::make_unique<PlainRows>(in, layout);
}
