// The whole batch path on arbitrary bytes for the pictures that the picture
// module's libraries decode, run in-process as main would run it.
//
// Input: byte 0 picks the format (by the name's ending, from the table
// below), byte 1 the switches (bit 0 -r, bits 1-2 the shape as
// fuzz::ShapeOfBits reads them, bits 4-7 the darkness 0..9, -dN, anything
// else none), byte 2 the lightness (1..9 gives -tN); then the
// picture file. Whatever the bytes, the run must either
//  - stop with code 6, 10 or 11 and one whole message naming the file, leaving
//    the existing output file as it was; or
//  - write a whole .gra of the paper's size, with no raised dot outside what
//    the conversion fills, and give the same dots from a second conversion.
#include <algorithm>
#include <cstring>
#include <string>

#include "app/app.h"
#include "fuzz_support.h"
#include "support/recording_console.h"

namespace {

using fuzz::Bytes;

constexpr std::string_view kBanner = "Dudivizi v1.0 2000   braille graphics from pictures\n\r";
constexpr const char* kEndings[] = {"png", "jpg", "gif", "tif", "webp", "pnm", "svg", "pdf"};
constexpr int kPaperWidth = 76, kPaperHeight = 112;  // -s1

}  // namespace

extern "C" FUZZ_ORACLE int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 3) return 0;
  const std::string name = std::string("in.") + kEndings[data[0] % std::size(kEndings)];
  std::vector<std::string> words{"-i", "-s1"};
  const bool direct = data[1] & 1;
  if (direct) words.push_back("-r");
  fuzz::AddShapeWord(fuzz::ShapeOfBits(data[1] >> 1 & 3), words);
  if ((data[1] >> 4) <= 9) words.push_back("-d" + std::to_string(data[1] >> 4));
  if (data[2] >= 1 && data[2] <= 9) words.push_back("-t" + std::to_string(data[2]));

  const std::string input = fuzz::ScratchFile(name);
  const std::string output = fuzz::ScratchFile("out.gra");
  static const std::uint8_t kOld[] = "old drawing";
  fuzz::WriteWholeFile(input, data + 3, size - 3);
  fuzz::WriteWholeFile(output, kOld, sizeof kOld);

  RecordingConsole console;
  auto app = std::make_unique<TGraphicApp>();
  app->Con = &console;
  app->PictureModuleFolder = PICTURE_MODULE_FOLDER;
  const std::string table = LETTER_TABLE_FILE;
  app->ProgramPath = table.substr(0, table.rfind('/') + 1) + "dudivizi";
  app->Params = {input, output};
  app->Params.insert(app->Params.end(), words.begin(), words.end());

  bool initReturned = false;
  fuzz::DotGrid firstDots{};
  int pictureWidth = 0, pictureHeight = 0;
  const int exitCode = fuzz::RunBatchTwice(*app, initReturned, firstDots, &pictureWidth, &pictureHeight);

  Bytes written;
  fuzz::ReadWholeFile(output, written);
  if (exitCode != 0) {
    FUZZ_CHECK(exitCode == 6 || exitCode == 10 || exitCode == 11, "exit code %d: %s", exitCode, console.Output.c_str());
    const std::string start = std::string(kBanner) + "Error!\r\r\n   Picture file \"" + input + "\" ";
    const std::string& out = console.Output;
    FUZZ_CHECK(out.compare(0, start.size(), start) == 0 && out.back() == '\n' &&
                   std::count(out.begin() + static_cast<std::ptrdiff_t>(start.size()), out.end(), '\n') == 1,
               "not one whole message naming the file: [%s]", out.c_str());
    FUZZ_CHECK(written == Bytes(kOld, kOld + sizeof kOld), "a refused picture changed the existing output file");
    return 0;
  }
  FUZZ_CHECK(initReturned, "the run ended in Init with code 0");
  const fuzz::DotGrid dots = fuzz::ParseWrittenGra(written, kPaperWidth, kPaperHeight);
  const int again = fuzz::FirstDifference(firstDots, app->Matrix);
  FUZZ_CHECK(again < 0, "second conversion differs at dot %d,%d", again / kMatrixCols, again % kMatrixCols);
  // Rows come top row first: resizing fills every fitted row, without
  // resizing the top-left part of the picture.
  const int rowLast = direct ? std::min<int>(pictureHeight, kPaperHeight) - 1 : app->Fit.Height - 1;
  const int colLast = direct ? std::min<int>(pictureWidth, kPaperWidth) - 1 : app->Fit.Width - 1;
  for (int y = 0; y < kPaperHeight; ++y)
    for (int x = 0; x < kPaperWidth; ++x)
      FUZZ_CHECK(!dots[y][x] || (y <= rowLast && x <= colLast), "dot %d,%d raised outside rows 0..%d, columns 0..%d",
                 y, x, rowLast, colLast);
  return 0;
}
