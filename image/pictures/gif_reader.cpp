// GIF through giflib: the first frame, on a canvas of the screen's size in
// its background colour (the ground when the frame has a transparent index).
// The frame's transparent index (from the graphics control extension before
// it) is background, whatever the shape's rule. An interlaced frame arrives in four passes and is
// judged into a one-bit copy.
#include <gif_lib.h>

#include <array>
#include <cstdio>

#include "image/pictures/reader_support.h"

namespace pictures {
namespace {

// The frames of a GIF, counted by walking its records (their pixel data
// skipped undecoded); the count stops at the first record that cannot be
// read.
long long CountFrames(const std::string& path) {
  int error = 0;
  GifFileType* gif = DGifOpenFileName(path.c_str(), &error);
  if (!gif) return 0;
  long long frames = 0;
  GifRecordType type;
  while (DGifGetRecordType(gif, &type) != GIF_ERROR && type != TERMINATE_RECORD_TYPE) {
    int code = 0;
    GifByteType* block = nullptr;
    if (type == IMAGE_DESC_RECORD_TYPE) {
      if (DGifGetImageDesc(gif) == GIF_ERROR || DGifGetCode(gif, &code, &block) == GIF_ERROR) break;
      ++frames;
      while (block && DGifGetCodeNext(gif, &block) != GIF_ERROR) {
      }
      if (block) break;
    } else if (type == EXTENSION_RECORD_TYPE) {
      if (DGifGetExtension(gif, &code, &block) == GIF_ERROR) break;
      while (block && DGifGetExtensionNext(gif, &block) != GIF_ERROR) {
      }
      if (block) break;
    }
  }
  DGifCloseFile(gif, nullptr);
  return frames;
}

class GifReader : public TReaderBase {
 public:
  explicit GifReader(const TPictureRequest& request) : TReaderBase(request) { Start(true); }
  ~GifReader() override { Close(); }

 private:
  void Close() {
    if (gif_) DGifCloseFile(gif_, nullptr);
    gif_ = nullptr;
    if (file_) std::fclose(file_);
    file_ = nullptr;
  }

  // giflib's input, through which the last byte it read is seen: a frame's
  // LZW minimum code size, when giflib refuses one above 8.
  static int Input(GifFileType* gif, GifByteType* bytes, int count) {
    auto* self = static_cast<GifReader*>(gif->UserData);
    const int got = static_cast<int>(std::fread(bytes, 1, static_cast<std::size_t>(count), self->file_));
    self->lastByte_ = got == count && count == 1 ? bytes[0] : -1;
    return got;
  }

  bool GifFail(int error) {
    const char* text = GifErrorString(error);
    return Fail(text ? text : "it cannot be read");
  }

  // Opens the file and reads up to the first frame's pixels.
  bool Start(bool first) {
    Close();
    int error = 0;
    file_ = std::fopen(request_.File.c_str(), "rb");
    if (!file_) return Fail("it cannot be read");
    gif_ = DGifOpen(this, Input, &error);
    if (!gif_) return GifFail(error);
    int transparent = -1, disposal = 0;
    // The frames before the one asked for are drawn in turn on a one-bit
    // canvas, each disposed of as it says, and the frame asked for on top:
    // the frame as viewers show it.
    for (int skipped = 0;;) {
      GifRecordType type;
      if (DGifGetRecordType(gif_, &type) == GIF_ERROR) return GifFail(gif_->Error);
      if (type == TERMINATE_RECORD_TYPE && skipped > 0) {
        failure_ = PastTheEnd(request_.Path, request_.Page, skipped);
        return false;
      }
      if (type == TERMINATE_RECORD_TYPE) return Fail("it holds no picture");
      if (type == EXTENSION_RECORD_TYPE) {
        int code = 0;
        GifByteType* block = nullptr;
        if (DGifGetExtension(gif_, &code, &block) == GIF_ERROR) return GifFail(gif_->Error);
        if (code == GRAPHICS_EXT_FUNC_CODE && block && block[0] >= 4) {
          transparent = block[1] & 1 ? block[4] : -1;
          disposal = block[1] >> 2 & 7;
        }
        while (block) {
          if (DGifGetExtensionNext(gif_, &block) == GIF_ERROR) return GifFail(gif_->Error);
        }
        continue;
      }
      if (type != IMAGE_DESC_RECORD_TYPE) continue;
      if (DGifGetImageDesc(gif_) == GIF_ERROR) {
        // Codes of more than 8 bits from the start: valid, not read here.
        if (gif_->Error == D_GIF_ERR_READ_FAILED && lastByte_ > 8 && lastByte_ < 12)
          return FailKind("a GIF of LZW minimum code size " + std::to_string(lastByte_));
        return GifFail(gif_->Error);
      }
      if (PageIndex(request_) > 0) {
        if (skipped == 0 && !NewCanvas()) return false;
        TakeFrame(transparent);
        if (skipped == 0) {
          TakeBackground(transparent);
          for (std::int64_t y = 0; y < height_; ++y) PaintBackground(whole_.Row(y), false);
        }
        std::vector<std::uint8_t> before;
        if (disposal == 3) before = whole_.Bits();
        if (!DrawFrame(transparent)) return false;
        if (skipped == PageIndex(request_)) {
          composed_ = true;
          Close();
          return true;
        }
        if (disposal == 2) ClearFrame();
        if (disposal == 3) whole_.Bits() = std::move(before);
        ++skipped;
        transparent = -1;
        disposal = 0;
        continue;
      }
      break;
    }
    TakeFrame(transparent);
    TakeBackground(transparent);
    if (first) {
      width_ = gif_->SWidth;
      height_ = gif_->SHeight;
      if (width_ <= 0 || height_ <= 0 || frameWidth_ <= 0 || frameHeight_ <= 0) return Fail("it has no pixels");
      const std::uint64_t need = static_cast<std::uint64_t>(frameWidth_) +
                                 (interlaced_ ? BitPictureBytes(width_, height_) : RowBytes(width_));
      if (need > kPictureMemoryLimit) {
        failure_ = TooBig(request_.Path, need);
        return false;
      }
      line_.resize(static_cast<std::size_t>(frameWidth_));
      NoteFirstPage(request_, CountFrames(request_.File));
    }
    return true;
  }

  // The canvas of the screen's size, light, for frames drawn in turn.
  bool NewCanvas() {
    width_ = gif_->SWidth;
    height_ = gif_->SHeight;
    if (width_ <= 0 || height_ <= 0) return Fail("it has no pixels");
    const std::uint64_t need = 2 * BitPictureBytes(width_, height_) + static_cast<std::uint64_t>(width_);
    if (need > kPictureMemoryLimit) {
      failure_ = TooBig(request_.Path, need);
      return false;
    }
    whole_.Resize(width_, height_);
    return true;
  }

  // A frame's lines on the canvas: each pixel but the transparent ones sets
  // its canvas pixel dark or light.
  bool DrawFrame(int transparent) {
    if (frameWidth_ <= 0 || frameHeight_ <= 0) return Fail("a frame has no pixels");
    line_.resize(static_cast<std::size_t>(frameWidth_));
    static constexpr int kStart[] = {0, 4, 2, 1}, kStep[] = {8, 8, 4, 2};
    for (int pass = interlaced_ ? 0 : 3; pass < 4; ++pass) {
      for (int y = interlaced_ ? kStart[pass] : 0; y < frameHeight_; y += interlaced_ ? kStep[pass] : 1) {
        if (DGifGetLine(gif_, line_.data(), frameWidth_) == GIF_ERROR) return GifFail(gif_->Error);
        const std::int64_t row = top_ + y;
        if (row >= height_) continue;
        std::uint8_t* bits = whole_.Row(row);
        for (int x = 0; x < frameWidth_; ++x) {
          const std::int64_t at = left_ + x;
          if (line_[x] == transparent) SawTransparentPixel();
          if (at >= width_ || line_[x] == transparent) continue;
          const auto bit = static_cast<std::uint8_t>(0x80 >> (at & 7));
          bits[at >> 3] = dark_[line_[x]] ? bits[at >> 3] | bit : bits[at >> 3] & ~bit;
        }
      }
    }
    return true;
  }

  // Disposal 2: the frame's area back to the light background.
  void ClearFrame() {
    for (std::int64_t y = top_; y < std::min<std::int64_t>(top_ + frameHeight_, height_); ++y)
      for (std::int64_t x = left_; x < std::min<std::int64_t>(left_ + frameWidth_, width_); ++x)
        whole_.Row(y)[x >> 3] &= static_cast<std::uint8_t>(~(0x80 >> (x & 7)));
  }

  // The frame just described: its place, its palette judged.
  void TakeFrame(int transparent) {
    const GifImageDesc& frame = gif_->Image;
    const ColorMapObject* map = frame.ColorMap ? frame.ColorMap : gif_->SColorMap;
    dark_.fill(false);
    for (int i = 0; map && i < map->ColorCount && i < 256; ++i) {
      const GifColorType& c = map->Colors[i];
      dark_[i] = ShapeColour(c.Red, c.Green, c.Blue, i == transparent ? 0 : 255, request_.Lightness, request_.Shape);
    }
    transparent_ = transparent;
    left_ = frame.Left;
    top_ = frame.Top;
    frameWidth_ = frame.Width;
    frameHeight_ = frame.Height;
    interlaced_ = frame.Interlace;
  }

  // The screen's background colour, as the format has it, fills what the
  // first frame leaves uncovered (judged by the shape's rule as the frame's
  // colours are); a frame with a transparent index leaves it the ground, as
  // viewers show it.
  void TakeBackground(int transparent) {
    const ColorMapObject* map = gif_->SColorMap;
    const int index = gif_->SBackGroundColor;
    backgroundDark_ = false;
    if (transparent < 0 && map && index >= 0 && index < map->ColorCount) {
      const GifColorType& c = map->Colors[index];
      backgroundDark_ = ShapeColour(c.Red, c.Green, c.Blue, 255, request_.Lightness, request_.Shape);
    }
  }

  // A canvas row's pixels outside the frame (all of them when the row is
  // not one of the frame's) in the background colour.
  void PaintBackground(std::uint8_t* bits, bool frameRow) const {
    if (!backgroundDark_) return;
    for (std::int64_t x = 0; x < width_; ++x)
      if (!frameRow || x < left_ || x >= left_ + frameWidth_) SetDarkBit(bits, static_cast<int>(x));
  }

  bool FrameRow(std::int64_t y) const { return y >= top_ && y < top_ + frameHeight_; }

  // One line of the frame judged onto a canvas row.
  bool FrameLine(std::uint8_t* bits) {
    if (DGifGetLine(gif_, line_.data(), frameWidth_) == GIF_ERROR) return GifFail(gif_->Error);
    bool transparent = false;
    for (int x = 0; x < frameWidth_; ++x) {
      const std::int64_t at = left_ + x;
      transparent = transparent || line_[x] == transparent_;
      if (at < width_ && dark_[line_[x]]) SetDarkBit(bits, static_cast<int>(at));
    }
    if (transparent) SawTransparentPixel();
    return true;
  }

  bool ReadRow(std::uint8_t* bits) override {
    if (composed_) return whole_.CopyRow(row_, bits), true;
    if (interlaced_) return (row_ > 0 || DecodeWhole()) && (whole_.CopyRow(row_, bits), true);
    PaintBackground(bits, FrameRow(row_));
    if (!FrameRow(row_)) return true;
    return FrameLine(bits);
  }

  bool DecodeWhole() {
    if (decoded_) return true;
    whole_.Resize(width_, height_);
    for (std::int64_t y = 0; y < height_; ++y) PaintBackground(whole_.Row(y), FrameRow(y));
    // Rows 0, 8, 16, ...; then 4, 12, ...; then 2, 6, ...; then 1, 3, ...
    static constexpr int kStart[] = {0, 4, 2, 1}, kStep[] = {8, 8, 4, 2};
    std::vector<std::uint8_t> scratch(RowBytes(width_));
    for (int pass = 0; pass < 4; ++pass) {
      for (int y = kStart[pass]; y < frameHeight_; y += kStep[pass]) {
        const std::int64_t at = top_ + y;
        if (!FrameLine(at < height_ ? whole_.Row(at) : scratch.data())) return false;
      }
    }
    decoded_ = true;
    Close();
    return true;
  }

  bool Restart() override { return interlaced_ || composed_ ? true : Start(false); }

  GifFileType* gif_ = nullptr;
  std::FILE* file_ = nullptr;
  int lastByte_ = -1;
  std::array<bool, 256> dark_{};  // the shape's indices
  int transparent_ = -1;          // the frame's transparent index, if any
  std::int64_t left_ = 0, top_ = 0;
  int frameWidth_ = 0, frameHeight_ = 0;
  bool interlaced_ = false;
  bool backgroundDark_ = false;
  bool decoded_ = false;
  bool composed_ = false;  // a later frame, drawn whole on the canvas
  std::vector<GifPixelType> line_;
  TBitPicture whole_;
};

}  // namespace

TPictureReader* OpenGif(const TPictureRequest& request, TPictureFailure& failure) {
  return Opened(new GifReader(request), failure);
}

}  // namespace pictures
