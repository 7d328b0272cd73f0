// The whole batch path on arbitrary bytes: the letter table, the command line,
// the picture's header checks, the conversion (with or without resizing) and
// the writer, run in-process on a file as main would run them.
//
// Input: three bytes of switches, then the picture file (PCX or BMP, by the
// build). The target predicts from the header bytes, independently of the
// program, whether the picture must be refused and with which code and text,
// and for an accepted one the fitted size; then it checks:
//  - a refusal ends Init with that code and message and writes nothing (the
//    existing output file stays as it was, no temporary file is left);
//  - an accepted picture gives an output file of exactly the paper size,
//    well framed, with no raised dot outside what the conversion fills, and
//    after the banner one line that says so, with the count of raised dots;
//  - a second conversion of the same picture gives the same dots;
//  - without resizing, the dots equal a plain decoding of the picture.
// A picture beyond 6000 pixels a side or 6001 bytes a line is reduced as it
// is read: it is fitted at the reduced size, and one whose data ends before
// its last row stops with the message that says so.
#include <algorithm>
#include <cmath>
#include <cstring>
#include <optional>
#include <string>

#include "app/app.h"
#include "fuzz_support.h"
#include "support/recording_console.h"

#ifndef FUZZ_FORMAT_PCX
#error "build with FUZZ_FORMAT_PCX=1 (PCX) or 0 (BMP)"
#endif

namespace {

using fuzz::Bytes;

constexpr bool kPcx = FUZZ_FORMAT_PCX;
constexpr std::string_view kBanner = "Dudivizi v1.0 2000   braille graphics from pictures\n\r";

// Pictures whose rows and pixels together exceed this are skipped before the
// program sees them, so that every run stays short; the size limits
// themselves are still met by headers that are refused.
constexpr std::int64_t kWorkBudget = 1 << 16;

struct Switches {
  bool direct = false;         // -r
  int darkness = 3;            // -d1..-d9, 3 when not given
  int paperWidth = 76, paperHeight = 112;
  fuzz::Shape shape = fuzz::Shape::Dark;
  std::vector<std::string> words{"-i"};
};

// Byte 0: bit 0 -r, bit 1 the low bit of a custom height, bits 2-3 the
// shape (fuzz::ShapeOfBits), bits 4-7 darkness (1..9 gives -dN, anything
// else no switch). Byte 1: 0 no size switch, 1..9
// -sN, 10 and above a custom width of byte 1 - 10 with a custom height of
// byte 2 x 2 + that bit.
FUZZ_ORACLE Switches DecodeSwitches(const std::uint8_t* s) {
  Switches sw;
  if (s[0] & 1) {
    sw.direct = true;
    sw.words.push_back("-r");
  }
  sw.shape = fuzz::ShapeOfBits(s[0] >> 2 & 3);
  fuzz::AddShapeWord(sw.shape, sw.words);
  int d = s[0] >> 4;
  if (d >= 1 && d <= 9) {
    sw.darkness = d;
    sw.words.push_back("-d" + std::to_string(d));
  }
  if (s[1] >= 1 && s[1] <= 9) {
    sw.paperWidth = fuzz::kPaper[s[1] - 1][0];
    sw.paperHeight = fuzz::kPaper[s[1] - 1][1];
    sw.words.push_back("-s" + std::to_string(s[1]));
  } else if (s[1] >= 10) {
    sw.paperWidth = s[1] - 10;
    sw.paperHeight = s[2] * 2 + ((s[0] >> 1) & 1);
    sw.words.push_back("-w" + std::to_string(sw.paperWidth));
    sw.words.push_back("-h" + std::to_string(sw.paperHeight));
  }
  return sw;
}

// The file as the stream delivers it: a block read that meets the end of the
// file gives zero bytes only.
struct FileView {
  const std::uint8_t* data;
  std::size_t size;
  bool Block(std::uint64_t offset, std::size_t count, std::uint8_t* out) const {
    if (offset + count > size) {
      std::memset(out, 0, count);
      return false;
    }
    std::memcpy(out, data + offset, count);
    return true;
  }
};

std::uint32_t Le32(const std::uint8_t* p) { return p[0] | p[1] << 8 | p[2] << 16 | std::uint32_t(p[3]) << 24; }
std::uint16_t Le16(const std::uint8_t* p) { return static_cast<std::uint16_t>(p[0] | p[1] << 8); }

struct Picture {
  std::int64_t width = 0, height = 0, lineBytes = 0;
  int depth = 0;             // bits per pixel (BMP) or per plane (PCX)
  bool invert = true;        // BMP: the first palette entry is black
  bool topDown = false;      // BMP: rows stored top row first
  bool ownRows = false;      // BMP: judged by lightness or read through RLE, not by the old line rules
  std::uint64_t dataOffset;  // where the first scan line starts
  // Beyond the readers' line buffer or sides: read reduced, at these sides.
  bool reduced = false;
  std::int64_t reducedWidth = 0, reducedHeight = 0;
  std::int64_t rowsHeld = -1;  // a reduced plain BMP's rows when its data ends early
};

struct Verdict {
  int code = 0;  // 0: accepted
  std::string text;
  Picture picture;
};

FUZZ_ORACLE Verdict Refuse(int code, std::string text) { return {code, std::move(text), {}}; }

constexpr const char* kNotValid = "This is not a valid PCX or BMP image file";
constexpr const char* kTooBig = "Image is too big";

// The header checks in their order, each size judged at full width.
FUZZ_ORACLE Verdict JudgePcx(const FileView& f) {
  std::uint8_t h[128];
  f.Block(0, 128, h);
  if (h[0] != 0x0A) return Refuse(4, kNotValid);
  Picture p;
  p.depth = h[3];
  if (p.depth != 1 && p.depth != 8) return Refuse(10, std::to_string(p.depth) + " bit PCX image is not supported");
  auto s16 = [&](int o) { return static_cast<std::int64_t>(static_cast<std::int16_t>(Le16(h + o))); };
  if (s16(8) < s16(4) || s16(10) < s16(6)) return Refuse(4, kNotValid);
  p.width = s16(8) - s16(4) + 1;
  p.height = s16(10) - s16(6) + 1;
  p.lineBytes = static_cast<std::int64_t>(h[65]) * Le16(h + 66);
  if (p.lineBytes <= 0) return Refuse(4, kNotValid);
  p.reduced = p.width > 6000 || p.height > 6000 || p.lineBytes > 6001;
  p.dataOffset = 128;
  return {0, "", p};
}

FUZZ_ORACLE Verdict JudgeBmp(const FileView& f) {
  std::uint8_t fileHeader[14], sizeField[4], info[36] = {};
  f.Block(0, 14, fileHeader);
  if (fileHeader[0] != 'B' || fileHeader[1] != 'M') return Refuse(4, kNotValid);
  // Once a read has met the end, the following ones give zeros too; here
  // they lie further on anyway.
  f.Block(14, 4, sizeField);
  std::uint32_t headerSize = Le32(sizeField);
  Picture p;
  std::uint32_t compression = 0;
  if (headerSize == 12) {
    std::uint8_t core[8];
    f.Block(18, 8, core);
    p.width = Le16(core);
    p.height = Le16(core + 2);
    p.depth = Le16(core + 6);
  } else {
    f.Block(18, 36, info);
    p.width = static_cast<std::int32_t>(Le32(info));
    p.height = static_cast<std::int32_t>(Le32(info + 4));
    p.depth = Le16(info + 10);
    compression = Le32(info + 12);
  }
  if (headerSize < 40) compression = 0;
  if (compression == 4) return Refuse(10, "Bitmap holding a JPEG picture is not supported");
  if (compression == 5) return Refuse(10, "Bitmap holding a PNG picture is not supported");
  if (p.depth == 64) return Refuse(10, "64 bit bitmap is not supported");
  if (p.depth != 1 && p.depth != 2 && p.depth != 4 && p.depth != 8 && p.depth != 16 && p.depth != 24 && p.depth != 32)
    return Refuse(4, kNotValid);
  const bool rle = (compression == 1 && p.depth == 8) || (compression == 2 && p.depth == 4);
  const bool fields = (compression == 3 || compression == 6) && (p.depth == 16 || p.depth == 32);
  if (compression != 0 && !rle && !fields) return Refuse(10, "Compressed bitmap is not supported");
  if (p.height < 0 && !rle) {
    p.topDown = true;
    p.height = -p.height;
  }
  if (p.width <= 0 || p.height <= 0) return Refuse(4, kNotValid);
  p.lineBytes = (p.depth * p.width + 31) / 32 * 4;
  p.ownRows = p.topDown || rle || p.depth == 2 || p.depth > 8;
  if (p.width > (1 << 20) || p.height > (1 << 20)) return Refuse(6, kTooBig);
  p.reduced = p.width > 6000 || p.height > 6000 || (!p.ownRows && p.lineBytes > 6001);
  std::uint8_t palette[4];
  f.Block(14 + static_cast<std::uint64_t>(headerSize), 4, palette);
  p.invert = palette[0] + palette[1] + palette[2] == 0;
  p.dataOffset = Le32(fileHeader + 10);
  if (p.reduced && !rle) {
    const std::int64_t data = static_cast<std::int64_t>(f.size) - static_cast<std::int64_t>(p.dataOffset);
    if (data / p.lineBytes < p.height) p.rowsHeld = std::max<std::int64_t>(data, 0) / p.lineBytes;
  }
  return {0, "", p};
}

// A picture beyond the readers' limits at the sides of the smallest whole
// factor k that fits: at most 6000 a side, 80 pixels a dot.
FUZZ_ORACLE void Reduce(Picture& p, const Switches& sw) {
  for (std::int64_t k = 1;; ++k) {
    const std::int64_t w = (p.width + k - 1) / k, h = (p.height + k - 1) / k;
    bool fits = w <= 6000 && h <= 6000;
    if (fits && sw.paperWidth != 0 && sw.paperHeight != 0)
      fits = std::max(static_cast<double>(w) / sw.paperWidth, static_cast<double>(h) / sw.paperHeight) <= 80;
    if (fits) {
      p.reducedWidth = w;
      p.reducedHeight = h;
      return;
    }
  }
}

struct Fit {
  int width, height;  // the fitted output size in dots
};

// The fitting of the output size to the picture and the paper checks.
FUZZ_ORACLE std::optional<Verdict> JudgeSize(const Picture& p, const Switches& sw, Fit& fit) {
  fit = {sw.paperWidth, sw.paperHeight};
  const std::int64_t width = p.reduced ? p.reducedWidth : p.width, height = p.reduced ? p.reducedHeight : p.height;
  if (sw.paperWidth != 0 && sw.paperHeight != 0) {
    double scale = static_cast<double>(width) / sw.paperWidth;
    double heightScale = static_cast<double>(height) / sw.paperHeight;
    if (heightScale > scale) {
      scale = heightScale;
      fit.width = static_cast<int>(std::ceil(width / scale));
    } else {
      fit.height = static_cast<int>(std::ceil(height / scale));
    }
    if (scale > 80) return Refuse(6, kTooBig);
  }
  // A custom size with one side 0 is a lone -w or -h: the refusal names it.
  if ((sw.paperWidth == 0) != (sw.paperHeight == 0)) {
    const bool width = sw.paperWidth != 0;
    const std::string given = width ? "-w" + std::to_string(sw.paperWidth) : "-h" + std::to_string(sw.paperHeight);
    const std::string both = width ? given + "hNNN" : "-wNNN" + given.substr(1);
    return Refuse(7, "Switch " + given + " needs " + (width ? "-h" : "-w") + " too: a custom size takes both (" +
                         both + "). Output image dimentions out of range");
  }
  if (sw.paperHeight < 2 || sw.paperHeight > 270 || sw.paperWidth < 2 || sw.paperWidth > 175)
    return Refuse(7, "Output image dimentions out of range");
  return std::nullopt;
}

// Whether pixel x of a decoded (and, where the format says so, inverted) line is dark.
FUZZ_ORACLE bool Dark(const Bytes& line, int depth, std::int64_t x) {
  switch (depth) {
    case 1: return (line[x / 8] >> (7 - x % 8)) & 1;
    case 4: return (x % 2 == 0 ? line[x / 2] >> 4 : line[x / 2] & 0x0F) != 0;
    default: return line[x] != 0;
  }
}

// The picture pixel for dot without resizing: the top-left part of the
// picture, top row first. Decoded with no notion of scan lines: a PCX's run
// coding runs on across line ends, so its lines are simply consecutive slices
// of one decoded byte sequence.
FUZZ_ORACLE fuzz::DotGrid DirectDots(const FileView& f, const Picture& p, int w, int h) {
  fuzz::DotGrid dots{};
  const std::int64_t rows = std::min<std::int64_t>(p.height, h), cols = std::min<std::int64_t>(p.width, w);
  // The line is read into a buffer of 6001 bytes that starts out zero; bytes
  // beyond a short line stay zero.
  Bytes line(6001, 0);
  if (kPcx) {
    const std::size_t need = static_cast<std::size_t>(rows * p.lineBytes);
    Bytes decoded;
    decoded.reserve(need + 64);
    std::uint64_t at = p.dataOffset;
    auto next = [&]() -> std::uint8_t { return at < f.size ? f.data[at++] : (at++, 0); };
    while (decoded.size() < need) {
      std::uint8_t code = next();
      if ((code & 0xC0) == 0xC0) {
        std::uint8_t value = next() ^ 0xFF;
        decoded.insert(decoded.end(), code & 0x3F, value);
      } else {
        decoded.push_back(code ^ 0xFF);
      }
    }
    for (std::int64_t y = 0; y < rows; ++y) {
      std::copy_n(decoded.begin() + y * p.lineBytes, p.lineBytes, line.begin());
      for (std::int64_t x = 0; x < cols; ++x) dots[y][x] = Dark(line, p.depth, x);
    }
    return dots;
  }
  // BMP rows are stored bottom-up; the lowest ones of a picture taller than
  // the paper are cut off.
  const std::int64_t skipped = p.height - rows;
  for (std::int64_t r = 0; r < rows; ++r) {
    const std::uint64_t stored = static_cast<std::uint64_t>(skipped + r);
    f.Block(p.dataOffset + stored * p.lineBytes, static_cast<std::size_t>(p.lineBytes), line.data());
    if (p.depth == 1 && p.invert)
      for (std::int64_t i = 0; i < p.lineBytes; ++i) line[i] ^= 0xFF;
    for (std::int64_t x = 0; x < cols; ++x) dots[rows - 1 - r][x] = Dark(line, p.depth, x);
  }
  return dots;
}

}  // namespace

extern "C" FUZZ_ORACLE int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 3) return 0;
  const Switches sw = DecodeSwitches(data);
  const FileView file{data + 3, size - 3};

  Verdict verdict = kPcx ? JudgePcx(file) : JudgeBmp(file);
  Fit fit{};
  const std::string input = fuzz::ScratchFile(kPcx ? "in.pcx" : "in.bmp");
  // The damage of a reduced picture that ends early: the words before the
  // count of rows it holds, and those after.
  const std::string damaged = "Picture file \"" + input + "\" is damaged: it ends after ";
  const std::string ofRows = " of its " + std::to_string(verdict.picture.height) + " rows.";
  if (verdict.code == 0 && verdict.picture.reduced) Reduce(verdict.picture, sw);
  const Picture pic = verdict.picture;
  if (verdict.code == 0 && pic.height * (pic.lineBytes + pic.width) > kWorkBudget) return 0;
  // Found as the picture is opened, before its fitting.
  if (verdict.code == 0 && pic.rowsHeld >= 0) verdict = Refuse(10, damaged + std::to_string(pic.rowsHeld) + ofRows);
  if (verdict.code == 0) {
    if (auto refused = JudgeSize(verdict.picture, sw, fit)) verdict = *refused;
  }

  const std::string output = fuzz::ScratchFile("out.gra");
  static const std::uint8_t kOld[] = "old drawing";
  fuzz::WriteWholeFile(input, file.data, file.size);
  fuzz::WriteWholeFile(output, kOld, sizeof kOld);

  RecordingConsole console;
  auto app = std::make_unique<TGraphicApp>();
  app->Con = &console;
  const std::string table = LETTER_TABLE_FILE;
  app->ProgramPath = table.substr(0, table.rfind('/') + 1) + "dudivizi";
  app->Params = {input, output};
  app->Params.insert(app->Params.end(), sw.words.begin(), sw.words.end());

  bool initReturned = false;
  fuzz::DotGrid firstDots{};
  const int exitCode = fuzz::RunBatchTwice(*app, initReturned, firstDots);

  const std::set<std::string> expectedEntries{kPcx ? "in.pcx" : "in.bmp", "out.gra"};
  FUZZ_CHECK(fuzz::FolderEntries() == expectedEntries, "the run left other files beside input and output");
  Bytes written;
  fuzz::ReadWholeFile(output, written);

  if (verdict.code != 0) {
    const std::string message = std::string(kBanner) + "Error!\r\r\n   " + verdict.text + "\n";
    FUZZ_CHECK(!initReturned && exitCode == verdict.code, "expected code %d (%s), got %s %d", verdict.code,
               verdict.text.c_str(), initReturned ? "a finished Init and exit code" : "exit code", exitCode);
    FUZZ_CHECK(console.Output == message, "expected message [%s], got [%s]", message.c_str(), console.Output.c_str());
    FUZZ_CHECK(written == Bytes(kOld, kOld + sizeof kOld), "a refused picture changed the existing output file");
    return 0;
  }

  // A reduced PCX or RLE BMP whose data ends early is found so as its rows
  // are read.
  if (pic.reduced && exitCode == 10 && initReturned) {
    const std::string start = std::string(kBanner) + "Error!\r\r\n   " + damaged, end = ofRows + "\n";
    const std::string& out = console.Output;
    const std::size_t count = out.size() - std::min(out.size(), start.size() + end.size());
    FUZZ_CHECK(count > 0 && out.compare(0, start.size(), start) == 0 &&
                   out.compare(start.size() + count, end.size(), end) == 0 &&
                   out.find_first_not_of("0123456789", start.size()) == start.size() + count,
               "a reduced picture stopped with [%s]", out.c_str());
    FUZZ_CHECK(written == Bytes(kOld, kOld + sizeof kOld), "a damaged picture changed the existing output file");
    return 0;
  }
  FUZZ_CHECK(exitCode == 0 && initReturned, "accepted picture %lldx%lld ended with code %d: %s", (long long)pic.width,
             (long long)pic.height, exitCode, console.Output.c_str());
  FUZZ_CHECK(app->Fit.Width == fit.width && app->Fit.Height == fit.height, "fitted %ux%u, expected %dx%d", app->Fit.Width,
             app->Fit.Height, fit.width, fit.height);

  const int w = sw.paperWidth, h = sw.paperHeight;
  const fuzz::DotGrid dots = fuzz::ParseWrittenGra(written, w, h);
  long raised = 0;
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) raised += dots[y][x];
  const std::string said = std::string(kBanner) + "Wrote " + output + ": " + std::to_string(w) + " x " +
                           std::to_string(h) + " dots, " + std::to_string(raised) + " raised.\n";
  FUZZ_CHECK(console.Output == said, "expected [%s], the batch path wrote [%s]", said.c_str(), console.Output.c_str());
  const int again = fuzz::FirstDifference(firstDots, app->Matrix);
  FUZZ_CHECK(again < 0, "second conversion differs at dot %d,%d", again / kMatrixCols, again % kMatrixCols);
  for (int y = 0; y < kMatrixRows; ++y)
    for (int x = 0; x < kMatrixCols; ++x) {
      FUZZ_CHECK(app->Matrix[y][x] <= 1, "matrix cell %d,%d holds %d", y, x, app->Matrix[y][x]);
      if (y < h && x < w) FUZZ_CHECK(dots[y][x] == app->Matrix[y][x], "file and matrix differ at dot %d,%d", y, x);
    }

  // What the conversion fills: resizing fills the fitted width and height;
  // without resizing the top-left part of the picture.
  int rowFirst = 0, rowLast, colLast;
  if (sw.direct) {
    rowLast = static_cast<int>(std::min<std::int64_t>(pic.reduced ? pic.reducedHeight : pic.height, h)) - 1;
    colLast = static_cast<int>(std::min<std::int64_t>(pic.reduced ? pic.reducedWidth : pic.width, w)) - 1;
  } else {
    rowLast = fit.height - 1;
    colLast = fit.width - 1;
  }
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x)
      FUZZ_CHECK(!dots[y][x] || (y >= rowFirst && y <= rowLast && x <= colLast),
                 "dot %d,%d raised outside rows %d..%d, columns 0..%d", y, x, rowFirst, rowLast, colLast);

  // The old line rules only: the plain decoding knows no lightness, RLE or
  // reduction.
  if (sw.direct && !pic.ownRows && !pic.reduced) {
    fuzz::DotGrid expected = DirectDots(file, pic, w, h);
    // These pictures have no transparency: within the picture, --negative
    // turns every pixel over and --opaque raises all.
    for (int y = 0; y <= rowLast; ++y)
      for (int x = 0; x <= colLast; ++x)
        if (sw.shape != fuzz::Shape::Dark) expected[y][x] = sw.shape == fuzz::Shape::Opaque || !expected[y][x];
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x)
        FUZZ_CHECK(dots[y][x] == expected[y][x], "dot %d,%d is %d, the picture's pixel %d", y, x, dots[y][x],
                   expected[y][x]);
  }
  return 0;
}
