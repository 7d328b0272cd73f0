#include "bench/pictures.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace {

std::uint64_t Mix(std::uint64_t z) {
  z += 0x9E3779B97F4A7C15ull;
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  return z ^ (z >> 31);
}

// A fixed pseudo-random value for a pixel, independent of the order in which
// pixels are made.
std::uint64_t PixelHash(int x, int y, std::uint64_t salt) {
  return Mix((static_cast<std::uint64_t>(y) << 32 | static_cast<std::uint32_t>(x)) ^ (salt << 56));
}

// How much ink the drawing puts on a pixel, 0 (paper) to 255 (black): a frame,
// concentric rings, two diagonals, a solid block, a block of letter-like
// marks, a grey ramp. Thin lines, long runs and busy areas all occur.
int Ink(int x, int y, int width, int height) {
  const double u = (x + 0.5) / width, v = (y + 0.5) / height;
  if (u < 0.01 || u > 0.99 || v < 0.01 || v > 0.99) return 255;
  if (std::fabs(u - v) < 0.003 || std::fabs(u + v - 1) < 0.003) return 255;
  const double r = std::hypot(u - 0.5, v - 0.5);
  if (r < 0.42 && std::fmod(r * 14, 1.0) < 0.07) return 255;
  if (u > 0.1 && u < 0.3 && v > 0.65 && v < 0.9) return 255;
  if (u > 0.6 && u < 0.9 && v > 0.1 && v < 0.4) {
    // A ramp with grain, as a scanned photograph has it.
    const int level = static_cast<int>(255 * (u - 0.6) / 0.3) + static_cast<int>(PixelHash(x, y, 5) & 15) - 8;
    return std::clamp(level, 0, 255);
  }
  if (u > 0.08 && u < 0.45 && v > 0.08 && v < 0.45) {
    // Marks in cells of about 1 % of the picture, like lines of print.
    const int cellX = static_cast<int>(u * 100), cellY = static_cast<int>(v * 70);
    const double inX = u * 100 - cellX, inY = v * 70 - cellY;
    const std::uint64_t letter = Mix(static_cast<std::uint64_t>(cellY) * 1000 + cellX);
    if (inX > 0.15 && inX < 0.85 && inY > 0.2 && inY < 0.8) {
      // A letter is a few strokes of a 3 x 3 grid.
      const int stroke = static_cast<int>(inX * 3 / 0.85) % 3 + 3 * (static_cast<int>(inY * 3 / 0.8) % 3);
      if (letter >> stroke & 1) return 255;
    }
  }
  return 0;
}

// Noise: one pixel in 128 flipped, as on a scanned page.
bool Speck(int x, int y) { return (PixelHash(x, y, 1) & 127) == 0; }

// Whether the picture has ink at the pixel, grey ramps dithered.
bool Dark(int x, int y, int width, int height) {
  const int ink = Ink(x, y, width, height);
  const bool dark = ink > static_cast<int>(PixelHash(x, y, 2) & 255);
  return dark != Speck(x, y);
}

void Put16(std::vector<std::uint8_t>& f, std::size_t at, int value) {
  f[at] = static_cast<std::uint8_t>(value);
  f[at + 1] = static_cast<std::uint8_t>(value >> 8);
}

void Put32(std::vector<std::uint8_t>& f, std::size_t at, std::uint32_t value) {
  Put16(f, at, static_cast<int>(value & 0xFFFF));
  Put16(f, at + 2, static_cast<int>(value >> 16));
}

std::vector<std::uint8_t> MakeBmp(int bits, int width, int height) {
  const int colours = 1 << bits;
  const std::size_t rowBytes = (static_cast<std::size_t>(bits) * width + 31) / 32 * 4;
  const std::size_t dataOffset = 14 + 40 + 4 * static_cast<std::size_t>(colours);
  std::vector<std::uint8_t> f(dataOffset + rowBytes * height, 0);
  f[0] = 'B';
  f[1] = 'M';
  Put32(f, 2, static_cast<std::uint32_t>(f.size()));
  Put32(f, 10, static_cast<std::uint32_t>(dataOffset));
  Put32(f, 14, 40);
  Put32(f, 18, static_cast<std::uint32_t>(width));
  Put32(f, 22, static_cast<std::uint32_t>(height));
  Put16(f, 26, 1);
  Put16(f, 28, bits);
  Put32(f, 34, static_cast<std::uint32_t>(rowBytes * height));
  Put32(f, 38, 11811);
  Put32(f, 42, 11811);
  Put32(f, 46, static_cast<std::uint32_t>(colours));
  for (int i = 0; i < colours; ++i) {
    // 1 bit: black, white. Deeper: white first, then darker and darker.
    const int level = bits == 1 ? (i == 0 ? 0 : 255) : 255 - i * 255 / (colours - 1);
    for (int c = 0; c < 3; ++c) f[54 + 4 * i + c] = static_cast<std::uint8_t>(level);
  }
  for (int y = 0; y < height; ++y) {
    // The first stored row is the picture's bottom row.
    std::uint8_t* row = f.data() + dataOffset + rowBytes * (height - 1 - y);
    for (int x = 0; x < width; ++x) {
      if (bits == 1) {
        // Index 0 is black: a dark pixel is a clear bit.
        if (!Dark(x, y, width, height)) row[x / 8] |= static_cast<std::uint8_t>(0x80 >> (x % 8));
      } else {
        int index = Ink(x, y, width, height) * (colours - 1) / 255;
        if (Speck(x, y)) index = static_cast<int>(PixelHash(x, y, 3) % colours);
        if (bits == 4)
          row[x / 2] |= static_cast<std::uint8_t>(x % 2 == 0 ? index << 4 : index);
        else
          row[x] = static_cast<std::uint8_t>(index);
      }
    }
  }
  return f;
}

std::vector<std::uint8_t> MakePcx(PictureKind kind, int width, int height) {
  const int bits = kind == PictureKind::Pcx1 ? 1 : 8;
  const int planes = kind == PictureKind::Pcx8Rgb ? 3 : 1;
  int planeBytes = (width * bits + 7) / 8;
  planeBytes += planeBytes % 2;  // an even number of bytes per plane line
  std::vector<std::uint8_t> f(128, 0);
  f[0] = 0x0A;
  f[1] = 5;
  f[2] = 1;
  f[3] = static_cast<std::uint8_t>(bits);
  Put16(f, 8, width - 1);
  Put16(f, 10, height - 1);
  Put16(f, 12, 300);
  Put16(f, 14, 300);
  if (bits == 1) {
    for (int c = 0; c < 3; ++c) f[16 + 3 + c] = 255;  // entry 1 white
  }
  f[65] = static_cast<std::uint8_t>(planes);
  Put16(f, 66, planeBytes);
  Put16(f, 68, 1);
  std::vector<std::uint8_t> line(static_cast<std::size_t>(planeBytes));
  for (int y = 0; y < height; ++y) {
    for (int plane = 0; plane < planes; ++plane) {
      std::fill(line.begin(), line.end(), bits == 1 ? 0 : 255);
      for (int x = 0; x < width; ++x) {
        if (bits == 1) {
          // A set bit is white in the file.
          if (!Dark(x, y, width, height)) line[x / 8] |= static_cast<std::uint8_t>(0x80 >> (x % 8));
          continue;
        }
        int ink = Ink(x, y, width, height);
        if (plane == 1) ink = ink / 2 + static_cast<int>(255 * static_cast<double>(y) / height) / 2;
        if (plane == 2) ink = (ink + static_cast<int>(255 * static_cast<double>(x) / width)) / 2;
        if (Speck(x, y)) ink = static_cast<int>(PixelHash(x, y, 4 + plane) & 255);
        line[x] = static_cast<std::uint8_t>(255 - ink);
      }
      // Bits or bytes past the width are padding, kept white.
      if (bits == 1)
        for (int x = width; x < planeBytes * 8; ++x) line[x / 8] |= static_cast<std::uint8_t>(0x80 >> (x % 8));
      EncodePcxRuns(line.data(), planeBytes, f);
    }
  }
  if (kind == PictureKind::Pcx8) {
    // The 256-colour palette that follows the pixel data: a grey ramp.
    f.push_back(0x0C);
    for (int i = 0; i < 256; ++i)
      for (int c = 0; c < 3; ++c) f.push_back(static_cast<std::uint8_t>(i));
  }
  return f;
}

}  // namespace

const std::vector<PictureRecipe>& BenchPictures() {
  static const std::vector<PictureRecipe> pictures = {
      {"drawing-6000x6000-1bit.bmp", PictureKind::Bmp1, 6000, 6000},
      {"grey-6000x6000-8bit.pcx", PictureKind::Pcx8, 6000, 6000},
      {"colour-6000x4000-4bit.bmp", PictureKind::Bmp4, 6000, 4000},
      {"rgb-2000x2000-3plane.pcx", PictureKind::Pcx8Rgb, 2000, 2000},
      {"screen-640x480-1bit.pcx", PictureKind::Pcx1, 640, 480},
      // Beyond the readers' 6000 a side, reduced as they are read (bench/reduced_run).
      {"drawing-24000x24000-1bit.bmp", PictureKind::Bmp1, 24000, 24000},
      {"grey-12000x12000-8bit.pcx", PictureKind::Pcx8, 12000, 12000},
  };
  return pictures;
}

void EncodePcxRuns(const std::uint8_t* line, int count, std::vector<std::uint8_t>& out) {
  for (int i = 0; i < count;) {
    int run = 1;
    while (i + run < count && run < 63 && line[i + run] == line[i]) ++run;
    if (run > 1 || (line[i] & 0xC0) == 0xC0) out.push_back(static_cast<std::uint8_t>(0xC0 | run));
    out.push_back(line[i]);
    i += run;
  }
}

std::vector<std::uint8_t> MakePicture(PictureKind kind, int width, int height) {
  switch (kind) {
    case PictureKind::Bmp1: return MakeBmp(1, width, height);
    case PictureKind::Bmp4: return MakeBmp(4, width, height);
    case PictureKind::Bmp8: return MakeBmp(8, width, height);
    default: return MakePcx(kind, width, height);
  }
}

bool WritePicture(const std::string& path, PictureKind kind, int width, int height) {
  const std::vector<std::uint8_t> bytes = MakePicture(kind, width, height);
  std::FILE* file = std::fopen(path.c_str(), "wb");
  if (!file) return false;
  const bool written = std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
  return std::fclose(file) == 0 && written;
}
