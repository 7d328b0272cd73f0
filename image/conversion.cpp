// Conversion of the picture into the dot matrix: pixel for dot (direct) or
// scaled to the fitted size, each dot judged by the dark area under it.
#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

#include "app/app.h"
#include "image/dark_area.h"
#include "image/pcx_colours.h"
#include "image/strip_bits.h"

namespace {

bool IsPicture(const TGraphicApp& app) { return app.Format == fmtPcx || app.Format == fmtBmp || app.Lines; }

// Whether lines of the picture's depth produce pixels at all.
bool GivesPixels(const TGraphicApp& app) {
  const int depth = app.PictureDepth();
  return depth == 1 || depth == 8 || (app.Format == fmtBmp && depth == 4);
}

void Stop(TGraphicApp& app, const TLineSource& lines) {
  const TPictureFailure failure = lines.Failure();
  app.ReportError(failure.Code, failure.Text);
}

// Reads the next scan line in file order into LineBuffer.
void NextLine(TGraphicApp& app) {
  if (app.Lines) {
    if (!app.Lines->NextRow(app.LineBuffer.data())) Stop(app, *app.Lines);
  } else if (app.Format == fmtPcx) {
    app.DecodePcxLine();
  } else {
    app.ReadBmpLine();
  }
  // A PCX's lines have no fixed length: where its data ends is seen here.
  if (app.Format == fmtPcx && app.RowsHeld < 0 && app.InStream.Status != stOk) app.RowsHeld = app.LinesRead;
  ++app.LinesRead;
  // An 8-bit PCX has one light byte, 255 (0 once inverted); a picture
  // without any is one the palette rule turns into a block.
  if (app.Format == fmtPcx && !app.Lines && !app.SawLightByte && app.PcxBitsPerPlane() == 8)
    app.SawLightByte = std::memchr(app.LineBuffer.data(), 0, app.SrcWidth) != nullptr;
}

void LineToStrip(TGraphicApp& app, int row) {
  if (app.Lines)
    app.BitLineToStrip(static_cast<std::uint16_t>(row));
  else if (app.Format == fmtPcx)
    app.PcxLineToStrip(static_cast<std::uint16_t>(row));
  else
    app.BmpLineToStrip(static_cast<std::uint16_t>(row));
}

// Back to the first scan line, ready for the next conversion.
void Rewind(TGraphicApp& app) {
  // A library's picture is read to its end, so that damage anywhere in it
  // stops the run.
  if (IsLibraryFormat(app.Format))
    while (app.LinesRead < app.SrcHeight) NextLine(app);
  if (app.Format == fmtPcx && !app.Lines && !app.SawLightByte && app.PcxBitsPerPlane() == 8 && app.LinesRead > 0)
    app.NotePaletteRule();
  app.LinesRead = 0;
  if (app.Lines) {
    if (app.Lines->RowsHeld() >= 0) app.RowsHeld = app.Lines->RowsHeld();
    if (!app.Lines->Rewind()) Stop(app, *app.Lines);
  } else if (app.Format == fmtPcx) {
    app.InStream.Seek(kPcxFirstLine);
    app.RunCarry = 0;
  } else {
    app.InStream.Seek(app.BmpDataOffset());
  }
  app.NoteTruncation();
}

}  // namespace

void TGraphicApp::ConvertPicture() {
  if (Resize)
    ConvertResized();
  else
    ConvertDirect();
  if (Format != fmtBmp || TopDown) return;
  // BMP rows arrive bottom-up: turn the rows this conversion was responsible
  // for upside down.
  const int rows = Resize ? Fit.Height : std::min<int>(SrcHeight, PaperHeight());
  const std::size_t width = PaperWidth();
  for (int i = 0; i < rows / 2; ++i) {
    auto& upper = Matrix[i];
    auto& lower = Matrix[rows - 1 - i];
    std::memcpy(LineBuffer.data(), upper.data(), width);
    std::memcpy(upper.data(), lower.data(), width);
    std::memcpy(lower.data(), LineBuffer.data(), width);
  }
}

void TGraphicApp::ConvertDirect() {
  if (!IsPicture(*this)) return;
  const int paperHeight = PaperHeight();
  const int rows = std::min<int>(SrcHeight, paperHeight);
  const int columns = std::min<int>(SrcWidth, PaperWidth());
  // The lowest rows of a BMP taller than the paper come first and are cut
  // off: the stream moves past them unread. Reading them would give the
  // same: a file that ends among them gives zero bytes from there on either
  // way.
  if (Format == fmtBmp && !TopDown && SrcHeight > paperHeight) {
    if (Lines) {
      for (int y = paperHeight; y < SrcHeight; ++y) NextLine(*this);
    } else {
      InStream.Seek(BmpDataOffset() + static_cast<std::int64_t>(SrcHeight - paperHeight) * ScanLineBytes);
    }
  }
  const bool bytePixels = PictureDepth() == 8;
  const bool pixels = GivesPixels(*this);
  for (int y = 0; y < rows; ++y) {
    NextLine(*this);
    if (!pixels) continue;
    auto& dots = Matrix[y];
    if (bytePixels) {
      for (int x = 0; x < columns; ++x) dots[x] = LineBuffer[x] != 0 ? 1 : 0;
    } else {
      LineToStrip(*this, 0);
      for (int x = 0; x < columns; ++x) dots[x] = GetStripPixel(0, static_cast<std::uint16_t>(x));
    }
  }
  Rewind(*this);
}

void TGraphicApp::ConvertResized() {
  if (!IsPicture(*this)) return;
  const int width = Fit.Width, height = Fit.Height;
  const double scale = Fit.Scale;
  std::vector<double> pos(static_cast<std::size_t>(std::max(width, height)) + 1);
  for (std::size_t i = 0; i < pos.size(); ++i) pos[i] = static_cast<double>(i) * scale;
  // Darkness 0: any dark area at all raises the dot.
  const double threshold = Darkness == 0 ? 0.0 : (scale * scale) / (10.0 / Darkness);
  const int lastColumn = SrcWidth - 1;  // every column past it is light
  DarkAreas areas(pos, width, lastColumn);

  int firstFill = 0;
  // The last dot row is never computed: it stays 0.
  for (int y = 0; y + 1 < height; ++y) {
    // The source rows of this dot row, rowFirst to rowLast, and the shares
    // of the first and the last that the dot covers (0: none of the last).
    std::int16_t rowFirst, rowLast;
    double edgeTop, edgeBottom;
    SplitPosition(pos[y], rowFirst, edgeTop);
    if (edgeTop != 0) edgeTop = 1 - edgeTop;
    SplitPosition(pos[y + 1], rowLast, edgeBottom);
    const int fullRowFirst = rowFirst + (edgeTop != 0 ? 1 : 0);
    const int fullRowLast = rowLast - 1;
    const int readLast = rowLast - (edgeBottom == 0 ? 1 : 0);
    for (int j = firstFill; j <= readLast - rowFirst; ++j) {
      NextLine(*this);
      LineToStrip(*this, j);
    }
    // Strip row r holds source row rowFirst + r of this dot row.
    auto row = [this, rowFirst](int sourceRow) -> const std::uint8_t* {
      return Strip + (sourceRow - rowFirst) * kStripRowBytes;
    };
    auto p = [&](int sourceRow, int column) -> int {
      return column <= lastColumn ? stripbits::Pixel(row(sourceRow), column) : 0;
    };

    // A weight of 0 (a dot starting or ending on a pixel boundary) makes the
    // edge row's terms 0: such a row is not looked at.
    areas.Prepare(row(fullRowFirst), std::max(fullRowLast - fullRowFirst + 1, 0),
                  edgeTop != 0 ? row(rowFirst) : nullptr, edgeTop, edgeBottom != 0 ? row(rowLast) : nullptr,
                  edgeBottom, Strip + kStripBytes);

    for (int x = 0; x < width; ++x) {
      const DarkAreas::Dot& dot = areas.Column(x);
      const int colFirst = dot.First, colLast = dot.Last;
      const double edgeLeft = dot.EdgeLeft, edgeRight = dot.EdgeRight;
      // The corners, or for a dot no larger than a pixel the part of the
      // one, two or four pixels it lies in, added to the rest of the sum.
      auto withCorners = [&](double sum) {
        const bool oneColumn = colFirst == colLast, oneRow = rowFirst == rowLast;
        if (scale > 1 || (!oneColumn && !oneRow))
          return ((p(rowFirst, colFirst) * edgeLeft + p(rowFirst, colLast) * edgeRight) * edgeTop + sum) +
                 (p(rowLast, colFirst) * edgeLeft + p(rowLast, colLast) * edgeRight) * edgeBottom;
        if (oneColumn && oneRow) return p(rowLast, colFirst) * (scale * scale) + sum;  // inside one pixel
        if (oneColumn) return (p(rowFirst, colFirst) * edgeTop + p(rowLast, colLast) * edgeBottom) * scale + sum;
        return (p(rowFirst, colFirst) * edgeLeft + p(rowLast, colLast) * edgeRight) * scale + sum;
      };
      double darkSum = withCorners(areas.Estimate(x));
      // Near the threshold the sum as the plain algorithm adds it.
      if (std::fabs(darkSum - threshold) <= DarkAreas::kTolerance) darkSum = withCorners(areas.Exact(x));
      Matrix[y][x] = darkSum > threshold ? 1 : 0;
    }

    // A source row shared with the next dot row is kept, not read again.
    if (edgeBottom != 0) {
      LineToStrip(*this, 0);
      firstFill = 1;
    } else {
      firstFill = 0;
    }
  }
  Rewind(*this);
}
