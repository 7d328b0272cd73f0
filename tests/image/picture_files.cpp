/*
 * Builds picture files in memory from rows of characters and runs them through the program's own
 * opening and conversion code. Art becomes packed BMP or PCX bytes, which are written to a folder
 * and opened with OpenPicture; PreparedPicture goes on to fit and convert the picture, while
 * PictureReader hands out its rows one at a time. MatrixArt turns the resulting dots back into
 * characters, to be compared with written art or with the dots ExactAreaDots works out on its own.
 * A failed opening is stored, not thrown, so callers must check for it before converting or
 * reading rows, which use the picture unconditionally.
 */
#include "picture_files.h"

#include <algorithm>

#include <gtest/gtest.h>

namespace {

// Low byte first. Bits above the lowest 16 are dropped, so a negative size cast to unsigned keeps
// its two's complement form.
void Put16(Bytes& out, std::uint32_t v) {
  out.push_back(static_cast<std::uint8_t>(v));
  out.push_back(static_cast<std::uint8_t>(v >> 8));
}

void Put32(Bytes& out, std::uint32_t v) {
  Put16(out, v & 0xFFFF);
  Put16(out, v >> 16);
}

// Other characters are read as one hex digit, so 'a' is palette index 10; std::stoi throws on
// anything else.
int ArtIndex(char c) {
  if (c == '.') return 0;
  if (c == '#') return 1;
  return std::stoi(std::string(1, c), nullptr, 16);
}

}  // namespace

// Lays out the 14-byte file header, the info header, the palette and the pixels. Nothing is
// checked for consistency, so tests can also build damaged files. A header size of 12 selects the
// old form with 16-bit sides and no compression field.
Bytes Bmp(const BmpParts& parts) {
  Bytes info;
  if (parts.headerSize == 12) {
    Put16(info, static_cast<std::uint32_t>(parts.width));
    Put16(info, static_cast<std::uint32_t>(parts.height));
    Put16(info, 1);
    Put16(info, parts.bits);
  } else {
    Put32(info, static_cast<std::uint32_t>(parts.width));
    Put32(info, static_cast<std::uint32_t>(parts.height));
    Put16(info, 1);
    Put16(info, parts.bits);
    Put32(info, parts.compression);
    // The header size counts its own 4-byte field, which is written separately below. For a size
    // of 40, the 16 bytes so far are filled up with zeros to 36.
    info.resize(parts.headerSize - 4, 0);
  }
  const std::uint32_t paletteOffset = 14 + parts.headerSize;
  // A negative offset asks for the natural place straight after the palette: 14 + 40 + 8 = 62 for
  // two colours.
  const auto dataOffset = static_cast<std::uint32_t>(
      parts.dataOffset >= 0 ? parts.dataOffset : paletteOffset + parts.palette.size());
  Bytes out(parts.mark.begin(), parts.mark.end());
  Put32(out, static_cast<std::uint32_t>(dataOffset + parts.pixels.size()));
  Put32(out, 0);
  Put32(out, dataOffset);
  Put32(out, parts.headerSize);
  out.insert(out.end(), info.begin(), info.end());
  out.insert(out.end(), parts.palette.begin(), parts.palette.end());
  // The pixels start exactly at dataOffset: a larger offset leaves a gap of zeros, a smaller one
  // cuts off the end of the palette or header.
  if (out.size() < dataOffset) out.resize(dataOffset, 0);
  out.resize(dataOffset);
  out.insert(out.end(), parts.pixels.begin(), parts.pixels.end());
  return out;
}

// Stores the last row first and pads each to a multiple of 4 bytes: 37 pixels of 1 bit take (37 +
// 31) / 32 * 4 = 8 bytes. The width is that of the first row, so no other may be shorter. Pixels
// must not cross a byte border, which holds for 1, 4 and 8 bits.
Bytes BmpRows(const Art& art, int bits, int darkIndex) {
  Bytes out;
  const int width = static_cast<int>(art.empty() ? 0 : art[0].size());
  const int rowBytes = (bits * width + 31) / 32 * 4;
  for (auto row = art.rbegin(); row != art.rend(); ++row) {
    Bytes stored(rowBytes, 0);
    for (int x = 0; x < width; ++x) {
      int index = ArtIndex((*row)[x]);
      // With 1 bit every character that stands for a non-zero index is dark, and darkIndex says
      // which bit value means dark. With more bits the character is the palette index itself.
      if (bits == 1) index = index != 0 ? darkIndex : 1 - darkIndex;
      const int bit = x * bits;
      // The leftmost pixel takes the highest bits: with 4 bits, x = 0 is shifted by 4 and x = 1 by
      // 0.
      stored[bit / 8] |= static_cast<std::uint8_t>(index << (8 - bits - bit % 8));
    }
    out.insert(out.end(), stored.begin(), stored.end());
  }
  return out;
}

// Takes colours as 0xRRGGBB and stores blue, green, red and a zero, the four-byte entries of a BMP
// palette.
Bytes Palette(const std::vector<std::uint32_t>& colours) {
  Bytes out;
  for (std::uint32_t rgb : colours) {
    out.push_back(static_cast<std::uint8_t>(rgb));
    out.push_back(static_cast<std::uint8_t>(rgb >> 8));
    out.push_back(static_cast<std::uint8_t>(rgb >> 16));
    out.push_back(0);
  }
  return out;
}

// Swapping the palette swaps the stored bits too, so the picture looks the same either way. The
// art needs at least one row.
Bytes Bmp1(const Art& art, bool blackFirst) {
  BmpParts parts;
  parts.width = static_cast<std::int32_t>(art[0].size());
  parts.height = static_cast<std::int32_t>(art.size());
  parts.palette = blackFirst ? Palette({0x000000, 0xFFFFFF}) : Palette({0xFFFFFF, 0x000000});
  parts.pixels = BmpRows(art, 1, blackFirst ? 0 : 1);
  return Bmp(parts);
}

// Header fields not set here stay 0. The maxima are inclusive, so a width of 24 from xmin 0 has
// xmax 23. The data must already be run-length coded and is appended unchecked.
Bytes Pcx(const PcxParts& parts) {
  Bytes out(128, 0);
  out[0] = parts.mark;
  out[1] = 5;
  out[2] = 1;
  out[3] = parts.bits;
  auto put16 = [&out](int at, std::uint16_t v) {
    out[at] = static_cast<std::uint8_t>(v);
    out[at + 1] = static_cast<std::uint8_t>(v >> 8);
  };
  put16(4, static_cast<std::uint16_t>(parts.xmin));
  put16(6, static_cast<std::uint16_t>(parts.ymin));
  put16(8, static_cast<std::uint16_t>(parts.xmax));
  put16(10, static_cast<std::uint16_t>(parts.ymax));
  out[65] = parts.planes;
  put16(66, parts.bytesPerLine);
  out.insert(out.end(), parts.data.begin(), parts.data.end());
  return out;
}

// A count byte has its top two bits set and leaves six for the length, so a run stops at 63: 70
// bytes of 0xFF become FF FF C7 FF.
Bytes PcxCode(const Bytes& line) {
  Bytes out;
  for (std::size_t i = 0; i < line.size();) {
    std::size_t run = 1;
    while (i + run < line.size() && run < 63 && line[i + run] == line[i]) ++run;
    // A lone byte with both top bits set would be read as a count, so it is coded as a run of 1:
    // 0xC7 becomes C1 C7.
    if (run > 1 || (line[i] & 0xC0) == 0xC0) {
      out.push_back(static_cast<std::uint8_t>(0xC0 | run));
      out.push_back(line[i]);
    } else {
      out.push_back(line[i]);
    }
    i += run;
  }
  return out;
}

// Lines have an even number of bytes: 37 pixels take (37 + 15) / 16 * 2 = 6. Each row is coded by
// itself, so no run crosses a line end.
Bytes Pcx1(const Art& art) {
  const int width = static_cast<int>(art[0].size());
  const int lineBytes = (width + 15) / 16 * 2;
  PcxParts parts;
  parts.xmax = static_cast<std::int16_t>(width - 1);
  parts.ymax = static_cast<std::int16_t>(art.size() - 1);
  parts.bytesPerLine = static_cast<std::uint16_t>(lineBytes);
  for (const std::string& row : art) {
    // A 1 bit is light. Starting from all ones and clearing the dark pixels keeps the padding
    // light.
    Bytes line(lineBytes, 0xFF);
    for (int x = 0; x < width; ++x)
      if (row[x] != '.') line[x / 8] &= static_cast<std::uint8_t>(~(0x80 >> (x % 8)));
    const Bytes coded = PcxCode(line);
    parts.data.insert(parts.data.end(), coded.begin(), coded.end());
  }
  return Pcx(parts);
}

// The app keeps a pointer to the console, which must therefore outlive it.
std::unique_ptr<TGraphicApp> PictureApp(RecordingConsole& console, const std::string& file,
                                        std::uint8_t format) {
  auto app = std::make_unique<TGraphicApp>();
  app->Con = &console;
  app->Settings.Darkness = 3;
  app->Settings.Resize = true;
  app->Settings.Paper.Asked.Width = app->PaperWidth();
  app->Settings.Paper.Asked.Height = app->PaperHeight();
  app->Format = format;
  app->InputName = file;
  app->OutputName = file + ".gra";
  app->InStream.Init(file, StreamMode::ReadExisting, 4096);
  return app;
}

// The two texts are joined without a separator, so an extra sentence must bring its own trailing
// space.
std::string ErrorText(const std::string& extraAndMessage) {
  return "Error!\r\r\n   " + extraAndMessage + "\n";
}

// Shows only the top left rows x columns; dots set outside them go unnoticed.
Art MatrixArt(const TDotMatrix& matrix, int rows, int columns) {
  Art art;
  for (int y = 0; y < rows; ++y) {
    std::string row;
    for (int x = 0; x < columns; ++x) row += matrix[y][x] ? '#' : '.';
    art.push_back(row);
  }
  return art;
}

PreparedPicture::PreparedPicture(const std::string& file, std::uint8_t format, PaperSize paper, bool resize,
                                 int darkness, int lightness) {
  Open(file, format, paper, resize, darkness, lightness);
}

PreparedPicture::PreparedPicture(const Bytes& file, std::uint8_t format, PaperSize paper, bool resize, int darkness,
                                 int lightness) {
  Open(folder.Write(format == fmtPcx ? "picture.pcx" : "picture.bmp", file), format, paper, resize, darkness,
       lightness);
}

// The fit is set only when the picture opened; otherwise failure tells why. The notes callback
// holds this object's address, so the object must stay in place as long as it can be called.
void PreparedPicture::Open(const std::string& file, std::uint8_t format, PaperSize paper, bool resize, int darkness,
                           int lightness) {
  path = file;
  settings = {darkness, lightness, resize, paper};
  in.Init(path, StreamMode::ReadExisting, 4096);
  TPictureOpening opening;
  opening.Path = path;
  opening.Format = format;
  opening.Lightness = lightness;
  opening.Paper = paper;
  opening.ModuleFolder = PICTURE_MODULE_FOLDER;
  opening.Notes = [this](const std::string& text) { notes += text + "\n"; };
  TOpenedPicture opened = OpenPicture(in, opening);
  picture = std::move(opened.Picture);
  failure = opened.Failure;
  if (picture) fit = FitToPaper(paper, picture->Width(), picture->Height());
}

// Does not clear the matrix first, so dots the conversion leaves unwritten keep their old values.
// Convert clears it.
void PreparedPicture::ConvertOver() {
  const TPictureFailure stopped = ConvertToMatrix(*picture, settings, fit, strip, matrix);
  EXPECT_EQ(stopped.Code, 0) << stopped.Text;
}

// Returns the whole paper, not just the fitted part, so stray dots beside the picture show up in a
// comparison.
Art PreparedPicture::Convert() {
  matrix = {};
  ConvertOver();
  return MatrixArt(matrix, settings.Paper.Height, settings.Paper.Width);
}

// Brute force over every pixel for each dot: adds up the dark area under the dot and compares it
// with darkness tenths of the dot's area.
Art ExactAreaDots(const Art& art, bool bottomUp, const Resized& fitted) {
  const double scale = fitted.scale;
  // Length shared by a pixel and a dot along one axis. Without the floor at 0, two negative
  // lengths would multiply to a positive area.
  auto overlap = [scale](int pixel, int dot) {
    return std::max(0.0, std::min(pixel + 1.0, (dot + 1) * scale) - std::max<double>(pixel, dot * scale));
  };
  // The dot grid starts at the first stored row, so for a bottom-up picture a partly covered last
  // dot row ends up at the top.
  const Art source = bottomUp ? Art(art.rbegin(), art.rend()) : art;
  Art out(fitted.rows, std::string(fitted.columns, '.'));
  for (int y = 0; y < fitted.height; ++y)
    for (int x = 0; x < fitted.width; ++x) {
      double area = 0;
      for (int r = 0; r < static_cast<int>(source.size()); ++r)
        for (int c = 0; c < static_cast<int>(source[r].size()); ++c)
          if (source[r][c] != '.') area += overlap(r, y) * overlap(c, x);
      // At scale 2.5 and darkness 3 the threshold is 6.25 * 0.3 = 1.875, so one whole dark pixel
      // is too little and two are enough. An area exactly on the threshold stays light.
      if (area > (scale * scale) / (10.0 / fitted.darkness)) out[y][x] = '#';
    }
  // Only the fitted rows are turned back, so the blank rows below the picture stay at the bottom.
  if (bottomUp) std::reverse(out.begin(), out.begin() + fitted.height);
  return out;
}

// Opens the picture without fitting or converting it. The file name has no extension, so the
// format passed is what describes the file.
PictureReader::PictureReader(const Bytes& file, std::uint8_t format, int lightness) {
  path = folder.Write("picture", file);
  in.Init(path, StreamMode::ReadExisting, 4096);
  TPictureOpening opening;
  opening.Path = path;
  opening.Format = format;
  opening.Lightness = lightness;
  opening.Paper = {76, 112};
  opening.Notes = [this](const std::string& text) { notes += text + "\n"; };
  TOpenedPicture opened = OpenPicture(in, opening);
  picture = std::move(opened.Picture);
  failure = opened.Failure;
}

// Each call moves on to the next row, eight pixels to a byte and rounded up. Asking for more rows
// than there are fails the test.
Bytes PictureReader::Row() {
  Bytes row(static_cast<std::size_t>(picture->Width() + 7) / 8);
  EXPECT_TRUE(picture->NextRow(row.data()));
  return row;
}
