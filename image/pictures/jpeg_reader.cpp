// JPEG through libjpeg's scan-line interface, decoded straight to grey: the
// library's own luminance from its colour components. CMYK (as Adobe's
// programs store it, inverted) is turned into red, green and blue. A
// warning about the data (a premature end, extraneous bytes, a bad
// Huffman code) is damage like an error.
#include <cstdio>
#include <csetjmp>

#include <jpeglib.h>

#include "image/pictures/reader_support.h"

namespace pictures {
namespace {

struct ErrorManager {
  jpeg_error_mgr Base;
  std::jmp_buf Jump;
  char Message[JMSG_LENGTH_MAX];
};

void OnError(j_common_ptr info) {
  auto* manager = reinterpret_cast<ErrorManager*>(info->err);
  (*info->err->format_message)(info, manager->Message);
  std::longjmp(manager->Jump, 1);
}

void OnMessage(j_common_ptr info, int level) {
  if (level < 0) OnError(info);  // a warning: the data is corrupt
}

class JpegReader : public TReaderBase {
 public:
  explicit JpegReader(const TPictureRequest& request) : TReaderBase(request) {
    info_.err = jpeg_std_error(&errors_.Base);
    errors_.Base.error_exit = OnError;
    errors_.Base.emit_message = OnMessage;
    jpeg_create_decompress(&info_);
    Start(true);
  }
  ~JpegReader() override {
    jpeg_destroy_decompress(&info_);
    if (file_) std::fclose(file_);
  }

 private:
  bool Start(bool first) {
    if (file_) {
      jpeg_abort_decompress(&info_);
      std::fclose(file_);
    }
    file_ = std::fopen(request_.Path.c_str(), "rb");
    if (!file_) return Fail("it cannot be read");
    if (setjmp(errors_.Jump)) return Fail(errors_.Message);
    jpeg_stdio_src(&info_, file_);
    info_.mem->max_memory_to_use = static_cast<long>(kPictureMemoryLimit);
    jpeg_read_header(&info_, TRUE);
    info_.scale_num = 1;
    info_.scale_denom = static_cast<unsigned>(request_.Scale);
    cmyk_ = info_.jpeg_color_space == JCS_CMYK || info_.jpeg_color_space == JCS_YCCK;
    info_.out_color_space = cmyk_ ? JCS_CMYK : JCS_GRAYSCALE;
    if (first) {
      jpeg_calc_output_dimensions(&info_);
      width_ = info_.output_width;
      height_ = info_.output_height;
      // A progressive or multi-scan picture keeps every coefficient (two
      // bytes each) until its last scan; a baseline one a row of blocks.
      // (Coefficients are kept at full size, whatever the scale.)
      const std::uint64_t pixels =
          static_cast<std::uint64_t>(info_.image_width) * static_cast<std::uint64_t>(info_.image_height);
      const std::uint64_t components = static_cast<std::uint64_t>(info_.num_components);
      const bool whole = jpeg_has_multiple_scans(&info_);
      const std::uint64_t rowBytes = static_cast<std::uint64_t>(width_) * components;
      const std::uint64_t need = (whole ? pixels * components * 2 : rowBytes * 16 * 2) + rowBytes;
      if (need > kPictureMemoryLimit) {
        failure_ = TooBig(request_.Path, need);
        return false;
      }
      samples_.resize(rowBytes);
    }
    jpeg_start_decompress(&info_);
    return true;
  }

  bool ReadRow(std::uint8_t* bits) override {
    if (setjmp(errors_.Jump)) return Fail(errors_.Message);
    JSAMPROW rows[1] = {samples_.data()};
    jpeg_read_scanlines(&info_, rows, 1);
    if (cmyk_) {
      // Stored inverted: each value is 255 minus the ink; red = C' * K' / 255.
      std::uint8_t* s = samples_.data();
      for (std::int64_t x = 0; x < width_; ++x) {
        const unsigned k = s[4 * x + 3];
        s[3 * x] = static_cast<std::uint8_t>(s[4 * x] * k / 255);
        s[3 * x + 1] = static_cast<std::uint8_t>(s[4 * x + 1] * k / 255);
        s[3 * x + 2] = static_cast<std::uint8_t>(s[4 * x + 2] * k / 255);
      }
    }
    TakeSamples(samples_.data(), cmyk_ ? 3 : 1, width_, bits);
    if (row_ + 1 == height_) jpeg_finish_decompress(&info_);
    return true;
  }

  bool Restart() override { return Start(false); }

  jpeg_decompress_struct info_{};
  ErrorManager errors_{};
  std::FILE* file_ = nullptr;
  bool cmyk_ = false;
  std::vector<std::uint8_t> samples_;
};

}  // namespace

TPictureReader* OpenJpeg(const TPictureRequest& request, TPictureFailure& failure) {
  return Opened(new JpegReader(request), failure);
}

}  // namespace pictures
