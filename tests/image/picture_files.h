// Small pictures written byte by byte for the tests, and an application set
// up the way Init leaves it for a picture.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "app/app.h"
#include "image/conversion.h"
#include "image/picture.h"
#include "platform/file_stream.h"
#include "support/recording_console.h"
#include "support/temp_folder.h"

using Bytes = std::vector<std::uint8_t>;
// A picture drawn as text, top row first: '.' is light, '#' dark; for
// indexed pictures a hex digit is the palette index and '.' index 0.
using Art = std::vector<std::string>;

// The parts of a BMP file; Bmp() lays them out with the pixel data right
// after the palette unless dataOffset is given.
struct BmpParts {
  std::string mark = "BM";
  std::int32_t width = 0;
  std::int32_t height = 0;
  std::uint16_t bits = 1;
  std::uint32_t headerSize = 40;
  std::uint32_t compression = 0;
  Bytes palette;  // 4 bytes an entry: blue, green, red, 0
  Bytes pixels;   // stored rows, bottom row first
  std::int64_t dataOffset = -1;
};
Bytes Bmp(const BmpParts& parts);

// Stored rows (bottom first, padded to 4 bytes) of a picture drawn as art.
// A 1-bit '#' is stored as darkIndex, '.' as the other index.
Bytes BmpRows(const Art& art, int bits, int darkIndex = 1);
// Palette entries, each given as 0xRRGGBB.
Bytes Palette(const std::vector<std::uint32_t>& colours);
// A 1-bit BMP of the art, its palette black and white (blackFirst) or
// white and black.
Bytes Bmp1(const Art& art, bool blackFirst = true);

struct PcxParts {
  std::int16_t xmin = 0, ymin = 0, xmax = 0, ymax = 0;
  std::uint8_t mark = 0x0A;
  std::uint8_t bits = 1;
  std::uint8_t planes = 1;
  std::uint16_t bytesPerLine = 0;
  Bytes data;  // the coded scan lines
};
Bytes Pcx(const PcxParts& parts);
// Run-length codes a line's bytes: runs for repeats and for bytes that would
// read as a run code.
Bytes PcxCode(const Bytes& line);
// A 1-bit, 1-plane PCX of the art, a dark pixel stored as a 0 bit.
Bytes Pcx1(const Art& art);

// A picture's reader built from its bytes (written to a file of its own),
// with the notes it writes, each ended by "\n".
struct PictureReader {
  PictureReader(const Bytes& file, std::uint8_t format, int lightness = 0);
  explicit operator bool() const { return picture != nullptr; }
  TPicture* operator->() const { return picture.get(); }
  // The next row's bytes, (width + 7) / 8 of them.
  Bytes Row();

  TempFolder folder;
  std::string path;
  TFileStream in;
  std::unique_ptr<TPicture> picture;
  TPictureFailure failure;
  std::string notes;
};

// An application as Init leaves it before the picture set-up: defaults,
// the console, the input name and format, the input stream open.
std::unique_ptr<TGraphicApp> PictureApp(RecordingConsole& console, const std::string& file,
                                        std::uint8_t format);

// Runs the action and returns the exit code it ended the program with, or
// -1000 when it returned normally.
template <class Action>
int EndCode(Action action) {
  return ExitCodeOf(action, -1000);
}

// The error text as ReportError writes it.
std::string ErrorText(const std::string& extraAndMessage);

// The dots of rows 0..rows-1 and columns 0..columns-1 as art.
Art MatrixArt(const TDotMatrix& matrix, int rows, int columns);

// A picture opened from a file (or from bytes written to one), fitted to
// the given paper and converted as the program does it, with no application
// object: the reader, the settings, the fit, the strip and the matrix. A
// picture of a library is read by the picture module of the build.
struct PreparedPicture {
  PreparedPicture(const std::string& path, std::uint8_t format, PaperSize paper, bool resize = true,
                  int darkness = 3, int lightness = 0);
  PreparedPicture(const Bytes& file, std::uint8_t format, PaperSize paper, bool resize = true, int darkness = 3,
                  int lightness = 0);
  // The picture cannot be opened, or its dots would not fit the strip.
  bool Refused() const { return !picture || TooLargeForTheStrip(fit); }
  // Converts into a zeroed matrix and returns its dots over the paper size.
  Art Convert();
  // Converts into the matrix as it is.
  void ConvertOver();

  TempFolder folder;
  std::string path;
  TFileStream in;
  std::unique_ptr<TPicture> picture;
  TPictureFailure failure;
  TConversionSettings settings;
  TFit fit;
  TStrip strip{std::make_unique<std::uint8_t[]>(kStripBytes)};
  TDotMatrix matrix{};
  std::string notes;  // each ended by "\n"

 private:
  void Open(const std::string& file, std::uint8_t format, PaperSize paper, bool resize, int darkness, int lightness);
};

// What the resized conversion must give, from the exact dark area under each
// dot (the overlap of its square with every dark pixel), every dot row
// filled. With scales in quarters every value is exact. A BMP
// (bottomUp) fills from its bottom row and is then turned over.
struct Resized {
  double scale;
  int width, height, darkness;
  int rows, columns;  // of the returned art
};
Art ExactAreaDots(const Art& art, bool bottomUp, const Resized& fitted);
