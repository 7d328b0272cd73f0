// What the proof tests share: graphics as dot grids, their .gra bytes, the
// built program run in a folder, pictures read back and their dots found.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "support/temp_folder.h"

// Dots of a graphic, [row][column], 1 raised.
struct DotGrid {
  int Width = 0, Height = 0;
  std::vector<std::vector<std::uint8_t>> Dots;
  DotGrid(int width, int height) : Width(width), Height(height), Dots(height, std::vector<std::uint8_t>(width, 0)) {}
  static DotGrid Random(int width, int height, unsigned seed, double share = 0.4);
  int Raised() const;
  bool operator==(const DotGrid& other) const { return Width == other.Width && Dots == other.Dots; }
};

// The file an embosser gets for the grid: opening, a line per four rows, closing.
std::vector<unsigned char> GraBytes(const DotGrid& grid);

struct ProgramRun {
  int ExitCode = -1;
  std::string Out, Err;
};
// Runs the built dudivizi-proof in folder with these words; inChild, when
// given, first changes the child (its rights, its limits) and may refuse.
ProgramRun RunProof(const TempFolder& folder, const std::vector<std::string>& words,
                    const std::function<bool()>& inChild = {});
// Runs a tool (pdftoppm, rsvg-convert...) in folder; its exit code.
int RunTool(const TempFolder& folder, const std::vector<std::string>& words);

// A picture as grey levels, 0 black to 255 white.
struct GreyPicture {
  int Width = 0, Height = 0;
  std::vector<std::uint8_t> Grey;
  std::uint8_t At(int x, int y) const { return Grey[static_cast<std::size_t>(y) * Width + x]; }
};
GreyPicture ReadPgm(const std::string& file);
GreyPicture ReadPng(const std::string& file);

// Each blob of pixels darker than mid-grey, joined through their sides: its
// centre (weighted by darkness) in millimetres from the picture's top-left
// corner, and its pixels.
struct Blob {
  double X, Y;
  int Pixels;
};
std::vector<Blob> DarkBlobs(const GreyPicture& picture, double dotsPerInch);

// The true places of a graphic's dots on the sheet.
struct SheetPlaces {
  double SheetWidth, SheetHeight;  // mm
  double Pitch;
  double FirstX, FirstY;  // centre of the first dot
};
// Every blob lies within tolerance of a raised dot of the grid, and every
// raised dot has exactly one blob; an empty text when so, else what is wrong.
std::string MatchDots(const std::vector<Blob>& blobs, const DotGrid& grid, const SheetPlaces& places,
                      double tolerance);
