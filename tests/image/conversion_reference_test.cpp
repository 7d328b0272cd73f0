// The conversion's fast paths (whole bytes and words of pixels, counts
// instead of sums, skipped light pixels, seeks instead of discarded reads)
// must give the very matrix of the plain algorithm: decode one byte at a time,
// judge one pixel at a time, add every term of the dark area in its order.
// The plain algorithm is kept here and both run on random pictures and
// settings, truncated files and garbage in the padding included.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <random>

#include "picture_files.h"

namespace {

using Matrix = TDotMatrix;

// The header values the plain algorithm needs, read from the file's bytes
// (bytes past the file's end read as 0).
struct Header {
  std::uint8_t format = 0;
  int width = 0, height = 0, depth = 0;
  std::size_t lineBytes = 0, firstLine = 0;
  bool invert = true;

  Header(const Bytes& file, std::uint8_t kind) : format(kind) {
    auto byte = [&file](std::size_t at) -> unsigned { return at < file.size() ? file[at] : 0; };
    auto le16 = [&](std::size_t at) { return byte(at) | byte(at + 1) << 8; };
    auto le32 = [&](std::size_t at) { return static_cast<std::uint32_t>(le16(at) | le16(at + 2) << 16); };
    if (kind == fmtPcx) {
      width = static_cast<std::int16_t>(le16(8)) - static_cast<std::int16_t>(le16(4)) + 1;
      height = static_cast<std::int16_t>(le16(10)) - static_cast<std::int16_t>(le16(6)) + 1;
      depth = static_cast<int>(byte(3));
      lineBytes = byte(65) * le16(66);
      firstLine = 128;
      return;
    }
    firstLine = le32(10);
    const std::uint32_t headerSize = le32(14);
    if (headerSize == 12) {
      width = le16(18);
      height = le16(20);
      depth = le16(24);
    } else {
      width = static_cast<std::int32_t>(le32(18));
      height = static_cast<std::int32_t>(le32(22));
      depth = le16(28);
    }
    lineBytes = (static_cast<std::size_t>(depth) * width + 31) / 32 * 4;
    // A black first palette colour: set bits are light.
    invert = byte(14 + headerSize) + byte(15 + headerSize) + byte(16 + headerSize) == 0;
  }
};

// The plain algorithm, working on the file's bytes, the settings and the
// fit.
class Reference {
 public:
  Reference(const Bytes& file, std::uint8_t format, const TConversionSettings& settings, const TFit& fit)
      : file_(file), settings_(settings), fit_(fit), header_(file, format), depth_(header_.depth),
        strip_(kStripRows, std::vector<std::uint8_t>(6000, 0)) {}

  Matrix Convert() {
    matrix_ = {};
    Rewind();
    if (settings_.Resize)
      ConvertResized();
    else
      ConvertDirect();
    if (header_.format == fmtBmp) {
      const int rows = settings_.Resize ? fit_.Height : std::min<int>(header_.height, settings_.Paper.Height);
      for (int i = 0; i < rows / 2; ++i)
        for (int x = 0; x < settings_.Paper.Width; ++x) std::swap(matrix_[i][x], matrix_[rows - 1 - i][x]);
    }
    return matrix_;
  }

 private:
  // --- the input stream: zero bytes past the end, and after a read met it ---
  std::uint8_t Byte() {
    if (ended_ || at_ >= file_.size()) {
      ended_ = true;
      return 0;
    }
    return file_[at_++];
  }
  void Rewind() {
    at_ = header_.firstLine;
    ended_ = false;
    carry_ = 0;
  }

  // --- scan lines ---
  void DecodePcxLine() {
    const int length = static_cast<int>(header_.lineBytes);
    int position = 0;
    for (; carry_ > 0 && position < length; --carry_) line_[position++] = carryValue_;
    while (position < length) {
      std::uint8_t code = Byte();
      if ((code & 0xC0) == 0xC0) {
        int count = code & 0x3F;
        std::uint8_t value = Byte() ^ 0xFF;
        carryValue_ = value;
        for (; count > 0 && position < length; --count) line_[position++] = value;
        carry_ = count;
      } else {
        line_[position++] = code ^ 0xFF;
      }
    }
  }
  void ReadBmpLine() {
    const std::size_t length = header_.lineBytes;
    // A read that meets the end gives zero bytes for the whole row.
    const bool whole = !ended_ && at_ + length <= file_.size();
    for (std::size_t i = 0; i < length; ++i) line_[i] = whole ? file_[at_ + i] : 0;
    if (whole)
      at_ += length;
    else
      ended_ = true;
    if (header_.invert && depth_ == 1)
      for (std::size_t i = 0; i < length; ++i) line_[i] ^= 0xFF;
  }
  void NextLine() { header_.format == fmtPcx ? DecodePcxLine() : ReadBmpLine(); }

  // --- pixels ---
  bool GivesPixels() const { return depth_ == 1 || depth_ == 8 || (header_.format == fmtBmp && depth_ == 4); }
  int LinePixel(int x) const {
    if (depth_ == 1) return line_[x / 8] >> (7 - x % 8) & 1;
    if (depth_ == 4) return (x % 2 == 0 ? line_[x / 2] >> 4 : line_[x / 2] & 0x0F) != 0;
    return line_[x] != 0;
  }
  void LineToStrip(int row) {
    if (!GivesPixels()) return;
    for (int x = 0; x < 6000; ++x) strip_[row][x] = x < header_.width ? LinePixel(x) : 0;
  }
  int P(int row, int column) const {
    return column < header_.width ? strip_[row - rowFirst_][column] : 0;
  }

  // --- the conversions ---
  void ConvertDirect() {
    const int h = settings_.Paper.Height;
    const int rows = std::min<int>(header_.height, h), columns = std::min<int>(header_.width, settings_.Paper.Width);
    if (header_.format == fmtBmp)
      for (int skip = header_.height - h; skip > 0; --skip) ReadBmpLine();
    for (int y = 0; y < rows; ++y) {
      NextLine();
      if (!GivesPixels()) continue;
      LineToStrip(0);
      rowFirst_ = 0;
      for (int x = 0; x < columns; ++x) matrix_[y][x] = static_cast<std::uint8_t>(P(0, x));
    }
  }

  void ConvertResized() {
    const double scale = fit_.Scale;
    const int width = fit_.Width, height = fit_.Height;
    std::vector<double> pos(std::max(width, height) + 1);
    for (std::size_t i = 0; i < pos.size(); ++i) pos[i] = i * scale;
    auto split = [](double v, int& whole, double& fraction) {
      whole = static_cast<int>(std::trunc(v));
      fraction = v - std::trunc(v);
    };
    const double threshold = (scale * scale) / (10.0 / settings_.Darkness);
    int firstFill = 0;
    for (int y = 0; y < height; ++y) {
      int rowLast, colFirst, colLast;
      double top, bottom, left, right;
      split(pos[y], rowFirst_, top);
      if (top != 0) top = 1 - top;
      split(pos[y + 1], rowLast, bottom);
      const int fullRowFirst = rowFirst_ + (top != 0), fullRowLast = rowLast - 1;
      const int readLast = rowLast - (bottom == 0);
      for (int j = firstFill; j <= readLast - rowFirst_; ++j) {
        if (rowFirst_ + j < header_.height) {
          NextLine();
          LineToStrip(j);
        } else {
          std::fill(strip_[j].begin(), strip_[j].end(), 0);  // past the last row: light
        }
      }
      for (int x = 0; x < width; ++x) {
        split(pos[x], colFirst, left);
        if (left != 0) left = 1 - left;
        split(pos[x + 1], colLast, right);
        const int fullColFirst = colFirst + (left != 0), fullColLast = colLast - 1;
        double sum = 0;
        for (int c = fullColFirst; c <= fullColLast; ++c)
          for (int r = fullRowFirst; r <= fullRowLast; ++r) sum = P(r, c) + sum;
        for (int c = fullColFirst; c <= fullColLast; ++c) sum = (P(rowFirst_, c) * top + sum) + P(rowLast, c) * bottom;
        for (int r = fullRowFirst; r <= fullRowLast; ++r) sum = (P(r, colFirst) * left + sum) + P(r, colLast) * right;
        if (scale > 1) {
          sum = ((P(rowFirst_, colFirst) * left + P(rowFirst_, colLast) * right) * top + sum) +
                (P(rowLast, colFirst) * left + P(rowLast, colLast) * right) * bottom;
        } else if (colFirst == colLast && rowFirst_ == rowLast) {
          sum = P(rowLast, colFirst) * (scale * scale) + sum;
        } else if (colFirst == colLast) {
          sum = (P(rowFirst_, colFirst) * top + P(rowLast, colLast) * bottom) * scale + sum;
        } else if (rowFirst_ == rowLast) {
          sum = (P(rowFirst_, colFirst) * left + P(rowLast, colLast) * right) * scale + sum;
        } else {
          sum = ((P(rowFirst_, colFirst) * left + P(rowFirst_, colLast) * right) * top + sum) +
                (P(rowLast, colFirst) * left + P(rowLast, colLast) * right) * bottom;
        }
        matrix_[y][x] = sum > threshold ? 1 : 0;
      }
      if (bottom != 0) {
        if (rowLast < header_.height) LineToStrip(0);
        firstFill = 1;
      } else {
        firstFill = 0;
      }
    }
  }

  const Bytes& file_;
  const TConversionSettings settings_;
  const TFit fit_;
  const Header header_;
  const int depth_;
  std::size_t at_ = 0;
  bool ended_ = false;
  int carry_ = 0;
  std::uint8_t carryValue_ = 0;
  std::array<std::uint8_t, kLineBufferBytes> line_{};
  std::vector<std::vector<std::uint8_t>> strip_;
  int rowFirst_ = 0;
  Matrix matrix_{};
};

// --- random pictures ---

struct Case {
  Bytes file;
  std::uint8_t format;
  PaperSize paper;
  bool resize;
  int darkness;
  std::string what;
};

class Pictures {
 public:
  explicit Pictures(unsigned seed) : random_(seed) {}

  int Uniform(int low, int high) { return std::uniform_int_distribution<int>(low, high)(random_); }
  bool Chance(double p) { return std::bernoulli_distribution(p)(random_); }

  // Pixel values with a random share of "ink" (for 4 and 8 bits, of values
  // other than the light one), in blocks and lines as well as scattered.
  std::vector<std::uint8_t> Values(int count, int light, int levels) {
    static const double shares[] = {0.0, 0.02, 0.3, 0.5, 0.9, 1.0};
    const double share = shares[Uniform(0, 5)];
    std::vector<std::uint8_t> values(count);
    for (int i = 0; i < count;) {
      const int run = Chance(0.3) ? Uniform(1, 80) : 1;
      const int value = Chance(share) ? (light + Uniform(1, levels - 1)) % levels : light;
      for (int k = 0; k < run && i < count; ++k) values[i++] = static_cast<std::uint8_t>(value);
    }
    return values;
  }

  // Run-length code for the whole picture. Runs may cross the end of a line
  // and count-0 codes appear, as some writers produce them.
  Bytes PcxCode(const Bytes& data) {
    Bytes out;
    const bool crossLines = Chance(0.5);
    for (std::size_t i = 0; i < data.size();) {
      if (Chance(0.01)) {
        out.push_back(0xC0);
        out.push_back(static_cast<std::uint8_t>(Uniform(0, 255)));
      }
      std::size_t run = 1;
      while (i + run < data.size() && run < 63 && data[i + run] == data[i] &&
             (crossLines || (i + run) % lineBytes_ != 0))
        ++run;
      if (run > 1 || (data[i] & 0xC0) == 0xC0 || Chance(0.05)) {
        out.push_back(static_cast<std::uint8_t>(0xC0 | run));
        out.push_back(data[i]);
      } else {
        out.push_back(data[i]);
      }
      i += run;
    }
    return out;
  }

  Bytes MakePcx(int width, int height, int bits, int planes) {
    int planeBytes = bits == 1 ? (width + 7) / 8 : width;
    planeBytes += planeBytes % 2 + (Chance(0.2) ? 2 : 0);
    // Lines the program reads as they are (a longer one is reduced, which
    // the plain algorithm here does not know).
    planeBytes = std::min(planeBytes, kLineBufferBytes);
    if (planes * planeBytes > kLineBufferBytes) planes = 1;
    lineBytes_ = static_cast<std::size_t>(planes * planeBytes);
    Bytes data;
    for (int y = 0; y < height; ++y) {
      for (int plane = 0; plane < planes; ++plane) {
        Bytes line(planeBytes, 0xFF);
        if (bits == 8) {
          const auto values = Values(width, 255, 256);
          std::copy(values.begin(), values.end(), line.begin());
        } else {
          const auto values = Values(width, 1, 2);
          for (int x = 0; x < width; ++x)
            if (values[x] == 0) line[x / 8] &= static_cast<std::uint8_t>(~(0x80 >> (x % 8)));
        }
        // Whatever lies past the width.
        for (int x = bits == 1 ? (width + 7) / 8 : width; x < planeBytes; ++x)
          line[x] = static_cast<std::uint8_t>(Uniform(0, 255));
        data.insert(data.end(), line.begin(), line.end());
      }
    }
    PcxParts parts;
    parts.bits = static_cast<std::uint8_t>(bits);
    parts.planes = static_cast<std::uint8_t>(planes);
    parts.xmin = static_cast<std::int16_t>(Uniform(-3, 3));
    parts.xmax = static_cast<std::int16_t>(parts.xmin + width - 1);
    parts.ymin = static_cast<std::int16_t>(Uniform(0, 3));
    parts.ymax = static_cast<std::int16_t>(parts.ymin + height - 1);
    parts.bytesPerLine = static_cast<std::uint16_t>(planeBytes);
    parts.data = PcxCode(data);
    // Bytes after the pixel data, as a 256-colour palette would put them.
    for (int i = 0; i < 40; ++i) parts.data.push_back(static_cast<std::uint8_t>(Uniform(0, 255)));
    return Pcx(parts);
  }

  Bytes MakeBmp(int width, int height, int bits) {
    const int rowBytes = (bits * width + 31) / 32 * 4;
    BmpParts parts;
    parts.width = width;
    parts.height = height;
    parts.bits = static_cast<std::uint16_t>(bits);
    parts.headerSize = Chance(0.3) ? 124 : 40;
    const bool blackFirst = Chance(0.5);
    parts.palette = Palette({blackFirst ? 0x000000u : 0xFFFFFFu, blackFirst ? 0xFFFFFFu : 0x000000u, 0x808080u});
    parts.palette.resize(4 * (bits == 8 ? 256 : 1 << bits), 0x40);
    for (int y = 0; y < height; ++y) {
      Bytes stored(rowBytes);
      for (auto& b : stored) b = static_cast<std::uint8_t>(Uniform(0, 255));  // padding stays garbage
      const auto values = Values(width, 0, 1 << bits);
      for (int x = 0; x < width; ++x) {
        const int bit = x * bits;
        const auto mask = static_cast<std::uint8_t>(((1 << bits) - 1) << (8 - bits - bit % 8));
        stored[bit / 8] = static_cast<std::uint8_t>((stored[bit / 8] & ~mask) | (values[x] << (8 - bits - bit % 8)));
      }
      parts.pixels.insert(parts.pixels.end(), stored.begin(), stored.end());
    }
    return Bmp(parts);
  }

  Case Next() {
    Case c;
    // Scales below 1 (paper larger than the picture), around 1, up to 80,
    // and scales at which the order of the additions shows.
    const int kind = Uniform(0, 4);
    // Mostly small pictures; some as wide as the program takes, whose lines
    // end at the end of a strip row.
    static const int wide[] = {5962, 5993, 5999, 6000};
    const bool isWide = kind != 4 && Chance(0.08);
    int width = isWide ? wide[Uniform(0, 3)] : (Chance(0.3) ? Uniform(60, 70) : Uniform(1, 240));
    const int height = isWide ? Uniform(1, 200) : Uniform(1, 240);
    c.darkness = Uniform(1, 9);
    if (kind == 4) {
      // Scales and darkness settings under which some dark areas equal the
      // threshold in exact arithmetic, and adding their terms in another
      // order than the program's own raises or lowers the dot.
      static const struct {
        int dots, pixels, darkness;
      } ties[] = {{3, 10, 9}, {3, 16, 5}, {3, 20, 3}, {3, 20, 4}, {5, 18, 5}, {5, 36, 5}, {3, 25, 6}, {3, 28, 5}};
      const auto& tie = ties[Uniform(0, 7)];
      width = std::max(width / tie.pixels, 2) * tie.pixels;
      c.paper = {static_cast<std::uint16_t>(std::min(width * tie.dots / tie.pixels, 175)), 270};
      c.darkness = tie.darkness;
    } else if (kind == 0) {
      c.paper = {static_cast<std::uint16_t>(Uniform(2, 175)), static_cast<std::uint16_t>(Uniform(2, 270))};
    } else if (kind == 1) {
      const double scale = 79 + Uniform(0, 100) / 100.0;  // the largest dots
      c.paper = {static_cast<std::uint16_t>(std::clamp<int>(std::ceil(width / scale), 2, 175)),
                 static_cast<std::uint16_t>(std::clamp<int>(std::ceil(height / scale), 2, 270))};
    } else {
      const double scale = kind == 2 ? Uniform(20, 150) / 100.0 : Uniform(150, 4000) / 100.0;
      c.paper = {static_cast<std::uint16_t>(std::clamp<int>(std::lround(width / scale), 2, 175)),
                 static_cast<std::uint16_t>(std::clamp<int>(std::lround(height / scale), 2, 270))};
    }
    c.resize = kind == 4 || Chance(0.75);

    c.format = Chance(0.5) ? fmtPcx : fmtBmp;
    if (c.format == fmtPcx) {
      const int bits = Chance(0.5) ? 1 : 8;
      const int planes = Chance(0.6) ? 1 : Uniform(2, 4);
      c.file = MakePcx(width, height, bits, planes);
      c.what = "PCX " + std::to_string(bits) + " bit " + std::to_string(planes) + " plane";
    } else {
      static const int depths[] = {1, 4, 8};
      const int bits = depths[Uniform(0, 2)];
      c.file = MakeBmp(width, height, bits);
      c.what = "BMP " + std::to_string(bits) + " bit";
    }
    c.what += " " + std::to_string(width) + "x" + std::to_string(height);
    // A file cut short somewhere in its pixel data.
    if (Chance(0.1)) {
      c.file.resize(Uniform(c.format == fmtPcx ? 128 : 200, static_cast<int>(c.file.size())));
      c.what += " cut";
    }
    c.what += " paper " + std::to_string(c.paper.Width) + "x" + std::to_string(c.paper.Height) +
              (c.resize ? " resized" : " direct") + " darkness " + std::to_string(c.darkness);
    return c;
  }

 private:
  std::mt19937 random_;
  std::size_t lineBytes_ = 1;
};

// Where two matrices first differ, or "" when they are equal.
std::string FirstDifference(const Matrix& actual, const Matrix& expected) {
  for (int y = 0; y < kMatrixRows; ++y)
    for (int x = 0; x < kMatrixCols; ++x)
      if (actual[y][x] != expected[y][x])
        return "row " + std::to_string(y) + " column " + std::to_string(x) + ": " + std::to_string(actual[y][x]) +
               " instead of " + std::to_string(expected[y][x]);
  return "";
}

TEST(ConversionMatchesPlainAlgorithm, RandomPicturesAndSettings) {
  Pictures pictures(20261222);
  int compared = 0;
  for (int i = 0; i < 600; ++i) {
    const Case c = pictures.Next();
    PreparedPicture open(c.file, c.format, c.paper, c.resize, c.darkness);
    // Pictures whose dots would be too large, or whose header the program
    // refuses (a cut header), are not converted at all.
    if (open.Refused()) continue;
    Reference reference(c.file, c.format, open.settings, open.fit);
    const Matrix expected = reference.Convert();
    open.Convert();
    ASSERT_EQ(FirstDifference(open.matrix, expected), "") << "case " << i << ": " << c.what << ", scale " << open.fit.Scale;
    // A second conversion of the same picture (the editor's reread) gives
    // the same matrix.
    open.Convert();
    ASSERT_EQ(FirstDifference(open.matrix, expected), "") << "case " << i << " converted again: " << c.what;
    ++compared;
  }
  // Most cases must have been converted, or the comparison proves little.
  EXPECT_GT(compared, 450);
}

}  // namespace
