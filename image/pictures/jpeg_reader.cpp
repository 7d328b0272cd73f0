// JPEG through libjpeg's scan-line interface, decoded straight to grey: the
// library's own luminance from its colour components. CMYK (as Adobe's
// programs store it, inverted) is turned into red, green and blue. A
// warning about data that is cut short or cannot be decoded (a premature
// end, a bad Huffman or arithmetic code, a lost restart marker) is damage
// like an error; the others (a few junk bytes before a marker, a broken
// APP14 block) are written on standard error, once each, and the picture
// converts as viewers show it. Other precisions than 8 bits and the
// lossless and hierarchical processes are kinds of JPEG not read.
#include <cstdio>
#include <csetjmp>
#include <set>

#include <jpeglib.h>
#include <jerror.h>

#include "image/pictures/reader_support.h"

namespace pictures {
namespace {

struct ErrorManager {
  jpeg_error_mgr Base;
  std::jmp_buf Jump;
  char Message[JMSG_LENGTH_MAX];
  bool KindNotRead;
  const TPictureRequest* Request;
  std::set<int> Warned;
};

void OnError(j_common_ptr info) {
  auto* manager = reinterpret_cast<ErrorManager*>(info->err);
  (*info->err->format_message)(info, manager->Message);
  const int code = info->err->msg_code;
  manager->KindNotRead = code == JERR_BAD_PRECISION || code == JERR_SOF_UNSUPPORTED;
  std::longjmp(manager->Jump, 1);
}

// Warnings about data the decoder cannot go on with as it was meant.
bool Undecodable(int code) {
  return code == JWRN_JPEG_EOF || code == JWRN_HIT_MARKER || code == JWRN_HUFF_BAD_CODE ||
         code == JWRN_ARITH_BAD_CODE || code == JWRN_MUST_RESYNC || code == JWRN_NOT_SEQUENTIAL;
}

void OnMessage(j_common_ptr info, int level) {
  if (level >= 0) return;  // a trace message
  const int code = info->err->msg_code;
  if (Undecodable(code)) OnError(info);
  auto* manager = reinterpret_cast<ErrorManager*>(info->err);
  if (!manager->Warned.insert(code).second || !manager->Request->Warn) return;
  char text[JMSG_LENGTH_MAX];
  (*info->err->format_message)(info, text);
  manager->Request->Warn(text);
}

class JpegReader : public TReaderBase {
 public:
  explicit JpegReader(const TPictureRequest& request) : TReaderBase(request) {
    info_.err = jpeg_std_error(&errors_.Base);
    errors_.Base.error_exit = OnError;
    errors_.Base.emit_message = OnMessage;
    errors_.Request = &request_;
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
    file_ = std::fopen(request_.File.c_str(), "rb");
    if (!file_) return Fail("it cannot be read");
    if (setjmp(errors_.Jump)) return Stopped();
    jpeg_stdio_src(&info_, file_);
    info_.mem->max_memory_to_use = static_cast<long>(kPictureMemoryLimit);
    // The EXIF block (an APP1 marker, at most 64 KiB) for the orientation.
    if (first) jpeg_save_markers(&info_, JPEG_APP0 + 1, 0xFFFF);
    jpeg_read_header(&info_, TRUE);
    for (jpeg_saved_marker_ptr m = info_.marker_list; first && m; m = m->next)
      if (m->marker == JPEG_APP0 + 1 && m->data_length >= 6 && std::memcmp(m->data, "Exif\0\0", 6) == 0) {
        orientation_ = ExifOrientation(m->data, m->data_length);
        break;
      }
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
    if (first) jpeg_save_markers(&info_, JPEG_APP0 + 1, 0);
    jpeg_start_decompress(&info_);
    return true;
  }

  bool ReadRow(std::uint8_t* bits) override {
    if (setjmp(errors_.Jump)) return Stopped();
    JSAMPROW rows[1] = {samples_.data()};
    jpeg_read_scanlines(&info_, rows, 1);
    if (cmyk_) {
      // Stored inverted: each value is 255 minus the ink; red = C' * K' / 255,
      // rounded (cut off, a colour just at the threshold fell a level short).
      std::uint8_t* s = samples_.data();
      for (std::int64_t x = 0; x < width_; ++x) {
        const unsigned k = s[4 * x + 3];
        s[3 * x] = static_cast<std::uint8_t>((s[4 * x] * k + 127) / 255);
        s[3 * x + 1] = static_cast<std::uint8_t>((s[4 * x + 1] * k + 127) / 255);
        s[3 * x + 2] = static_cast<std::uint8_t>((s[4 * x + 2] * k + 127) / 255);
      }
    }
    TakeSamples(samples_.data(), cmyk_ ? 3 : 1, width_, bits);
    if (row_ + 1 == height_) jpeg_finish_decompress(&info_);
    return true;
  }

  bool Restart() override { return Start(false); }

  bool Stopped() {
    if (!errors_.KindNotRead) return Fail(errors_.Message);
    return FailKind(std::string("a JPEG of ") + (info_.data_precision != 8 && info_.data_precision != 0
                                                     ? std::to_string(info_.data_precision) + "-bit samples"
                                                     : "a process other than baseline and progressive") +
                    " (" + errors_.Message + ")");
  }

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
