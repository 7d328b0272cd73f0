// PCX run-length decoding, one scan line (all planes) per call.
#include <algorithm>
#include <bit>
#include <cstring>
#include <vector>
#ifdef __SSE2__
#include <emmintrin.h>
#endif

#include "image/pcx_decoder.h"
#include "image/picture_limits.h"
#include "platform/file_stream.h"

namespace {

constexpr std::uint64_t kEveryByte = 0x0101010101010101ull;

// Fills count bytes (count <= room, room the bytes left in the line) with
// the value. A run of up to 16 bytes with room for 16 is two word stores,
// whose bytes past the run the line's next bytes overwrite; no byte past the
// line's end is touched.
inline void Fill(std::uint8_t* at, std::uint8_t value, int count, int room) {
  if (count <= 16 && room >= 16) {
    const std::uint64_t word = value * kEveryByte;
    std::memcpy(at, &word, 8);
    std::memcpy(at + 8, &word, 8);
  } else {
    std::memset(at, value, static_cast<std::size_t>(count));
  }
}

constexpr std::uint8_t kLightByte = 0xFF;

// A line's dark bits, 64 pixels a word with the leftmost in the top bit:
// every pixel of the line starts dark (a literal is a byte below 0xC0, so
// never the light 255) and a light run clears its pixels. The words are the
// decoder's, kept from line to line.
class TDarkWords {
 public:
  // The words a row of `width` pixels needs, with one past the last.
  static std::size_t Words(int width) { return static_cast<std::size_t>(width + 63) / 64 + 1; }

  // Pixels 0 to dark - 1 dark, the rest light, of Words(width) words.
  TDarkWords(std::uint64_t* words, int width, int dark) : words_(words) {
    const int full = dark / 64, count = static_cast<int>(Words(width));
    for (int w = 0; w < count; ++w) words_[w] = w < full ? ~std::uint64_t{0} : 0;
    if (dark % 64) words_[full] = ~std::uint64_t{0} << (64 - dark % 64);
  }
  // Clears count pixels (0 to 63) from pixel `first` on (below the last
  // word), in the word of `first` and the next one: no branch on whether
  // the run reaches into the next.
  void Clear(int first, int count) {
    using Pair = unsigned __int128;
    const Pair run = ~(~Pair{0} >> count) >> (first % 64);  // the pixels of both words
    const int w = first / 64;
    words_[w] &= ~static_cast<std::uint64_t>(run >> 64);
    words_[w + 1] &= ~static_cast<std::uint64_t>(run);
  }
  // The first (width + 7) / 8 bytes of the row.
  void CopyTo(std::uint8_t* bits, int width) const {
    const int bytes = (width + 7) / 8;
    int w = 0;
    for (; 8 * (w + 1) <= bytes; ++w) {
      const std::uint64_t word =
          std::endian::native == std::endian::little ? __builtin_bswap64(words_[w]) : words_[w];
      std::memcpy(bits + 8 * w, &word, 8);
    }
    for (int i = 8 * w; i < bytes; ++i) bits[i] = static_cast<std::uint8_t>(words_[w] >> (56 - 8 * (i - 8 * w)));
  }

 private:
  std::uint64_t* words_;
};

#ifdef __SSE2__
// The run codes of 64 bytes that start at a code: bit i for byte i.
struct TCodeBlock {
  std::uint64_t Runs;
  std::uint64_t LightRuns;  // runs whose value is 255
  int ValueAfter;           // 1: byte 64 is the value of the run at byte 63
};

inline TCodeBlock CodeBlock(const std::uint8_t* p) {
  const __m128i top = _mm_set1_epi8(static_cast<char>(0xC0));
  const __m128i light = _mm_set1_epi8(static_cast<char>(kLightByte));
  std::uint64_t high = 0, lightBytes = 0;  // bytes with both top bits set; bytes 255
  for (int i = 0; i < 4; ++i) {
    const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + 16 * i));
    high |= static_cast<std::uint64_t>(static_cast<unsigned>(
                _mm_movemask_epi8(_mm_cmpeq_epi8(_mm_and_si128(v, top), top))))
            << (16 * i);
    lightBytes |= static_cast<std::uint64_t>(static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(v, light))))
                  << (16 * i);
  }
  // A run code takes the next byte as its value, whatever it is: in a
  // stretch of bytes with both top bits set, every second byte from the
  // first is a code and the others are values, and after a stretch of odd
  // length the byte that follows is a value too (as a backslash escapes the
  // next character, backslash or not). The stretches that start on an odd
  // byte are moved onto even ones by an addition, whose carries run
  // through each stretch to its end.
  constexpr std::uint64_t kEven = 0x5555555555555555ull;
  const std::uint64_t follows = high << 1;
  const std::uint64_t oddStarts = high & ~kEven & ~follows;
  std::uint64_t evenStarts;
  const bool valueAfter = __builtin_add_overflow(oddStarts, high, &evenStarts);
  const std::uint64_t values = (kEven ^ (evenStarts << 1)) & follows;
  const std::uint64_t codes = ~values;
  const std::uint64_t runs = codes & high;
  const std::uint64_t lightValues = lightBytes >> 1 | static_cast<std::uint64_t>(p[64] == kLightByte) << 63;
  return {runs, runs & lightValues, valueAfter ? 1 : 0};
}
#endif

}  // namespace

bool TPcxDecoder::DecodeDarkBits(std::uint8_t* bits, int width) {
  // A line of the line buffer's length costs no test of where a run lies;
  // a longer one keeps the runs of its pixels only.
  return lineBytes_ <= kLineBufferBytes ? DecodeDarkBits<false>(bits, width) : DecodeDarkBits<true>(bits, width);
}

template <bool kPixelsOnly>
bool TPcxDecoder::DecodeDarkBits(std::uint8_t* bits, int width) {
  const int lineBytes = lineBytes_;
  // Pixels past the line's bytes are light.
  const int limit = std::min(width, lineBytes);
  // The light runs of the line that cover pixels, each its first pixel
  // and its count (a run of count 0 covers none): at most one a byte, and
  // those of a block of 64 bytes that is found to pass the line's end; with
  // kPixelsOnly at most one a pixel, so that planes after the first, however
  // long, take no room, but for the runs of the one block of 64 bytes that
  // reaches past the pixels. And the one written past the last found.
  std::vector<std::uint32_t>& lights = lightRuns_;
  lights.resize(static_cast<std::size_t>(kPixelsOnly ? limit : lineBytes) + 66);
  const unsigned pixels = static_cast<unsigned>(limit);
  std::size_t found = 0;
  auto note = [&](int position, int count, bool light) {
    lights[found] = static_cast<std::uint32_t>(position) << 6 | static_cast<std::uint32_t>(count);
    found += light && count > 0 && (!kPixelsOnly || position < limit);
  };
  int position = carry_;
  std::uint8_t runValue = carryValue_ ^ flip_;
  if (carry_ > 0) note(0, std::min(carry_, 63), runValue == kLightByte);
  while (position < lineBytes) {
    const std::size_t buffered = in_.Buffered();
    if (buffered < 2) {
      const std::uint8_t code = in_.ReadByte();
      if ((code & 0xC0) == 0xC0) {
        runValue = in_.ReadByte();
        note(position, code & 0x3F, runValue == kLightByte);
        position += code & 0x3F;
      } else {
        ++position;
      }
      continue;
    }
    const std::uint8_t* const start = in_.BufferedBytes();
    const std::uint8_t* in = start;
    const std::uint8_t* const end = start + buffered;
#ifdef __SSE2__
    // Far from the line's end, 64 bytes at a time (and the value of a run
    // whose code is the 64th): found by masks where the codes and the runs
    // lie, whose counts are then added up run by run. No step waits for the
    // code before it, as parsing code after code does.
    while (end - in > 64) {
      const TCodeBlock block = CodeBlock(in);
      std::uint32_t* const record = lights.data();
      const std::size_t foundBefore = found;
      // A run's first pixel lies its byte's offset on from the block's first
      // pixel, less two bytes for each run before it and plus their pixels
      // (each literal is a byte and a pixel).
      unsigned shift = static_cast<unsigned>(position);  // position + pixels - 2 * runs, of the runs before
      const unsigned keep = !kPixelsOnly || position < limit;  // the block starts among the pixels
      for (std::uint64_t runs = block.Runs; runs != 0; runs &= runs - 1) {
        const unsigned at = static_cast<unsigned>(std::countr_zero(runs));
        const unsigned count = in[at] & 0x3Fu;
        record[found] = (shift + at) << 6 | count;
        found += (block.LightRuns >> at & 1) & ((count + 63) >> 6) & keep;  // a light run of pixels
        shift += count - 2;
      }
      const int bytes = 64 + block.ValueAfter;
      const int advance = static_cast<int>(shift) - position + bytes;
      if (position + advance >= lineBytes) {
        // The line ends inside: code by code from here.
        found = foundBefore;
        break;
      }
      position += advance;
      in += bytes;
    }
#endif
    const std::uint8_t* const lastCode = end - 1;
    // Every code the same few operations, without a branch: whether a code
    // is a run is as unforeseeable as the picture. A literal is a byte
    // below 0xC0, so never the light 255: only a run can be light, and
    // only the position moves on.
    while (position < lineBytes && in < lastCode) {
      const unsigned code = in[0];
      const unsigned value = in[1];
      const unsigned run = (code + 0x40) >> 8;  // 1 for a run code
      const unsigned count = 1 + run * ((code & 0x3F) - 1);
      lights[found] = static_cast<std::uint32_t>(position) << 6 | (code & 0x3F);
      found += run & (value == kLightByte) & ((code & 0x3F) != 0) &
               (!kPixelsOnly || static_cast<unsigned>(position) < pixels);
      in += 1 + run;
      position += static_cast<int>(count);
    }
    // A run crossing the line's end opens the next line.
    if (position > lineBytes) runValue = in[-1];
    in_.SkipBuffered(static_cast<std::size_t>(in - start));
  }
  carryValue_ = runValue ^ flip_;
  carry_ = position - lineBytes;

  darkWords_.resize(TDarkWords::Words(width));
  TDarkWords dark(darkWords_.data(), width, limit);
  bool light = limit < width;
  for (std::size_t i = 0; i < found; ++i) {
    const int first = static_cast<int>(lights[i] >> 6), count = static_cast<int>(lights[i] & 0x3F);
    if (first >= limit) continue;
    light = true;
    dark.Clear(first, std::min(count, limit - first));
  }
  dark.CopyTo(bits, width);
  return light;
}

void TPcxDecoder::Decode(std::uint8_t* line) {
  const int lineBytes = lineBytes_;
  const std::uint8_t flip = flip_;
  // A run may cross the end of a line: its remainder opens this one.
  int position = carry_;
  if (carry_ > 0) std::memset(line, carryValue_, std::min(position, lineBytes));
  while (position < lineBytes) {
    // Codes taken straight from the stream's buffer while a run's value byte
    // is sure to be there too; one code at a time through ReadByte, which
    // refills the buffer and gives zero bytes past the end, otherwise.
    const std::size_t buffered = in_.Buffered();
    if (buffered < 2) {
      const std::uint8_t code = in_.ReadByte();
      if ((code & 0xC0) == 0xC0) {
        const int count = code & 0x3F;
        const std::uint8_t value = in_.ReadByte() ^ flip;
        std::memset(line + position, value, std::min(count, lineBytes - position));
        position += count;
        carryValue_ = value;
      } else {
        line[position++] = code ^ flip;
      }
      continue;
    }
    const std::uint8_t* const start = in_.BufferedBytes();
    const std::uint8_t* in = start;
    const std::uint8_t* const lastCode = start + buffered - 1;
    // Far from the line's end every code stores 16 bytes of its value, a
    // long run 64, whatever its count: the bytes past the run are
    // overwritten by what follows. So a code costs no branch but for the
    // long runs.
    std::uint8_t runValue = carryValue_;
    while (lineBytes - position >= 64 && in < lastCode) {
      const std::uint8_t code = in[0];
      const bool run = (code & 0xC0) == 0xC0;
      const std::uint8_t value = (run ? in[1] : code) ^ flip;
      const int count = run ? code & 0x3F : 1;
      in += run ? 2 : 1;
      runValue = run ? value : runValue;
      const std::uint64_t word = value * kEveryByte;
      std::uint8_t* at = line + position;
      std::memcpy(at, &word, 8);
      std::memcpy(at + 8, &word, 8);
      if (count > 16)
        for (int i = 16; i < 64; i += 8) std::memcpy(at + i, &word, 8);
      position += count;
    }
    carryValue_ = runValue;
    // The last bytes of the line (fewer than 64), or the codes before the
    // buffer's last byte.
    while (position < lineBytes && in < lastCode) {
      // Eight literals in a row (no byte with both top bits set) are copied
      // at once.
      if (lastCode - in >= 8 && lineBytes - position >= 8) {
        std::uint64_t eight;
        std::memcpy(&eight, in, 8);
        if ((eight & eight << 1 & 0x80 * kEveryByte) == 0) {
          eight ^= flip * kEveryByte;
          std::memcpy(line + position, &eight, 8);
          in += 8;
          position += 8;
          continue;
        }
      }
      const std::uint8_t code = *in++;
      if ((code & 0xC0) == 0xC0) {
        const int count = code & 0x3F;
        const std::uint8_t value = *in++ ^ flip;
        const int room = lineBytes - position;
        Fill(line + position, value, std::min(count, room), room);
        position += count;
        carryValue_ = value;
      } else {
        line[position++] = code ^ flip;
      }
    }
    in_.SkipBuffered(static_cast<std::size_t>(in - start));
  }
  carry_ = position - lineBytes;
}
