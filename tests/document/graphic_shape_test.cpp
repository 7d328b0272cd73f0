// The shape of a braille graphic file and the paper it was written on.
#include <gtest/gtest.h>

#include <sstream>

#include "document/graphic_file.h"
#include "document/graphic_shape.h"
#include "support/temp_folder.h"

namespace {

GraphicShape ShapeOf(const std::string& bytes) {
  std::istringstream in(bytes);
  return ReadGraphicShape(in);
}

const std::string kOpening("\x1B\x35\x00\x1B\x07", 5), kClosing("\x1B\x06\x1A");

// Every predefined size written by the program, with a dot in its far corner,
// reads back as that size.
TEST(GraphicShape, FileOfEveryPredefinedSizeGivesThatSize) {
  TempFolder folder;
  for (std::uint8_t i = 0; i < kCustomSizeIndex; ++i) {
    const PaperSize paper = DefaultPaperSizes[i];
    TDotMatrix matrix{};
    matrix[paper.Height - 1][paper.Width - 1] = 1;
    const std::string file = folder / "out.gra";
    ASSERT_TRUE(WriteGraphic(file, StreamMode::Create, matrix, paper).Ok());

    const auto shape = ReadGraphicShape(file);
    ASSERT_TRUE(shape) << int{i};
    EXPECT_EQ(shape->Width, paper.Width);
    EXPECT_EQ(shape->Lines, paper.Height / 4);
    EXPECT_EQ(shape->RaisedWidth, paper.Width);
    EXPECT_EQ(shape->RaisedHeight, paper.Height);
    const PaperChoice choice = PaperForShape(*shape);
    EXPECT_EQ(choice.SizeIndex, i);
    EXPECT_EQ(choice.Size.Width, paper.Width);
    EXPECT_EQ(choice.Size.Height, paper.Height);
  }
}

TEST(GraphicShape, OtherShapesGiveACustomSizeWithinThePaperLimits) {
  struct Case {
    int width, lines;
    std::uint8_t index;
    int paperWidth, paperHeight;
  } cases[] = {
      {60, 20, 9, 60, 80},     // a custom size written with -w60h80
      {76, 27, 9, 76, 108},    // one line short of A4 at 2.5 mm
      {101, 40, 6, 101, 160},  // A3 at 2.5 mm, not A4 horizontal of the same width
      {101, 20, 3, 101, 80},
      {30, 2, 9, 30, 8},       // height 6 or 7 also takes two lines: read as 8
      {1, 1, 9, 2, 4},         // the paper's smallest side
      {200, 68, 9, 175, 270},  // the matrix's largest paper
      {0, 0, 0, 76, 112},      // nothing in the file: the first size
      {5, 0, 0, 76, 112},
  };
  for (const Case& c : cases) {
    GraphicShape shape;
    shape.Width = c.width;
    shape.Lines = c.lines;
    const PaperChoice choice = PaperForShape(shape);
    EXPECT_EQ(choice.SizeIndex, c.index) << c.width << " x " << c.lines;
    EXPECT_EQ(choice.Size.Width, c.paperWidth) << c.width << " x " << c.lines;
    EXPECT_EQ(choice.Size.Height, c.paperHeight) << c.width << " x " << c.lines;
  }
}

// The shape counts exactly what the program reads as columns and lines.
TEST(GraphicShape, CountsColumnsAndLinesAsTheReaderDoes) {
  struct Case {
    std::string bytes;
    int width, lines, raisedWidth, raisedHeight;
  } cases[] = {
      {kOpening + kClosing, 0, 0, 0, 0},
      {kOpening + "A \r\n   \r\n" + kClosing, 3, 2, 1, 1},
      // "@" and lower-case letters are no columns; 1B takes the next byte along.
      {"A@a\x1B" "AB\r\n", 2, 1, 2, 2},
      // 0D takes any byte along as its line feed; a lone 0A ends no line.
      {"\rAH\n \r\n", 2, 2, 1, 8},
      {"  O\r\n\nD", 3, 2, 3, 7},
      // A last line without its line end still counts.
      {"\r\n  I", 3, 2, 3, 8},
      {"\r\n\r\n\r", 0, 3, 0, 0},
  };
  for (const Case& c : cases) {
    const GraphicShape shape = ShapeOf(c.bytes);
    EXPECT_EQ(shape.Width, c.width) << c.bytes;
    EXPECT_EQ(shape.Lines, c.lines) << c.bytes;
    EXPECT_EQ(shape.RaisedWidth, c.raisedWidth) << c.bytes;
    EXPECT_EQ(shape.RaisedHeight, c.raisedHeight) << c.bytes;
  }
}

// The program finds the shape in its open input, then reads the dots from
// the same stream: the shape leaves it at the start, the end of the file no
// longer a failure.
TEST(GraphicShape, ReadFromAStreamLeavesItAtTheStart) {
  TempFolder folder;
  TFileStream in;
  in.Init(folder.Write("in.gra", kOpening + " O\r\n" + kClosing), StreamMode::ReadExisting, 4096);
  const GraphicShape shape = ReadGraphicShape(in);
  EXPECT_EQ(shape.Width, 2);
  EXPECT_EQ(shape.Lines, 1);
  EXPECT_EQ(in.Status, stOk);
  TDotMatrix matrix{};
  ReadGraphic(in, {2, 4}, matrix);
  EXPECT_EQ(matrix[3][1], 1);
}

// Written back over itself, a file may lose flat columns and lines beyond the
// paper, never a raised dot.
TEST(GraphicShape, FitsAPaperThatHoldsEveryRaisedDot) {
  GraphicShape shape;
  shape.Width = 80;
  shape.Lines = 30;
  shape.RaisedWidth = 60;
  shape.RaisedHeight = 101;
  const struct {
    PaperSize paper;
    bool fits;
  } cases[] = {{{60, 101}, true}, {{76, 112}, true}, {{59, 112}, false}, {{76, 100}, false}, {{2, 2}, false}};
  for (const auto& c : cases) {
    EXPECT_EQ(GraphicFits(shape, c.paper), c.fits) << c.paper.Width << " x " << c.paper.Height;
  }
  EXPECT_TRUE(GraphicFits(GraphicShape{}, {2, 2}));
}

TEST(GraphicShape, MissingFileHasNoShape) {
  TempFolder folder;
  EXPECT_FALSE(ReadGraphicShape(folder / "none.gra"));
  EXPECT_FALSE(ReadGraphicShape(folder.Path().string()));
}

}  // namespace
