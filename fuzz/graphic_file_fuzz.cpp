// The braille graphic reader on arbitrary bytes, for any paper size, and the
// writer on what it read.
//
// Input: one byte choosing the paper (0..8 the predefined sizes; anything
// else a custom size from the next three bytes, always within the limits the
// program accepts), then the file. Checks:
//  - the dots equal an independent reading of the file by its rules (with
//    counters that cannot wrap: a file of any length never writes outside
//    the dot matrix);
//  - on a small paper, writing them out gives exactly the file the format
//    prescribes for them (the whole-path targets check the writer on every
//    paper; here it would slow every run down).
#include <string>

#include "app/app.h"
#include "fuzz_support.h"
#include "support/recording_console.h"

namespace {

constexpr int kSmallPaper = 1500;  // dots

// Reads the file by its rules: ESC and CR take the next byte with them; a
// space moves one column on; A to O set four dots of the column (at most to
// the matrix's last row) and move on, but only while on the paper; all else
// is ignored. A line end moves four rows down.
FUZZ_ORACLE fuzz::DotGrid ExpectedDots(const std::uint8_t* file, std::size_t size, int w, int h) {
  fuzz::DotGrid dots{};
  std::int64_t column = 0, row = 0;
  for (std::size_t i = 0; i < size;) {
    std::uint8_t b = file[i++];
    if (b == 0x1B || b == 0x0D) {
      ++i;
      if (b == 0x0D) {
        row += 4;
        column = 0;
      }
    } else if (b == 0x20) {
      ++column;
    } else if (b >= 0x41 && b <= 0x4F && column < w && row < h) {
      for (int j = 0; j < 4 && row + j < kMatrixRows; ++j) dots[row + j][column] = ((b - 0x40) >> j) & 1;
      ++column;
    }
  }
  return dots;
}

FUZZ_ORACLE fuzz::Bytes ExpectedFile(const fuzz::DotGrid& dots, int w, int h) {
  fuzz::Bytes file{0x1B, 0x35, 0x00, 0x1B, 0x07};
  for (int top = 0; top < h; top += 4) {
    for (int x = 0; x < w; ++x) {
      int v = 0;
      for (int j = 0; j < 4 && top + j < h; ++j) v += dots[top + j][x] << j;
      file.push_back(v ? static_cast<std::uint8_t>(0x40 + v) : 0x20);
    }
    file.push_back(0x0D);
    file.push_back(0x0A);
  }
  file.insert(file.end(), {0x1B, 0x06, 0x1A});
  return file;
}

}  // namespace

extern "C" FUZZ_ORACLE int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 1) return 0;
  int w, h, sizeIndex;
  std::size_t skip;
  if (data[0] < 9) {
    sizeIndex = data[0];
    w = fuzz::kPaper[sizeIndex][0];
    h = fuzz::kPaper[sizeIndex][1];
    skip = 1;
  } else {
    if (size < 4) return 0;
    sizeIndex = 9;
    w = 2 + data[1] % 174;
    h = 2 + (data[2] | data[3] << 8) % 269;
    skip = 4;
  }
  const std::uint8_t* file = data + skip;
  const std::size_t fileSize = size - skip;

  const std::string input = fuzz::ScratchFile("in.gra");
  const std::string output = fuzz::ScratchFile("out.gra");
  fuzz::WriteWholeFile(input, file, fileSize);

  RecordingConsole console;
  auto app = std::make_unique<TGraphicApp>();
  app->Con = &console;
  app->Settings.Paper.SizeIndex = static_cast<std::uint8_t>(sizeIndex);
  app->Settings.Paper.Sizes[9] = {static_cast<std::uint16_t>(w), static_cast<std::uint16_t>(h)};
  app->InputName = input;
  app->OutputName = output;
  app->Format = fmtGra;
  app->InStream.Init(input, StreamMode::ReadExisting, 4096);
  FUZZ_CHECK(app->InStream.Status == stOk, "cannot open the input");
  constexpr int kRanThrough = -1;
  const int exitCode = ExitCodeOf(
      [&] {
        app->ReadGraphicFile();
        if (w * h <= kSmallPaper) app->WriteGraphicFile();
      },
      kRanThrough);
  FUZZ_CHECK(exitCode == kRanThrough, "the reader or the writer stopped with code %d: %s", exitCode,
             console.Output.c_str());

  const fuzz::DotGrid expected = ExpectedDots(file, fileSize, w, h);
  const int diff = fuzz::FirstDifference(app->Matrix, expected);
  FUZZ_CHECK(diff < 0, "dot %d,%d is %d, expected %d (paper %dx%d)", diff / kMatrixCols, diff % kMatrixCols,
             app->Matrix[diff / kMatrixCols][diff % kMatrixCols], expected[diff / kMatrixCols][diff % kMatrixCols], w,
             h);
  if (w * h <= kSmallPaper) {
    fuzz::Bytes written;
    FUZZ_CHECK(fuzz::ReadWholeFile(output, written), "no output file");
    FUZZ_CHECK(written == ExpectedFile(expected, w, h), "the written file is not the one its dots prescribe");
  }
  FUZZ_CHECK(console.Output.empty(), "reader or writer wrote to the screen: %s", console.Output.c_str());
  return 0;
}
