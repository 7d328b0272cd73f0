// What the readers of the picture module share: their messages, the
// lightness rule on rows of samples, a reader's row count, and the one-bit
// copy of a picture that a format only gives whole.
#pragma once

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "image/lightness.h"
#include "image/picture_module.h"

namespace pictures {

// "Picture file "NAME" is damaged: REASON." (code 10)
TPictureFailure Damaged(const std::string& path, const std::string& reason);
// Code 6, before anything is decoded.
TPictureFailure TooBig(const std::string& path, std::uint64_t bytes);
// "Picture file "NAME" is a kind of picture this program does not read:
// KIND." (code 11): a valid file of a kind the readers leave alone.
TPictureFailure KindNotRead(const std::string& path, const std::string& kind);

// Judges `width` pixels of 8-bit samples: 1 channel grey, 2 grey and alpha,
// 3 red, green, blue, 4 with alpha; the bits set are the rule's shape.
// Whether a pixel was less than half opaque.
bool JudgeSamples(const std::uint8_t* samples, int channels, std::int64_t width, int lightness, TShapeRule rule,
                  std::uint8_t* bits);
// The colour keys of `width` pixels of such samples.
void KeySamples(const std::uint8_t* samples, int channels, std::int64_t width, std::uint16_t* keys);

// The orientation (1 to 8) an EXIF block gives in its first directory, 1
// when it gives none or cannot be read; `exif` is the block from its TIFF
// header on, or with the "Exif\0\0" that JPEG puts before it.
int ExifOrientation(const std::uint8_t* exif, std::size_t size);

// "page 1 of N used", told through the request's warnings when a file holds
// more than one page or frame and none was asked for.
inline void NoteFirstPage(const TPictureRequest& request, long long pages) {
  if (pages > 1 && request.Page == 0 && request.Warn) request.Warn("page 1 of " + std::to_string(pages) + " used");
}
// The page asked for counted from 0.
inline int PageIndex(const TPictureRequest& request) { return request.Page > 0 ? request.Page - 1 : 0; }

inline std::size_t RowBytes(std::int64_t width) { return static_cast<std::size_t>((width + 7) / 8); }

// A black-and-white row as stored, one bit a pixel with the leftmost in the
// top bit, into the bits of the rule's shape: the dark pixels as they are
// when a 1 is black, inverted when a 1 is white; the bits past the width
// cleared.
void TakeBilevel(const std::uint8_t* stored, std::int64_t width, bool oneIsBlack, TShapeRule rule,
                 std::uint8_t* bits);

// Counts the rows; past the last one every row is light.
class TReaderBase : public TPictureReader {
 public:
  std::int64_t Width() const override { return width_; }
  std::int64_t Height() const override { return height_; }
  TPictureFailure Failure() const override { return failure_; }
  int Orientation() const override { return orientation_; }
  bool NextRow(std::uint8_t* bits) final {
    if (row_ >= height_) {
      std::memset(bits, 0, RowBytes(width_));
      return true;
    }
    std::memset(bits, 0, RowBytes(width_));
    if (restartDue_) {
      if (failure_.Code != 0 || !Restart()) return false;
      restartDue_ = false;
    }
    const bool ok = failure_.Code == 0 && ReadRow(bits);
    ++row_;
    return ok;
  }
  // A reader that judges samples with Judge gives their colours; one that
  // gives bits only (a bilevel or a whole one-bit picture), black and white.
  bool NextKeyRow(std::uint16_t* keys, std::int64_t width) final {
    keyBits_.resize(RowBytes(width));
    keys_ = keys;
    keysGiven_ = false;
    const bool ok = NextRow(keyBits_.data());
    keys_ = nullptr;
    if (!ok) return false;
    if (keysGiven_)
      coloursGiven_ = true;
    else
      KeysOfBits(keyBits_.data(), width, keys);
    return true;
  }
  bool GaveColours() const final { return coloursGiven_; }
  bool SawTransparency() const final { return sawTransparency_; }
  // The decoder starts again only when a row is asked for after the rewind:
  // a batch run converts once, and a progressive JPEG's start alone takes in
  // every scan of the file.
  bool Rewind() final {
    row_ = 0;
    restartDue_ = true;
    return failure_.Code == 0;
  }

 protected:
  explicit TReaderBase(const TPictureRequest& request) : request_(request) {}
  // The row after the last one read (bits cleared already).
  virtual bool ReadRow(std::uint8_t* bits) = 0;
  // Ready to give the first row again.
  virtual bool Restart() = 0;
  // A row of samples, judged by the lightness rule; while a key row is
  // asked for, their colour keys instead.
  void TakeSamples(const std::uint8_t* samples, int channels, std::int64_t width, std::uint8_t* bits) {
    if (keys_) {
      KeySamples(samples, channels, width, keys_);
      keysGiven_ = true;
    } else {
      Judge(samples, channels, width, bits);
    }
  }
  // Samples judged by the request's lightness and shape rule.
  void Judge(const std::uint8_t* samples, int channels, std::int64_t width, std::uint8_t* bits) {
    if (JudgeSamples(samples, channels, width, request_.Lightness, request_.Shape, bits)) sawTransparency_ = true;
  }
  // A black-and-white row as TakeBilevel takes it, by the request's rule.
  void TakeBilevelRow(const std::uint8_t* stored, std::int64_t width, bool oneIsBlack, std::uint8_t* bits) {
    TakeBilevel(stored, width, oneIsBlack, request_.Shape, bits);
  }
  // A pixel less than half opaque was met (by a reader that judges its own).
  void SawTransparentPixel() { sawTransparency_ = true; }
  bool Fail(const std::string& reason) {
    if (failure_.Code == 0) failure_ = Damaged(request_.Path, reason);
    return false;
  }
  bool FailKind(const std::string& kind) {
    if (failure_.Code == 0) failure_ = KindNotRead(request_.Path, kind);
    return false;
  }

  TPictureRequest request_;
  std::int64_t width_ = 0, height_ = 0;
  std::int64_t row_ = 0;
  int orientation_ = 1;
  TPictureFailure failure_;

 private:
  bool restartDue_ = false;
  std::uint16_t* keys_ = nullptr;  // the key row being read
  std::vector<std::uint8_t> keyBits_;
  bool keysGiven_ = false, coloursGiven_ = false;
  bool sawTransparency_ = false;
};

// A picture held whole at one bit a pixel.
class TBitPicture {
 public:
  void Resize(std::int64_t width, std::int64_t height) {
    rowBytes_ = RowBytes(width);
    bits_.assign(rowBytes_ * static_cast<std::size_t>(height), 0);
  }
  std::uint8_t* Row(std::int64_t y) { return bits_.data() + rowBytes_ * static_cast<std::size_t>(y); }
  void CopyRow(std::int64_t y, std::uint8_t* out) { std::memcpy(out, Row(y), rowBytes_); }
  std::vector<std::uint8_t>& Bits() { return bits_; }

 private:
  std::size_t rowBytes_ = 0;
  std::vector<std::uint8_t> bits_;
};

// A reader whose picture is decoded whole into a one-bit copy when opened.
class TWholeReader : public TReaderBase {
 protected:
  using TReaderBase::TReaderBase;
  bool ReadRow(std::uint8_t* bits) override {
    whole_.CopyRow(row_, bits);
    return true;
  }
  bool Restart() override { return true; }

  TBitPicture whole_;
};

// Memory a whole one-bit copy takes.
inline std::uint64_t BitPictureBytes(std::int64_t width, std::int64_t height) {
  return static_cast<std::uint64_t>(RowBytes(width)) * static_cast<std::uint64_t>(height);
}

TPictureReader* OpenPng(const TPictureRequest& request, TPictureFailure& failure);
TPictureReader* OpenJpeg(const TPictureRequest& request, TPictureFailure& failure);
TPictureReader* OpenGif(const TPictureRequest& request, TPictureFailure& failure);
TPictureReader* OpenTiff(const TPictureRequest& request, TPictureFailure& failure);
TPictureReader* OpenWebp(const TPictureRequest& request, TPictureFailure& failure);
TPictureReader* OpenPnm(const TPictureRequest& request, TPictureFailure& failure);
// False, with the failure, when the file's first bytes are not its format's.
bool SignatureMatches(const TPictureRequest& request, TPictureFailure& failure);
TPictureReader* NoReader(const TPictureRequest& request, TPictureFailure& failure);

// A reader that opened: handed on; one that failed gives its failure.
template <class Reader>
TPictureReader* Opened(Reader* reader, TPictureFailure& failure) {
  if (reader->Failure().Code == 0) return reader;
  failure = reader->Failure();
  delete reader;
  return nullptr;
}

}  // namespace pictures
