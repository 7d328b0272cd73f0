// The benchmark's input pictures: a drawing with noise, written as PCX or BMP
// files. Every byte follows from the kind and the size alone, so that runs on
// different days and machines read the same files.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

enum class PictureKind {
  Bmp1,       // 1 bit per pixel, palette entry 0 black
  Bmp4,       // 16 colours, palette entry 0 white
  Bmp8,       // 256 colours, palette entry 0 white
  Pcx1,       // 1 bit per pixel, one plane
  Pcx8,       // 8 bits, one plane (grey, 255 white)
  Pcx8Rgb,    // 8 bits, three planes (red, green, blue)
};

struct PictureRecipe {
  const char* FileName;
  PictureKind Kind;
  int Width;
  int Height;
};

// The pictures bench/run and bench/reduced_run time whole conversions on.
const std::vector<PictureRecipe>& BenchPictures();

// The file's bytes.
std::vector<std::uint8_t> MakePicture(PictureKind kind, int width, int height);

// Writes the file; false when it could not be written.
bool WritePicture(const std::string& path, PictureKind kind, int width, int height);

// One scan line of PCX run-length code for the given decoded bytes (runs of
// at most 63, values of 0xC0 and above always coded as runs).
void EncodePcxRuns(const std::uint8_t* line, int count, std::vector<std::uint8_t>& out);
