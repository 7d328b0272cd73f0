// The picture modules: the readers of the formats that a library decodes,
// built as dudivizi-pictures.so (raster formats) and dudivizi-vector.so (SVG,
// PDF) beside the program and loaded only when such a picture is read, so
// that a PCX or BMP run loads none of the libraries and a PNG run none of
// the vector ones.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "image/line_source.h"
#include "image/shape_rule.h"

// Decoding that would need more than this is refused before it starts.
constexpr std::uint64_t kPictureMemoryLimit = std::uint64_t{256} << 20;

struct TPictureRequest {
  // The picture's name as the user gave it: the messages name it so.
  std::string Path;
  // The file read: Path's, or the copy of a picture that came on standard
  // input.
  std::string File;
  std::uint8_t Format = 0;  // an ImageFormat of a library
  int Lightness = 0;        // 1 to 9
  // Which pixels the rows' set bits are (image/shape_rule.h).
  TShapeRule Shape = TShapeRule::DarkPixels;
  // The paper in dots: a vector page is rendered at 8 x 8 pixels a dot.
  int PaperWidth = 0, PaperHeight = 0;
  // The page or frame asked for, from 1; 0 for none asked (the first).
  int Page = 0;
  // A JPEG decoded at 1/2, 1/4 or 1/8 of its size by the library itself,
  // for a picture that is reduced by that factor; 1 otherwise.
  int Scale = 1;
  // Takes what a library warns about a picture it still decodes (its own
  // words, without the picture's name); may be empty.
  std::function<void(const std::string& warning)> Warn;
};

// Rows come top row first, Height() of them; rows asked for past the last
// one are light.
class TPictureReader : public TLineSource {
 public:
  virtual std::int64_t Width() const = 0;
  virtual std::int64_t Height() const = 0;
  // How the stored rows are shown (EXIF and TIFF orientation, 1 to 8): 1
  // upright as stored, 2 mirrored, 3 turned half round, 4 upside down, 5
  // mirrored and turned, 6 turned a quarter clockwise, 7 the other way
  // mirrored, 8 a quarter anticlockwise. Rows are given as stored.
  virtual int Orientation() const { return 1; }
};

// Code 12: the page asked for (from 1) lies past the file's `pages`.
inline TPictureFailure PastTheEnd(const std::string& path, int page, long long pages) {
  const std::string has = pages == 1 ? "it has one" : "it has " + std::to_string(pages);
  return {12, "Picture file \"" + path + "\" has no page " + std::to_string(page) + ": " + has + ".", {},
          "no page " + std::to_string(page) + ": " + has};
}

// The module's entry: a reader, or null with the failure filled in.
using TOpenPicture = TPictureReader* (*)(const TPictureRequest& request, TPictureFailure& failure);
constexpr char kOpenPictureSymbol[] = "DudiviziOpenPicture";
