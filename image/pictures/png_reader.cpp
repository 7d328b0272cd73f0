// PNG through libpng, row by row. Palette, low-depth grey and tRNS are
// expanded to 8-bit samples with alpha, 16-bit samples cut to their high
// byte; no gamma is applied. An interlaced picture arrives pass by pass:
// each pass's pixels are judged as they come into a one-bit copy.
#include <png.h>

#include <algorithm>
#include <csetjmp>
#include <cstdio>
#include <memory>

#include "image/pictures/reader_support.h"

namespace pictures {
namespace {

// Every ancillary chunk libpng knows, but the transparency: five bytes each,
// the name and a 0.
constexpr png_byte kUnusedChunks[] = "bKGD\0cHRM\0eXIf\0gAMA\0hIST\0iCCP\0iTXt\0oFFs\0pCAL\0pHYs\0"
                                     "sBIT\0sCAL\0sPLT\0sRGB\0tEXt\0tIME\0zTXt";
constexpr int kUnusedChunkCount = sizeof kUnusedChunks / 5;

// libpng's limits: far beyond what the memory limit lets through, so that
// it is the memory limit that refuses a large picture.
constexpr png_uint_32 kPngSideLimit = 1u << 20;

// The orientation of an eXIf chunk before the picture data, read by walking
// the chunks here: libpng would ask for all of a chunk's stated length.
// The orientation lies in the block's first directory: its first 64 KiB
// are read.
int PngOrientation(const std::string& path) {
  std::unique_ptr<std::FILE, int (*)(std::FILE*)> f(std::fopen(path.c_str(), "rb"), std::fclose);
  if (!f || std::fseek(f.get(), 8, SEEK_SET) != 0) return 1;
  std::uint8_t head[8];
  while (std::fread(head, 1, 8, f.get()) == 8) {
    const std::uint32_t length = std::uint32_t{head[0]} << 24 | head[1] << 16 | head[2] << 8 | head[3];
    if (std::memcmp(head + 4, "IDAT", 4) == 0 || std::memcmp(head + 4, "IEND", 4) == 0) break;
    if (std::memcmp(head + 4, "eXIf", 4) == 0) {
      std::vector<std::uint8_t> exif(std::min<std::uint32_t>(length, 1 << 16));
      exif.resize(std::fread(exif.data(), 1, exif.size(), f.get()));
      return ExifOrientation(exif.data(), exif.size());
    }
    if (length > 0x7FFFFFFF || std::fseek(f.get(), static_cast<long>(length) + 4, SEEK_CUR) != 0) break;
  }
  return 1;
}

class PngReader : public TReaderBase {
 public:
  explicit PngReader(const TPictureRequest& request) : TReaderBase(request) { Start(true); }
  ~PngReader() override { Close(); }

 private:
  static void OnError(png_structp png, png_const_charp message) {
    auto* self = static_cast<PngReader*>(png_get_error_ptr(png));
    self->Fail(message);
    std::longjmp(png_jmpbuf(png), 1);
  }
  static void OnWarning(png_structp, png_const_charp) {}

  void Close() {
    if (png_) png_destroy_read_struct(&png_, &info_, nullptr);
    if (file_) std::fclose(file_);
    png_ = nullptr;
    info_ = nullptr;
    file_ = nullptr;
  }

  // Opens the file and reads up to the first row; the first time also
  // judges what decoding will need.
  bool Start(bool first) {
    Close();
    file_ = std::fopen(request_.File.c_str(), "rb");
    if (!file_) return Fail("it cannot be read");
    png_ = png_create_read_struct(PNG_LIBPNG_VER_STRING, this, OnError, OnWarning);
    if (!png_) return Fail("out of memory");
    info_ = png_create_info_struct(png_);
    if (!info_) return Fail("out of memory");
    if (setjmp(png_jmpbuf(png_))) return false;
    png_set_user_limits(png_, kPngSideLimit, kPngSideLimit);
    png_set_chunk_malloc_max(png_, kPictureMemoryLimit);
    // The chunks of text, colour and placement play no part in the dots:
    // skipped unread, so that a chunk whose length is far beyond the file
    // takes no memory (libpng takes such a length as a mere warning and
    // asks for all of it).
    png_set_keep_unknown_chunks(png_, PNG_HANDLE_CHUNK_NEVER, kUnusedChunks, kUnusedChunkCount);
    png_init_io(png_, file_);
    png_read_info(png_, info_);
    const int passes = png_get_interlace_type(png_, info_) == PNG_INTERLACE_NONE ? 1 : 7;
    // Black and white rows as they are stored (a 1 white, whatever the
    // threshold): the dark pixels are the 0 bits, no samples to judge.
    bilevel_ = passes == 1 && png_get_color_type(png_, info_) == PNG_COLOR_TYPE_GRAY &&
               png_get_bit_depth(png_, info_) == 1 && !png_get_valid(png_, info_, PNG_INFO_tRNS);
    if (!bilevel_) {
      png_set_expand(png_);
      png_set_strip_16(png_);
      png_set_packing(png_);
    }
    png_read_update_info(png_, info_);
    width_ = png_get_image_width(png_, info_);
    height_ = png_get_image_height(png_, info_);
    channels_ = png_get_channels(png_, info_);
    interlaced_ = passes > 1;
    if (first) {
      orientation_ = PngOrientation(request_.File);
      const std::uint64_t rowBytes = png_get_rowbytes(png_, info_);
      const std::uint64_t need = rowBytes + (interlaced_ ? BitPictureBytes(width_, height_) : RowBytes(width_));
      if (need > kPictureMemoryLimit) {
        failure_ = TooBig(request_.Path, need);
        return false;
      }
      samples_.resize(rowBytes);
    }
    return true;
  }

  bool ReadRow(std::uint8_t* bits) override {
    if (interlaced_) return (row_ > 0 || DecodeWhole()) && (whole_.CopyRow(row_, bits), true);
    if (setjmp(png_jmpbuf(png_))) return false;
    png_read_row(png_, samples_.data(), nullptr);
    if (bilevel_) {
      TakeBilevelRow(samples_.data(), width_, false, bits);
    } else {
      TakeSamples(samples_.data(), channels_, width_, bits);
    }
    if (row_ + 1 == height_) png_read_end(png_, nullptr);
    return true;
  }

  // The seven passes, each pixel judged once where it belongs.
  bool DecodeWhole() {
    if (decoded_) return true;
    whole_.Resize(width_, height_);
    std::vector<std::uint8_t> passBits(RowBytes(width_));
    if (setjmp(png_jmpbuf(png_))) return false;
    for (int pass = 0; pass < 7; ++pass) {
      const png_uint_32 columns = PNG_PASS_COLS(width_, pass), rows = PNG_PASS_ROWS(height_, pass);
      if (columns == 0 || rows == 0) continue;
      for (png_uint_32 r = 0; r < rows; ++r) {
        png_read_row(png_, samples_.data(), nullptr);
        std::fill(passBits.begin(), passBits.end(), 0);
        Judge(samples_.data(), channels_, columns, passBits.data());
        std::uint8_t* out = whole_.Row(PNG_ROW_FROM_PASS_ROW(r, pass));
        for (png_uint_32 c = 0; c < columns; ++c)
          if (passBits[c / 8] >> (7 - c % 8) & 1) SetDarkBit(out, static_cast<int>(PNG_COL_FROM_PASS_COL(c, pass)));
      }
    }
    png_read_end(png_, nullptr);
    decoded_ = true;
    Close();
    return true;
  }

  bool Restart() override { return interlaced_ ? true : Start(false); }

  std::FILE* file_ = nullptr;
  png_structp png_ = nullptr;
  png_infop info_ = nullptr;
  int channels_ = 0;
  bool interlaced_ = false;
  bool bilevel_ = false;
  bool decoded_ = false;
  std::vector<std::uint8_t> samples_;
  TBitPicture whole_;
};

}  // namespace

TPictureReader* OpenPng(const TPictureRequest& request, TPictureFailure& failure) {
  return Opened(new PngReader(request), failure);
}

}  // namespace pictures
