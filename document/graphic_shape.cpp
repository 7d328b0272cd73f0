/*
 * Measures a braille graphic as its bytes pass and picks a paper that agrees with the result. Each
 * ReadGraphicShape ends up feeding a TGraphicScanner, which keeps the position and the extents
 * between bytes; PaperForShape and GraphicFits work from the resulting shape alone. The columns
 * that Take returns are dropped here, since only the extents matter.
 */
#include "document/graphic_shape.h"

#include <algorithm>
#include <fstream>

#include "document/graphic_bytes.h"

namespace {

// Counters stop here, far beyond any paper, so that no file makes them wrap.
constexpr int kCountLimit = 1 << 20;

int LinesFor(int height) { return (height + kDotRowsPerLine - 1) / kDotRowsPerLine; }

}  // namespace

std::optional<TGraphicScanner::Column> TGraphicScanner::Take(std::uint8_t byte) {
  if (SkipNext) {
    SkipNext = false;
    return std::nullopt;
  }
  if (byte == 0x1B) {
    SkipNext = true;
  } else if (byte == 0x0D) {
    SkipNext = true;
    if (Line < kCountLimit) ++Line;
    Index = 0;
  } else if (byte == 0x20 || (byte >= 0x41 && byte <= 0x4F)) {
    const Column column{Line, Index, static_cast<std::uint8_t>(byte == 0x20 ? 0 : byte - 0x40)};
    if (Index < kCountLimit) ++Index;
    Seen.Width = std::max(Seen.Width, Index);
    if (column.Dots != 0) {
      int lowest = kDotRowsPerLine - 1;
      while (!(column.Dots >> lowest & 1)) --lowest;
      Seen.RaisedWidth = std::max(Seen.RaisedWidth, Index);
      Seen.RaisedHeight = std::max(Seen.RaisedHeight, Line * kDotRowsPerLine + lowest + 1);
    }
    return column;
  }
  return std::nullopt;
}

GraphicShape TGraphicScanner::Shape() const {
  GraphicShape shape = Seen;
  shape.Lines = Line + (Index > 0 ? 1 : 0);
  return shape;
}

GraphicShape ReadGraphicShape(std::istream& in) {
  TGraphicScanner scanner;
  char buffer[4096];
  // A short last block makes read fail although its bytes count, so gcount decides whether there
  // is more to take.
  while (in.read(buffer, sizeof buffer) || in.gcount() > 0) {
    for (std::streamsize i = 0; i < in.gcount(); ++i) scanner.Take(static_cast<std::uint8_t>(buffer[i]));
  }
  return scanner.Shape();
}

GraphicShape ReadGraphicShape(TFileStream& in) {
  TGraphicScanner scanner;
  for (std::uint8_t byte = in.ReadByte(); in.Status == stOk; byte = in.ReadByte()) scanner.Take(byte);
  in.Seek(0);
  return scanner.Shape();
}

std::optional<GraphicShape> ReadGraphicShape(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  GraphicShape shape = ReadGraphicShape(in);
  // Meeting the end sets only eof and fail; bad means that reading itself failed.
  if (in.bad()) return std::nullopt;
  return shape;
}

PaperChoice PaperForShape(const GraphicShape& shape, const PaperSizeTable& sizes) {
  if (shape.Width == 0 || shape.Lines == 0) return {0, sizes[0]};
  // Stops before the custom row. A height of 112 needs 28 lines, so 76 columns and 28 lines give
  // size 0.
  for (std::uint8_t i = 0; i < kCustomSizeIndex; ++i) {
    if (sizes[i].Width == shape.Width && LinesFor(sizes[i].Height) == shape.Lines) return {i, sizes[i]};
  }
  const int width = std::clamp(shape.Width, kMinPaperSide, kMaxPaperWidth);
  const int height = std::clamp(shape.Lines * kDotRowsPerLine, kMinPaperSide, kMaxPaperHeight);
  return {kCustomSizeIndex, {static_cast<std::uint16_t>(width), static_cast<std::uint16_t>(height)}};
}

bool GraphicFits(const GraphicShape& shape, PaperSize paper) {
  return shape.RaisedWidth <= paper.Width && shape.RaisedHeight <= paper.Height;
}
