// RLE8 and RLE4 BMP rows. The codes come in pairs: a count above 0 repeats
// a value (RLE4: two alternating nibbles); a count of 0 is an escape: 0 ends
// the row, 1 ends the picture, 2 moves right and down by the next two
// bytes, 3 to 255 copies that many pixels (padded to a 16-bit boundary).
// Pixels no code reaches are index 0. A run or a copy that passes the end of
// the row is cut there; the row ends only with its end code, a delta, or the
// end of the picture.
#include <algorithm>
#include <cstring>
#include <vector>

#include "image/bmp_sources.h"
#include "image/lightness.h"
#include "platform/file_stream.h"

namespace {

class RleRows : public TLineSource {
 public:
  RleRows(TFileStream& in, const TBmpLayout& layout)
      : in_(in), layout_(layout), indices_(static_cast<std::size_t>(layout.Width)) {}

  bool NextRow(std::uint8_t* bits) override {
    const std::size_t bytes = static_cast<std::size_t>(layout_.Width + 7) / 8;
    bool coded = false;
    if (row_ >= layout_.Height) {
      // Past the last row: as past the end of the data.
    } else if (skipRows_ > 0) {
      --skipRows_;
    } else {
      coded = !ended_;
    }
    // A row that no code reaches is index 0 throughout, set at once (the
    // rows after an early end of the picture may be a reduced picture's
    // thousands).
    if (!coded) {
      ++row_;
      std::memset(bits, layout_.Dark[0] ? 0xFF : 0, bytes);
      if (layout_.Width % 8 != 0) bits[bytes - 1] &= static_cast<std::uint8_t>(0xFF << (8 - layout_.Width % 8));
      return true;
    }
    std::fill(indices_.begin(), indices_.end(), 0);
    DecodeRow();
    ++row_;
    std::memset(bits, 0, bytes);
    for (int x = 0; x < layout_.Width; ++x)
      if (layout_.Dark[indices_[x]]) SetDarkBit(bits, x);
    return true;
  }

  // After the end code every row is index 0, and so are the rows a delta
  // passes over; the default NextKeyRow gives them as black or white.
  TUniformRows UniformRowsAhead() const override {
    std::int64_t rows = 0;
    if (row_ < layout_.Height) rows = ended_ ? layout_.Height - row_ : skipRows_;
    return {rows, layout_.Dark[0], layout_.Dark[0] ? kBlackKey : kWhiteKey};
  }

  bool SkipUniformRows(std::int64_t rows) override {
    if (!ended_) skipRows_ -= static_cast<int>(rows);
    row_ += rows;
    return true;
  }

  bool Rewind() override {
    in_.Seek(layout_.DataOffset);
    skipRows_ = 0;
    startX_ = 0;
    ended_ = false;
    row_ = 0;
    return true;
  }

  std::int64_t RowsHeld() const override { return held_; }

 private:
  void Put(int& x, int value) {
    if (x < layout_.Width) indices_[x] = static_cast<std::uint8_t>(value);
    ++x;
  }

  void DecodeRow() {
    const bool four = layout_.Kind == BmpRows::Rle4;
    int x = startX_;
    startX_ = 0;
    for (;;) {
      const int count = in_.ReadByte(), value = in_.ReadByte();
      if (in_.Status != stOk) {
        // The data ends before the picture's end code.
        ended_ = true;
        if (held_ < 0) held_ = row_;
        return;
      }
      if (count > 0) {
        for (int i = 0; i < count; ++i) Put(x, four ? (i % 2 ? value & 15 : value >> 4) : value);
        continue;
      }
      if (value == 0) return;
      if (value == 1) {
        ended_ = true;
        return;
      }
      if (value == 2) {
        const int right = in_.ReadByte(), down = in_.ReadByte();
        x += right;
        if (down > 0) {
          skipRows_ = down - 1;
          startX_ = x;
          return;
        }
        continue;
      }
      // A copy of `value` pixels.
      const int bytes = four ? (value + 1) / 2 : value;
      for (int i = 0; i < bytes; ++i) {
        const int b = in_.ReadByte();
        if (four) {
          Put(x, b >> 4);
          if (2 * i + 1 < value) Put(x, b & 15);
        } else {
          Put(x, b);
        }
      }
      if (bytes % 2) in_.ReadByte();
    }
  }

  TFileStream& in_;
  TBmpLayout layout_;
  std::vector<std::uint8_t> indices_;
  int skipRows_ = 0;  // rows a delta passes over, index 0 throughout
  int startX_ = 0;    // where the row after a delta begins
  bool ended_ = false;
  std::int64_t row_ = 0;
  std::int64_t held_ = -1;
};

}  // namespace

std::unique_ptr<TLineSource> MakeRleRows(TFileStream& in, const TBmpLayout& layout) {
  return std::make_unique<RleRows>(in, layout);
}
