// The braille graphic file: the embosser's opening bytes, one text line per
// four dot rows (a character per column), the closing bytes.
#include <algorithm>
#include <cstdint>

#include "app/app.h"

namespace {

constexpr std::uint8_t kGraOpening[] = {0x1B, 0x35, 0x00, 0x1B, 0x07};
constexpr std::uint8_t kGraClosing[] = {0x1B, 0x06, 0x1A};
constexpr std::uint8_t kLineEnd[] = {0x0D, 0x0A};
constexpr int kRowsPerLine = 4;

}  // namespace

void TGraphicApp::WriteGraphicFile() {
  // Closed first, so that input and output may name the same file.
  if (!InputName.empty()) InStream.Done();
  const std::string extra = "Output file \"" + OutputName + "\" error. ";
  OutStream.Init(OutputName, StreamMode::Create, 2048);
  if (OutStream.Status != stOk) ReportError(OutStream.Status, extra);

  const int width = PaperWidth(), height = PaperHeight();
  OutStream.Write(kGraOpening, sizeof kGraOpening);
  for (int top = 0; top < height; top += kRowsPerLine) {
    // The last line may cover fewer than four rows.
    const int rows = std::min(kRowsPerLine, height - top);
    for (int x = 0; x < width; ++x) {
      int v = 0;
      for (int j = 0; j < rows; ++j) v |= (Matrix[top + j][x] & 1) << j;
      OutStream.WriteByte(v == 0 ? 0x20 : static_cast<std::uint8_t>(0x40 + v));
    }
    OutStream.Write(kLineEnd, sizeof kLineEnd);
  }
  OutStream.Write(kGraClosing, sizeof kGraClosing);
  // The file replaces the name only once every byte is written and synced.
  OutStream.Done();
  if (OutStream.Status != stOk) ReportError(OutStream.Status, extra);
}

void TGraphicApp::ReadGraphicFile() {
  const int width = PaperWidth(), height = PaperHeight();
  // Both counters stop growing at the edge of the paper, where everything is
  // ignored anyway, so no file is long enough to make them wrap.
  int column = 0, row = 0;
  std::uint8_t byte = InStream.ReadByte();
  while (InStream.Status == stOk) {
    if (byte == 0x1B) {
      InStream.ReadByte();  // the second byte of an opening or closing pair
    } else if (byte == 0x0D) {
      InStream.ReadByte();  // the line feed
      if (row < height) row += kRowsPerLine;
      column = 0;
    } else if (byte == 0x20) {
      if (column < width) ++column;
    } else if (byte >= 0x41 && byte <= 0x4F) {
      if (column < width && row < height) {
        const int v = byte - 0x40;
        for (int j = 0; j < kRowsPerLine && row + j < kMatrixRows; ++j) Matrix[row + j][column] = (v >> j) & 1;
        ++column;
      }
    }
    byte = InStream.ReadByte();
  }
}
