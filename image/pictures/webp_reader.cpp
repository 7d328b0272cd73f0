// WebP through libwebp's incremental decoder, fed a piece of the file at a
// time. libwebp writes its colours into a buffer of the whole picture, so
// the buffer is mapped memory: each run of rows the decoder finishes is
// judged into a one-bit copy and its pages are given back at once, so that
// mostly only the rows in flight take real memory.
#include <webp/decode.h>
#include <webp/demux.h>
#include <sys/mman.h>

#include <algorithm>
#include <cstdio>
#include <memory>

#include "image/pictures/reader_support.h"

namespace pictures {
namespace {

// Bytes handed to the decoder at a time. A lossless picture's decoder goes
// back to the last of the rows it marks every few rows whenever its input
// runs dry, which costs less than the whole picture's colour rows that the
// file in one piece would leave in the output buffer at once.
constexpr std::size_t kChunkBytes = 64 * 1024;
// A lossy picture's bytes handed to the decoder at a time (see Decode).
constexpr std::size_t kLossyPieceBytes = 256;

// The decoder's output rows, mapped but not touched until written.
class TMappedRows {
 public:
  explicit TMappedRows(std::size_t bytes) : bytes_(bytes) {
    void* p = mmap(nullptr, bytes_, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE, -1, 0);
    data_ = p == MAP_FAILED ? nullptr : static_cast<std::uint8_t*>(p);
  }
  ~TMappedRows() {
    if (data_) munmap(data_, bytes_);
  }
  TMappedRows(const TMappedRows&) = delete;
  TMappedRows& operator=(const TMappedRows&) = delete;
  std::uint8_t* Data() const { return data_; }
  // Gives back the whole pages that lie before byte `end`.
  void Release(std::size_t end) {
    const std::size_t page = 4096;
    const std::size_t upTo = end / page * page;
    if (upTo > released_) {
      madvise(data_ + released_, upTo - released_, MADV_DONTNEED);
      released_ = upTo;
    }
  }

 private:
  std::uint8_t* data_ = nullptr;
  std::size_t bytes_;
  std::size_t released_ = 0;
};

struct TDecoderDeleter {
  void operator()(WebPIDecoder* d) const { WebPIDelete(d); }
};

// The orientation of the file's EXIF chunk, found by walking its chunks
// (the block's first 64 KiB are read: its first directory holds it).
int WebpOrientation(std::FILE* f) {
  std::uint8_t head[8];
  for (long at = 12; std::fseek(f, at, SEEK_SET) == 0 && std::fread(head, 1, 8, f) == 8;) {
    const std::uint32_t length = head[4] | head[5] << 8 | head[6] << 16 | std::uint32_t{head[7]} << 24;
    if (std::memcmp(head, "EXIF", 4) == 0) {
      std::vector<std::uint8_t> exif(std::min<std::uint32_t>(length, 1 << 16));
      exif.resize(std::fread(exif.data(), 1, exif.size(), f));
      return ExifOrientation(exif.data(), exif.size());
    }
    if (length > 0x7FFFFFF0) break;
    at += 8 + static_cast<long>(length) + (length & 1);
  }
  return 1;
}

class WebpReader : public TWholeReader {
 public:
  explicit WebpReader(const TPictureRequest& request) : TWholeReader(request) { Decode(); }

 private:
  // An animation: the frame asked for (the first when none was) as shown,
  // composed on the canvas by libwebp's demuxer, from the whole file.
  bool DecodeAnimation(std::FILE* f) {
    std::fseek(f, 0, SEEK_END);
    const long size = std::ftell(f);
    if (size <= 0) return Fail("it cannot be read");
    std::vector<std::uint8_t> file(static_cast<std::size_t>(size));
    std::fseek(f, 0, SEEK_SET);
    if (std::fread(file.data(), 1, file.size(), f) != file.size()) return Fail("it cannot be read");
    const WebPData data{file.data(), file.size()};
    WebPAnimDecoderOptions options;
    if (!WebPAnimDecoderOptionsInit(&options)) return Fail("its frames cannot be decoded");
    options.color_mode = MODE_RGBA;
    options.use_threads = 0;
    std::unique_ptr<WebPAnimDecoder, void (*)(WebPAnimDecoder*)> decoder(WebPAnimDecoderNew(&data, &options),
                                                                      WebPAnimDecoderDelete);
    WebPAnimInfo info;
    if (!decoder || !WebPAnimDecoderGetInfo(decoder.get(), &info)) return Fail("its frames cannot be read");
    width_ = info.canvas_width;
    height_ = info.canvas_height;
    // The decoder keeps two canvases.
    const std::uint64_t need = static_cast<std::uint64_t>(size) +
                               std::uint64_t{8} * static_cast<std::uint64_t>(width_) * static_cast<std::uint64_t>(height_) +
                               BitPictureBytes(width_, height_);
    if (need > kPictureMemoryLimit) {
      failure_ = TooBig(request_.Path, need);
      return false;
    }
    if (PageIndex(request_) >= static_cast<int>(info.frame_count)) {
      failure_ = PastTheEnd(request_.Path, request_.Page, info.frame_count);
      return false;
    }
    // A frame as shown: the frames before it drawn on the canvas first.
    std::uint8_t* canvas = nullptr;
    int timestamp = 0;
    for (int frame = 0; frame <= PageIndex(request_); ++frame)
      if (!WebPAnimDecoderGetNext(decoder.get(), &canvas, &timestamp)) return Fail("its frames cannot be decoded");
    whole_.Resize(width_, height_);
    for (std::int64_t y = 0; y < height_; ++y)
      Judge(canvas + y * width_ * 4, 4, width_, whole_.Row(y));
    NoteFirstPage(request_, info.frame_count);
    const WebPDemuxer* demux = WebPAnimDecoderGetDemuxer(decoder.get());
    WebPChunkIterator exif;
    if (WebPDemuxGetChunk(demux, "EXIF", 1, &exif)) {
      orientation_ = ExifOrientation(exif.chunk.bytes, exif.chunk.size);
      WebPDemuxReleaseChunkIterator(&exif);
    }
    return true;
  }

  bool Decode() {
    std::unique_ptr<std::FILE, int (*)(std::FILE*)> f(std::fopen(request_.File.c_str(), "rb"), std::fclose);
    if (!f) return Fail("it cannot be read");
    std::vector<std::uint8_t> chunk(kChunkBytes);
    // The header lies within the first chunk of any real file.
    std::size_t got = std::fread(chunk.data(), 1, chunk.size(), f.get());
    WebPBitstreamFeatures features;
    if (WebPGetFeatures(chunk.data(), got, &features) != VP8_STATUS_OK) return Fail("its header cannot be read");
    if (features.has_animation) return DecodeAnimation(f.get());
    if (request_.Page > 1) {
      failure_ = PastTheEnd(request_.Path, request_.Page, 1);
      return false;
    }
    orientation_ = WebpOrientation(f.get());
    std::fseek(f.get(), static_cast<long>(got), SEEK_SET);
    width_ = features.width;
    height_ = features.height;
    std::fseek(f.get(), 0, SEEK_END);
    const long size = std::ftell(f.get());
    std::fseek(f.get(), static_cast<long>(got), SEEK_SET);
    if (size < 0) return Fail("it cannot be read");
    constexpr int kLossless = 2;  // WebPBitstreamFeatures::format
    const bool lossless = features.format == kLossless;
    // Colours without alpha take three bytes a pixel.
    const int channels = features.has_alpha ? 4 : 3;
    const std::uint64_t pixels = static_cast<std::uint64_t>(width_) * static_cast<std::uint64_t>(height_);
    const std::uint64_t stride = static_cast<std::uint64_t>(width_) * channels;
    // What the decoding holds at most: the output rows (given back as they
    // are judged, but a stretch of the picture may come in one piece of the
    // file, or all of it: a lossless white page needs no bits a pixel), the
    // one-bit copy, a piece of the file, and what libwebp holds itself. Its
    // incremental decoder keeps the bytes appended (for a lossless picture
    // all of them); a lossless decoder every pixel's colour (four bytes)
    // and 17 rows more for its filters; a lossy one rows of blocks for its
    // filters and threads (well under 128 bytes a column), and the whole
    // alpha plane of a picture with alpha.
    const std::uint64_t file = static_cast<std::uint64_t>(size);
    const std::uint64_t columns = static_cast<std::uint64_t>(width_);
    const std::uint64_t libraryBytes = lossless ? (pixels + 17 * columns) * 4 + file
                                                : file + 128 * columns + (features.has_alpha ? pixels : 0);
    const std::uint64_t need =
        stride * static_cast<std::uint64_t>(height_) + BitPictureBytes(width_, height_) + kChunkBytes + libraryBytes;
    if (need > kPictureMemoryLimit) {
      failure_ = TooBig(request_.Path, need);
      return false;
    }
    const std::size_t bufferBytes = static_cast<std::size_t>(stride * static_cast<std::uint64_t>(height_));
    TMappedRows rows(bufferBytes);
    if (!rows.Data()) {
      failure_ = TooBig(request_.Path, need);
      return false;
    }
    std::unique_ptr<WebPIDecoder, TDecoderDeleter> decoder(WebPINewRGB(
        channels == 4 ? MODE_RGBA : MODE_RGB, rows.Data(), bufferBytes, static_cast<int>(stride)));
    if (!decoder) return Fail("its pixel data cannot be decoded");
    whole_.Resize(width_, height_);

    std::int64_t judged = 0;
    VP8StatusCode status = VP8_STATUS_SUSPENDED;
    // A lossy picture's rows are decoded as their bytes come, and a few
    // hundred bytes can hold thousands of plain rows (the modes of every
    // block come first, the rows' coefficients after them): it is handed
    // over in small pieces, so that the rows finished between two looks at
    // them stay few (in 64 KiB pieces a drawn 6000 x 6000 picture of 100 KB
    // took 116 MiB, a plain white one of 64 KB, all of whose rows lie in its
    // last 3 KB, 71 MiB).
    const std::size_t piece = lossless ? kChunkBytes : kLossyPieceBytes;
    while (got > 0 && status == VP8_STATUS_SUSPENDED) {
      for (std::size_t at = 0; at < got && status == VP8_STATUS_SUSPENDED; at += piece) {
        status = WebPIAppend(decoder.get(), chunk.data() + at, std::min(piece, got - at));
        if (status != VP8_STATUS_OK && status != VP8_STATUS_SUSPENDED) break;
        int lastY = 0, w = 0, h = 0, s = 0;
        if (WebPIDecGetRGB(decoder.get(), &lastY, &w, &h, &s)) {
          for (; judged < lastY; ++judged)
            Judge(rows.Data() + judged * stride, channels, width_, whole_.Row(judged));
          rows.Release(static_cast<std::size_t>(judged * stride));
        }
      }
      if (status == VP8_STATUS_SUSPENDED) got = std::fread(chunk.data(), 1, chunk.size(), f.get());
    }
    if (status != VP8_STATUS_OK || judged != height_) return Fail("its pixel data cannot be decoded");
    return true;
  }
};

}  // namespace

TPictureReader* OpenWebp(const TPictureRequest& request, TPictureFailure& failure) {
  return Opened(new WebpReader(request), failure);
}

}  // namespace pictures
