// Which class covers most of each dot's area: the tactile modes' take on
// the conversion. The dots lie on the picture as the conversion lays them
// (dot x spans pixels x * scale to (x + 1) * scale, and so do the rows), and
// every pixel adds its covered area to its key in each dot it lies in.
//
// The picture is read once, a row at a time. Each dot keeps the areas of up
// to kSlots keys; a further key adds its area to the nearest of them in
// colour, the class it would most likely join anyway (a dot of more than
// eight colours is a photograph's, where a pixel more or less to one class
// cannot matter). The memory is the paper's, not the picture's: the dots'
// slots, a table of the picture's columns and rows, and the key histogram.
#pragma once

#include <cstdint>
#include <vector>

#include "document/dot_matrix.h"
#include "image/colour_classes.h"

// A class per dot, [row][column] as the dot matrix.
using TClassMatrix = TDotMatrix;
inline constexpr std::uint8_t kNoClass = 255;  // a dot over no pixel

class TDotClassAreas {
 public:
  static constexpr int kSlots = 8;

  // Dots `columns` x `rows` of `scale` pixels a side from the picture's top
  // left corner, over a picture of the given size; keys below keyCount
  // (kColourKeys or kLightnessKeys).
  TDotClassAreas(int columns, int rows, double scale, std::int64_t pictureWidth, std::int64_t pictureHeight,
                 int keyCount);

  // The picture's next row: a key per pixel. Rows past the picture's height
  // are not counted.
  void AddRow(const std::uint16_t* keys);
  // The next row as dark bits (a line source's row): kDarkKey for a 1 bit.
  void AddDarkBits(const std::uint8_t* bits);

  // Pixels of each key: of the whole picture, and of its border (its first
  // and last row and column).
  const std::vector<std::uint64_t>& KeyPixels() const { return keyPixels_; }
  const std::vector<std::uint64_t>& BorderPixels() const { return borderPixels_; }

  // Each dot's class: the one whose keys cover most of it, the first in
  // the classes' order on a tie; kNoClass for the dots over no pixel and
  // those outside columns x rows.
  TClassMatrix Classify(const TColourClasses& classes) const;

 private:
  struct Share {
    std::int32_t Dot;  // column or row of dots
    double Weight;     // the part of the pixel's side in it
  };
  // For each picture row: its shares of dot rows, from First[i] to
  // First[i + 1] in Shares.
  struct Spans {
    std::vector<std::int32_t> First;
    std::vector<Share> Shares;
  };
  static Spans SpansOf(int dots, double scale, std::int64_t pixels);
  // A dot column's pixel columns, First to Last, the first and the last
  // covered by the weights given, those between wholly.
  struct Reach {
    std::int64_t First = 0, Last = -1;
    double FirstWeight = 0, LastWeight = 0, Total = 0;
  };
  static std::vector<Reach> ReachesOf(int dots, double scale, std::int64_t pixels);
  // The pixels of one row to the border's counts and the histogram.
  void CountRow(std::int64_t row, const std::uint16_t* keys);
  void Add(std::size_t dot, std::uint16_t key, double area);

  int columns_, rows_;
  std::int64_t width_, height_;
  std::int64_t row_ = 0;  // the next row's number
  Spans down_;                  // of the picture's rows
  std::vector<Reach> reaches_;  // of the dot columns
  std::vector<std::uint16_t> keys_;  // kSlots a dot
  std::vector<double> areas_;
  std::vector<std::uint8_t> used_;
  std::vector<std::uint64_t> keyPixels_, borderPixels_;
};
