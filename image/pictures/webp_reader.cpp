// WebP through libwebp. Its simple decoder gives the picture whole: it is
// judged into a one-bit copy and the decoded colours are freed at once.
#include <webp/decode.h>

#include <cstdio>

#include "image/pictures/reader_support.h"

namespace pictures {
namespace {

class WebpReader : public TWholeReader {
 public:
  explicit WebpReader(const TPictureRequest& request) : TWholeReader(request) { Decode(); }

 private:
  bool Decode() {
    std::FILE* f = std::fopen(request_.Path.c_str(), "rb");
    if (!f) return Fail("it cannot be read");
    std::fseek(f, 0, SEEK_END);
    const long size = std::ftell(f);
    std::fseek(f, 0, SEEK_SET);
    if (size < 0 || static_cast<std::uint64_t>(size) > kPictureMemoryLimit) {
      std::fclose(f);
      failure_ = TooBig(request_.Path, static_cast<std::uint64_t>(size));
      return false;
    }
    std::vector<std::uint8_t> data(static_cast<std::size_t>(size));
    const std::size_t got = std::fread(data.data(), 1, data.size(), f);
    std::fclose(f);
    WebPBitstreamFeatures features;
    if (WebPGetFeatures(data.data(), got, &features) != VP8_STATUS_OK) return Fail("its header cannot be read");
    if (features.has_animation) return Fail("it is an animation");
    width_ = features.width;
    height_ = features.height;
    const std::uint64_t need = data.size() + static_cast<std::uint64_t>(width_) * static_cast<std::uint64_t>(height_) * 4 +
                               BitPictureBytes(width_, height_);
    if (need > kPictureMemoryLimit) {
      failure_ = TooBig(request_.Path, need);
      return false;
    }
    int w = 0, h = 0;
    std::uint8_t* rgba = WebPDecodeRGBA(data.data(), got, &w, &h);
    if (!rgba || w != width_ || h != height_) {
      WebPFree(rgba);
      return Fail("its pixel data cannot be decoded");
    }
    whole_.Resize(width_, height_);
    for (std::int64_t y = 0; y < height_; ++y)
      JudgeSamples(rgba + y * width_ * 4, 4, width_, request_.Lightness, whole_.Row(y));
    WebPFree(rgba);
    return true;
  }

};

}  // namespace

TPictureReader* OpenWebp(const TPictureRequest& request, TPictureFailure& failure) {
  return Opened(new WebpReader(request), failure);
}

}  // namespace pictures
