// PCX run-length decoding, one scan line (all planes) per call, from the
// stream's position on.
#pragma once

#include <cstdint>
#include <vector>

class TFileStream;

class TPcxDecoder {
 public:
  // Lines of lineBytes bytes; with invert, every byte is stored inverted.
  TPcxDecoder(TFileStream& in, int lineBytes, bool invert)
      : in_(in), lineBytes_(lineBytes), flip_(invert ? 0xFF : 0x00) {}

  // Writes the next line's lineBytes bytes and nothing past them; past the
  // end of the data the stream gives zero bytes.
  void Decode(std::uint8_t* line);
  // Decodes the next line as Decode does, straight into the row of dark
  // bits of its first `width` bytes by the 8-bit
  // palette rule (a stored byte other than 255 is dark; pixels past the
  // line's bytes are light):
  // (width + 7) / 8 bytes, the bits past the width 0. No byte a pixel is
  // stored. True when a light pixel was among them.
  bool DecodeDarkBits(std::uint8_t* bits, int width);
  // The stream is back at the first line: no run is carried into it.
  void Restart() { carry_ = 0; }
  // The bytes of a run that passes the end of the last line, to open the
  // next one.
  int Carry() const { return carry_; }

 private:
  template <bool kPixelsOnly>
  bool DecodeDarkBits(std::uint8_t* bits, int width);

  TFileStream& in_;
  int lineBytes_;
  std::uint8_t flip_;
  int carry_ = 0;
  std::uint8_t carryValue_ = 0;
  std::vector<std::uint32_t> lightRuns_;  // DecodeDarkBits's, kept for the next line
  std::vector<std::uint64_t> darkWords_;  // likewise
};
