// What the readers share: messages, the lightness rule on samples, and the
// check of a file's own signature against the format its name gave.
#include <algorithm>
#include <array>
#include <cctype>
#include <cstdio>
#include <string_view>
#ifdef __SSE2__
#include <emmintrin.h>
#endif

#include "image/colour_classes.h"
#include "image/picture_format.h"
#include "image/picture_signature.h"
#include "image/strip_bits.h"
#include "image/pictures/reader_support.h"

namespace pictures {

namespace {

// The reason alone reads on from the name, in small letters ("bomb.png: read
// error" for "Read Error"); a word in capitals (JPEG, IDAT) keeps them.
std::string InLowerCase(std::string text) {
  auto letter = [&](std::size_t i, int (*is)(int)) { return is(static_cast<unsigned char>(text[i])) != 0; };
  for (std::size_t start = 0; start < text.size();) {
    std::size_t end = start;
    while (end < text.size() && std::isalpha(static_cast<unsigned char>(text[end]))) ++end;
    bool capitalised = end - start > 1 && letter(start, std::isupper);
    for (std::size_t i = start + 1; capitalised && i < end; ++i) capitalised = letter(i, std::islower);
    if (capitalised) text[start] = static_cast<char>(std::tolower(static_cast<unsigned char>(text[start])));
    start = end == start ? end + 1 : end;
  }
  return text;
}

}  // namespace

TPictureFailure Damaged(const std::string& path, const std::string& reason) {
  // One line: a library's text may hold line breaks (and the bytes it found).
  std::string text;
  for (char c : reason) {
    const bool control = static_cast<unsigned char>(c) < 0x20;
    if (!control)
      text += c;
    else if (!text.empty() && text.back() != ' ')
      text += ' ';
  }
  while (!text.empty() && (text.back() == '\n' || text.back() == '.' || text.back() == ' ')) text.pop_back();
  return {10, "Picture file \"" + path + "\" is damaged: " + text + ".", {}, InLowerCase(text)};
}

TPictureFailure KindNotRead(const std::string& path, const std::string& kind) {
  return {11, "Picture file \"" + path + "\" is a kind of picture this program does not read: " + kind + ".", {},
          "a kind of picture this program does not read: " + kind};
}

TPictureFailure TooBig(const std::string& path, std::uint64_t bytes) {
  const std::string need = std::to_string((bytes + (1 << 20) - 1) >> 20) + " MiB";
  const std::string limit = std::to_string(kPictureMemoryLimit >> 20) + " MiB";
  return {6, "Picture file \"" + path + "\" would need " + need + " to decode, more than " + limit + ". ", {},
          "decoding it would need " + need + "; at most " + limit + " are taken"};
}

int ExifOrientation(const std::uint8_t* exif, std::size_t size) {
  if (size >= 6 && std::memcmp(exif, "Exif\0\0", 6) == 0) exif += 6, size -= 6;
  if (size < 8) return 1;
  const bool little = exif[0] == 'I' && exif[1] == 'I';
  if (!little && !(exif[0] == 'M' && exif[1] == 'M')) return 1;
  auto value = [&](std::size_t at, int bytes) {
    std::uint32_t v = 0;
    for (int i = 0; i < bytes; ++i) v |= std::uint32_t{exif[at + i]} << 8 * (little ? i : bytes - 1 - i);
    return v;
  };
  if (value(2, 2) != 42) return 1;
  const std::uint32_t directory = value(4, 4);
  if (directory > size - 2) return 1;
  const std::uint32_t entries = value(directory, 2);
  for (std::uint32_t i = 0; i < entries; ++i) {
    const std::size_t at = directory + 2 + std::size_t{12} * i;
    if (at + 12 > size) break;
    // Tag 0x112, a SHORT, its value in the entry itself.
    if (value(at, 2) != 0x112) continue;
    const std::uint32_t orientation = value(at + 2, 2) == 3 ? value(at + 8, 2) : 1;
    return orientation >= 1 && orientation <= 8 ? static_cast<int>(orientation) : 1;
  }
  return 1;
}

namespace {

// 10 L < 255 N holds exactly for L below the first light lightness, and
// L = S / 1000 (integer part) is below it exactly when S is below 1000
// times it: no division a pixel. A grey value is its own lightness. Samples
// without alpha are judged dark and light, and the row then made the rule's
// shape; with alpha each pixel is the shape by its colour and its opacity.
template <int kChannels>
bool JudgeRow(const std::uint8_t* s, std::int64_t width, unsigned lightFrom, TShapeRule rule, std::uint8_t* bits) {
  constexpr bool kAlpha = kChannels == 2 || kChannels == 4;
  const unsigned sumLimit = lightFrom * 1000;
  // With alpha: the shape is (dark ^ invert | all) of an opaque pixel.
  const unsigned invert = rule == TShapeRule::LightPixels, all = rule == TShapeRule::OpaquePixels;
  unsigned transparent = 0;
  std::int64_t x = 0;
#ifdef __SSE2__
  if constexpr (kChannels == 1) {
    // Sixteen grey values at a time: below lightFrom as a signed comparison
    // of the values with their top bits flipped; the mask has the leftmost
    // pixel in its lowest bit.
    const __m128i flip = _mm_set1_epi8(static_cast<char>(0x80));
    const __m128i limit = _mm_set1_epi8(static_cast<char>(lightFrom ^ 0x80));
    for (; x + 16 <= width; x += 16, s += 16) {
      const __m128i v = _mm_xor_si128(_mm_loadu_si128(reinterpret_cast<const __m128i*>(s)), flip);
      const int dark = lightFrom > 255 ? 0xFFFF : _mm_movemask_epi8(_mm_cmpgt_epi8(limit, v));
      bits[x / 8] = stripbits::kReversed[dark & 0xFF];
      bits[x / 8 + 1] = stripbits::kReversed[dark >> 8];
    }
  }
#endif
  for (; x < width; x += 8) {
    const int n = static_cast<int>(std::min<std::int64_t>(8, width - x));
    unsigned byte = 0;
    for (int i = 0; i < n; ++i, s += kChannels) {
      unsigned dark;
      if constexpr (kChannels <= 2) {
        dark = s[0] < lightFrom;
      } else {
        dark = 299u * s[0] + 587u * s[1] + 114u * s[2] < sumLimit;
      }
      if constexpr (kAlpha) {
        const unsigned opaque = s[kChannels - 1] >= 128;
        transparent |= opaque ^ 1;
        dark = ((dark ^ invert) | all) & opaque;
      }
      byte |= dark << (7 - i);
    }
    bits[x / 8] = static_cast<std::uint8_t>(byte);
  }
  if constexpr (!kAlpha) ShapeOpaqueRow(bits, width, rule);
  return transparent != 0;
}

}  // namespace

bool JudgeSamples(const std::uint8_t* s, int channels, std::int64_t width, int lightness, TShapeRule rule,
                  std::uint8_t* bits) {
  const unsigned lightFrom = (255u * static_cast<unsigned>(lightness) + 9) / 10;
  switch (channels) {
    case 1: return JudgeRow<1>(s, width, lightFrom, rule, bits);
    case 2: return JudgeRow<2>(s, width, lightFrom, rule, bits);
    case 3: return JudgeRow<3>(s, width, lightFrom, rule, bits);
    default: return JudgeRow<4>(s, width, lightFrom, rule, bits);
  }
}

void TakeBilevel(const std::uint8_t* stored, std::int64_t width, bool oneIsBlack, TShapeRule rule,
                 std::uint8_t* bits) {
  const std::size_t bytes = RowBytes(width);
  // The light pixels of --negative are the stored row's other bits.
  const bool blackBits = oneIsBlack != (rule == TShapeRule::LightPixels);
  const std::uint64_t flip = blackBits ? 0 : ~std::uint64_t{0};
  std::size_t i = 0;
  for (; i + 8 <= bytes; i += 8) {
    std::uint64_t word;
    std::memcpy(&word, stored + i, 8);
    word ^= flip;
    std::memcpy(bits + i, &word, 8);
  }
  for (; i < bytes; ++i) bits[i] = static_cast<std::uint8_t>(stored[i] ^ flip);
  if (rule == TShapeRule::OpaquePixels) std::memset(bits, 0xFF, bytes);
  if (width % 8) bits[bytes - 1] &= static_cast<std::uint8_t>(0xFF << (8 - width % 8));
}

namespace {

// Each 8-bit sample's 5-bit part of a key, rounded as ColourKey rounds.
constexpr std::array<std::uint8_t, 256> kFiveBits = [] {
  std::array<std::uint8_t, 256> table{};
  for (unsigned v = 0; v < 256; ++v) table[v] = static_cast<std::uint8_t>((v * 31 + 127) / 255);
  return table;
}();

template <int kChannels>
void KeyRow(const std::uint8_t* s, std::int64_t width, std::uint16_t* keys) {
  for (std::int64_t x = 0; x < width; ++x, s += kChannels) {
    const bool seen = kChannels == 1 || kChannels == 3 || s[kChannels - 1] >= 128;
    const unsigned r = kFiveBits[s[0]], g = kFiveBits[s[kChannels >= 3 ? 1 : 0]], b = kFiveBits[s[kChannels >= 3 ? 2 : 0]];
    keys[x] = seen ? static_cast<std::uint16_t>(r << 10 | g << 5 | b) : std::uint16_t{0x7FFF};
  }
}

}  // namespace

void KeySamples(const std::uint8_t* s, int channels, std::int64_t width, std::uint16_t* keys) {
  switch (channels) {
    case 1: KeyRow<1>(s, width, keys); break;
    case 2: KeyRow<2>(s, width, keys); break;
    case 3: KeyRow<3>(s, width, keys); break;
    default: KeyRow<4>(s, width, keys); break;
  }
}

bool SignatureMatches(const TPictureRequest& request, TPictureFailure& failure) {
  char head[kSignatureBytes] = {};
  std::size_t got = 0;
  if (std::FILE* f = std::fopen(request.File.c_str(), "rb")) {
    got = std::fread(head, 1, sizeof head, f);
    std::fclose(f);
  }
  if (HasSignatureOf(request.Format, std::string_view(head, got))) return true;
  const std::string name(FormatName(request.Format));
  failure = {10, "Picture file \"" + request.Path + "\" is not a " + name + " picture, as its name says.", {},
             "its first bytes are not those of a " + name + " picture"};
  return false;
}

TPictureReader* NoReader(const TPictureRequest& request, TPictureFailure& failure) {
  failure = {10, "Picture file \"" + request.Path + "\" has no reader.", {}, "no reader of its format is built in"};
  return nullptr;
}

}  // namespace pictures
