// The shape of a braille graphic file, read from its bytes: a .gra does not
// record its paper size, so the size it was written with is found from the
// lines it holds. The program and the checking tool both read it here.
#pragma once

#include <cstdint>
#include <istream>
#include <optional>
#include <string>

#include "document/paper_sizes.h"
#include "platform/file_stream.h"

struct GraphicShape {
  int Width = 0;         // dot columns of the longest line
  int Lines = 0;         // text lines; each covers four dot rows
  int RaisedWidth = 0;   // dot columns up to the rightmost raised dot
  int RaisedHeight = 0;  // dot rows up to the lowest raised dot
};

// The bytes of a .gra one at a time, as the program reads them: 1B and 0D
// each take the byte after them along (the second byte of an opening or
// closing pair, the line feed); a space or "A" to "O" is one dot column; every
// other byte is ignored.
class TGraphicScanner {
 public:
  struct Column {
    int Line;
    int Index;
    std::uint8_t Dots;  // bit j: the dot in row 4 x Line + j is raised
  };
  // The column the byte makes, if it makes one.
  std::optional<Column> Take(std::uint8_t byte);
  // The shape of the bytes taken so far; a last line without its line end
  // counts when it holds a column.
  GraphicShape Shape() const;

 private:
  bool SkipNext = false;
  int Line = 0, Index = 0;
  GraphicShape Seen;
};

GraphicShape ReadGraphicShape(std::istream& in);
// The shape of the rest of the stream's file; the stream is left at the
// file's start (a read that met the end no longer counts as a failure).
GraphicShape ReadGraphicShape(TFileStream& in);
// Nothing when the file cannot be opened or read.
std::optional<GraphicShape> ReadGraphicShape(const std::string& path);

struct PaperChoice {
  std::uint8_t SizeIndex;  // 0 to 8 a predefined size, 9 the custom one
  PaperSize Size;
};

// The paper a file of this shape was written on: the first predefined size
// whose width is the shape's and whose height needs its number of lines;
// otherwise a custom size of the shape's width and four rows per line, kept
// within the paper limits. An empty shape gives the first size.
PaperChoice PaperForShape(const GraphicShape& shape, const PaperSizeTable& sizes = DefaultPaperSizes);

// Every raised dot of the shape lies on the paper: the file can be written
// back on it without losing one.
bool GraphicFits(const GraphicShape& shape, PaperSize paper);
