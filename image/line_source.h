// A picture's rows in file order as dark (1) and light (0) pixels: the
// BMP kinds beyond uncompressed 1, 4 and 8 bits, PCX judged by colour, and
// every picture a library decodes. The conversion stores such a row as it
// stores a 1-bit line, and does not know which format gave it.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

// What stops a picture, when it is opened or while its rows are read: the
// exit code and the text before the code's own message (a damaged file:
// code 10 and the whole message), and the reason, in a few words, for the
// line on standard error ("dudivizi: NAME: REASON"). That line names the
// picture unless a name of its own is given (a picture module that cannot
// be loaded).
struct TPictureFailure {
  int Code = 0;
  std::string Text;
  std::string ReasonName{}, ReasonText{};
};

// Dark pixels of a row of bits as black keys, light ones as white.
inline constexpr std::uint16_t kBlackKey = 0, kWhiteKey = 0x7FFF;
inline void KeysOfBits(const std::uint8_t* bits, std::int64_t width, std::uint16_t* keys) {
  for (std::int64_t x = 0; x < width; ++x) keys[x] = (bits[x >> 3] >> (7 - (x & 7)) & 1) ? kBlackKey : kWhiteKey;
}

// Rows ahead that are one pixel throughout (the rows of an RLE BMP after
// its end code, or those a delta passes over): a reader that knows them
// without decoding them tells, so that a reduction can pass thousands of
// them at once. Key: their colour key, as NextKeyRow would give it.
struct TUniformRows {
  std::int64_t Rows = 0;
  bool Dark = false;
  std::uint16_t Key = kWhiteKey;
};

class TLineSource {
 public:
  virtual ~TLineSource() = default;
  // The next row, bit (7 - x % 8) of byte x / 8 for pixel x, 1 dark; the
  // bytes up to the picture's width are written, the bits past it are 0.
  // False when the picture cannot be read on; Failure() says why.
  virtual bool NextRow(std::uint8_t* bits) = 0;
  // The next row as colour keys (image/colour_classes.h: 5 bits a channel),
  // `width` of them, for the colour classes of the tactile modes. A source
  // that reads no colours gives its dark pixels as black and its light ones
  // as white.
  virtual bool NextKeyRow(std::uint16_t* keys, std::int64_t width) {
    std::vector<std::uint8_t> bits(static_cast<std::size_t>(width + 7) / 8);
    if (!NextRow(bits.data())) return false;
    KeysOfBits(bits.data(), width, keys);
    return true;
  }
  // Whether the key rows given so far held the picture's own colours.
  virtual bool GaveColours() const { return false; }
  // Back to the first row, for the next conversion.
  virtual bool Rewind() = 0;
  virtual TPictureFailure Failure() const { return {}; }
  // Rows the file held when its data ended before the last row, else -1.
  virtual std::int64_t RowsHeld() const { return -1; }
  // The uniform rows from the next one on; none when not known.
  virtual TUniformRows UniformRowsAhead() const { return {}; }
  // Passes `rows` rows, at most UniformRowsAhead().Rows of them. False as
  // NextRow is.
  virtual bool SkipUniformRows(std::int64_t rows) { return rows == 0; }
  // Whether a pixel of the rows given so far was less than half opaque (the
  // ground of an icon): the hints after a conversion look at it.
  virtual bool SawTransparency() const { return false; }
};
