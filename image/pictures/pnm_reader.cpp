// Netpbm pictures, read here: PBM (P1, P4; a 1 is black), PGM (P2, P5) and
// PPM (P3, P6), row by row. Samples are scaled to 8 bits by the rounded
// quotient, as netpbm scales them: a sample of exactly half the maximum is
// 128, light, whatever the maximum (taking the high byte of the sample scaled
// to 16 bits made 500 of 1000 a dark 127).
#include <cctype>
#include <cstdio>

#include "image/pictures/reader_support.h"

namespace pictures {
namespace {

class PnmReader : public TReaderBase {
 public:
  explicit PnmReader(const TPictureRequest& request) : TReaderBase(request) { Start(true); }
  ~PnmReader() override {
    if (file_) std::fclose(file_);
  }

 private:
  // The next decimal number, past white space and comments; -1 when there is none.
  std::int64_t Number() {
    int c = std::fgetc(file_);
    for (;;) {
      while (c != EOF && std::isspace(c)) c = std::fgetc(file_);
      if (c != '#') break;
      while (c != EOF && c != '\n' && c != '\r') c = std::fgetc(file_);
    }
    if (c == EOF || !std::isdigit(c)) return -1;
    std::int64_t value = 0;
    while (c != EOF && std::isdigit(c)) {
      value = std::min<std::int64_t>(value * 10 + (c - '0'), std::int64_t{1} << 40);
      c = std::fgetc(file_);
    }
    return value;  // the one white-space character after it is consumed
  }

  bool Start(bool first) {
    if (file_) std::fclose(file_);
    file_ = std::fopen(request_.File.c_str(), "rb");
    if (!file_) return Fail("it cannot be read");
    char magic[2] = {};
    if (std::fread(magic, 1, 2, file_) != 2) return Fail("its header ends early");
    kind_ = magic[1] - '0';
    const bool bitmap = kind_ == 1 || kind_ == 4;
    const std::int64_t width = Number(), height = Number(), maxval = bitmap ? 1 : Number();
    if (width <= 0 || height <= 0) return Fail("it has no pixels");
    if (maxval <= 0 || maxval > 65535) return Fail("its maximum sample value is not 1 to 65535");
    channels_ = kind_ == 3 || kind_ == 6 ? 3 : 1;
    maxval_ = static_cast<int>(maxval);
    if (first) {
      width_ = width;
      height_ = height;
      const std::uint64_t samples = static_cast<std::uint64_t>(width) * static_cast<std::uint64_t>(channels_);
      const std::uint64_t need = samples * (maxval > 255 ? 2 : 1) + samples;
      if (need > kPictureMemoryLimit) {
        failure_ = TooBig(request_.Path, need);
        return false;
      }
      raw_.resize(static_cast<std::size_t>(samples * (maxval > 255 ? 2 : 1)));
      samples_.resize(static_cast<std::size_t>(samples));
    }
    return true;
  }

  std::uint8_t Scaled(std::int64_t v) const {
    if (v > maxval_) v = maxval_;
    if (maxval_ == 255) return static_cast<std::uint8_t>(v);
    return static_cast<std::uint8_t>((v * 255 + maxval_ / 2) / maxval_);
  }

  bool ReadRow(std::uint8_t* bits) override {
    const std::size_t count = samples_.size();
    if (kind_ == 4) {
      // Packed bits, the leftmost pixel in the top bit, a 1 black.
      const std::size_t bytes = RowBytes(width_);
      if (std::fread(bits, 1, bytes, file_) != bytes) return Fail("the file ends before its last row");
      if (width_ % 8) bits[bytes - 1] &= static_cast<std::uint8_t>(0xFF << (8 - width_ % 8));
      return true;
    }
    if (kind_ <= 3) {
      for (std::size_t i = 0; i < count; ++i) {
        std::int64_t v;
        if (kind_ == 1) {
          // Plain bits need no white space between them.
          int c = std::fgetc(file_);
          while (c != EOF && (std::isspace(c) || c == '#')) {
            if (c == '#')
              while (c != EOF && c != '\n') c = std::fgetc(file_);
            c = std::fgetc(file_);
          }
          v = c == '0' ? 0 : c == '1' ? 1 : -1;
        } else {
          v = Number();
        }
        if (v < 0) return Fail("the file ends before its last row");
        samples_[i] = kind_ == 1 ? (v ? 0 : 255) : Scaled(v);
      }
    } else {
      if (std::fread(raw_.data(), 1, raw_.size(), file_) != raw_.size()) return Fail("the file ends before its last row");
      if (maxval_ == 255) {
        TakeSamples(raw_.data(), channels_, width_, bits);
        return true;
      }
      for (std::size_t i = 0; i < count; ++i)
        samples_[i] = Scaled(maxval_ > 255 ? raw_[2 * i] << 8 | raw_[2 * i + 1] : raw_[i]);
    }
    TakeSamples(samples_.data(), channels_, width_, bits);
    return true;
  }

  bool Restart() override { return Start(false); }

  std::FILE* file_ = nullptr;
  int kind_ = 0, channels_ = 1, maxval_ = 255;
  std::vector<std::uint8_t> raw_, samples_;
};

}  // namespace

TPictureReader* OpenPnm(const TPictureRequest& request, TPictureFailure& failure) {
  return Opened(new PnmReader(request), failure);
}

}  // namespace pictures
