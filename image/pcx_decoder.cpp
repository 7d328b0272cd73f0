// PCX run-length decoding, one scan line (all planes) per call.
#include <algorithm>
#include <cstring>

#include "image/pcx_decoder.h"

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

}  // namespace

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
