// TIFF through libtiff's RGBA interface: the first page, strips or tiles,
// any photometric interpretation the library turns into red, green, blue
// and alpha. Rows are taken a strip (or a row of tiles) at a time, top row
// first, so that each strip is decoded once.
#include <tiffio.h>

#include <algorithm>
#include <bit>
#include <cstdarg>
#include <cstdio>

#include "image/pictures/reader_support.h"

namespace pictures {
namespace {

class TiffReader : public TReaderBase {
 public:
  explicit TiffReader(const TPictureRequest& request) : TReaderBase(request) { Open(); }
  ~TiffReader() override {
    if (begun_) TIFFRGBAImageEnd(&image_);
    if (tiff_) TIFFClose(tiff_);
  }

 private:
  static int OnError(TIFF*, void* self, const char*, const char* format, va_list args) {
    char text[512];
    std::vsnprintf(text, sizeof text, format, args);
    auto* reader = static_cast<TiffReader*>(self);
    if (reader->message_.empty()) reader->message_ = text;
    return 1;
  }
  static int OnWarning(TIFF*, void*, const char*, const char*, va_list) { return 1; }

  bool TiffFail(const char* fallback) { return Fail(message_.empty() ? fallback : message_); }

  bool Open() {
    TIFFOpenOptions* options = TIFFOpenOptionsAlloc();
    TIFFOpenOptionsSetMaxSingleMemAlloc(options, static_cast<tmsize_t>(kPictureMemoryLimit));
    TIFFOpenOptionsSetErrorHandlerExtR(options, OnError, this);
    TIFFOpenOptionsSetWarningHandlerExtR(options, OnWarning, this);
    tiff_ = TIFFOpenExt(request_.Path.c_str(), "r", options);
    TIFFOpenOptionsFree(options);
    if (!tiff_) return TiffFail("it cannot be read");
    char why[1024] = {};
    if (!TIFFRGBAImageOK(tiff_, why)) return Fail(why);
    std::uint32_t width = 0, height = 0;
    TIFFGetField(tiff_, TIFFTAG_IMAGEWIDTH, &width);
    TIFFGetField(tiff_, TIFFTAG_IMAGELENGTH, &height);
    width_ = width;
    height_ = height;
    if (width_ == 0 || height_ == 0) return Fail("it has no pixels");
    // Rows decoded together: a strip, or a row of tiles.
    std::uint32_t chunk = 0;
    std::uint64_t decoded = 0;
    if (TIFFIsTiled(tiff_)) {
      TIFFGetField(tiff_, TIFFTAG_TILELENGTH, &chunk);
      decoded = static_cast<std::uint64_t>(TIFFTileSize64(tiff_));
    } else {
      TIFFGetFieldDefaulted(tiff_, TIFFTAG_ROWSPERSTRIP, &chunk);
      decoded = static_cast<std::uint64_t>(TIFFStripSize64(tiff_));
    }
    chunk_ = std::clamp<std::int64_t>(chunk, 1, height_);
    // Both sides come from the file: a product that would not fit 64 bits
    // is refused before it is formed.
    if (static_cast<std::uint64_t>(width_) > kPictureMemoryLimit / 4 / static_cast<std::uint64_t>(chunk_)) {
      failure_ = TooBig(request_.Path, kPictureMemoryLimit + 1);
      return false;
    }
    const std::uint64_t need = decoded + static_cast<std::uint64_t>(chunk_) * static_cast<std::uint64_t>(width_) * 4;
    if (need > kPictureMemoryLimit) {
      failure_ = TooBig(request_.Path, need);
      return false;
    }
    if (!TIFFRGBAImageBegin(&image_, tiff_, 0, why)) return Fail(why);
    begun_ = true;
    image_.req_orientation = ORIENTATION_TOPLEFT;
    raster_.resize(static_cast<std::size_t>(chunk_ * width_));
    return true;
  }

  bool ReadRow(std::uint8_t* bits) override {
    const std::int64_t inChunk = row_ % chunk_;
    if (inChunk == 0) {
      const std::int64_t rows = std::min(chunk_, height_ - row_);
      image_.row_offset = static_cast<int>(row_);
      image_.col_offset = 0;
      if (!TIFFRGBAImageGet(&image_, raster_.data(), static_cast<std::uint32_t>(width_),
                            static_cast<std::uint32_t>(rows)))
        return TiffFail("its pixel data cannot be decoded");
    }
    const std::uint32_t* p = raster_.data() + inChunk * width_;
    if constexpr (std::endian::native == std::endian::little) {
      // Each word holds red in its low byte, then green, blue and alpha: in
      // memory, the samples in that order.
      TakeSamples(reinterpret_cast<const std::uint8_t*>(p), 4, width_, bits);
      return true;
    }
    for (std::int64_t x = 0; x < width_; ++x) {
      const std::uint32_t v = p[x];
      if (DarkColour(TIFFGetR(v), TIFFGetG(v), TIFFGetB(v), TIFFGetA(v), request_.Lightness))
        SetDarkBit(bits, static_cast<int>(x));
    }
    return true;
  }

  bool Restart() override { return true; }

  TIFF* tiff_ = nullptr;
  TIFFRGBAImage image_{};
  bool begun_ = false;
  std::int64_t chunk_ = 1;
  std::vector<std::uint32_t> raster_;
  std::string message_;
};

}  // namespace

TPictureReader* OpenTiff(const TPictureRequest& request, TPictureFailure& failure) {
  return Opened(new TiffReader(request), failure);
}

}  // namespace pictures
