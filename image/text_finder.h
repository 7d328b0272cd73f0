// Finding the printed words of a picture: the text-finding module,
// dudivizi-text.so beside the program, built on Tesseract and loaded only
// when a run asks for its text, so that no other run loads Tesseract and its
// language data.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

// A rectangle of picture pixels: columns Left to Right - 1, rows Top to
// Bottom - 1, counted from the top left.
struct TPixelBox {
  int Left = 0, Top = 0, Right = 0, Bottom = 0;
  bool operator==(const TPixelBox&) const = default;
};

struct TFoundWord {
  std::string Text;  // UTF-8
  TPixelBox Box;
  double Confidence = 0;  // Tesseract's, 0 to 100
};

// The words of one line of text, left to right as they are read.
struct TTextLine {
  std::vector<TFoundWord> Words;
};

// A grey picture, one byte a pixel from black (0) to white (255), rows top
// first, `Width` bytes each.
struct TGreyPicture {
  int Width = 0, Height = 0;
  const std::uint8_t* Pixels = nullptr;
};

class TTextFinder {
 public:
  virtual ~TTextFinder() = default;
  // The lines of text in reading order; boxes in the picture's pixels.
  virtual std::vector<TTextLine> FindText(const TGreyPicture& picture) = 0;
};

struct TTextFinderRequest {
  // Tesseract's language data, "eng", "deu", or several joined by "+".
  std::string Language;
};

// The module's entry: a finder with its language data loaded, or null with
// `failure` saying, in a sentence for the user, which data is missing.
using TOpenTextFinder = TTextFinder* (*)(const TTextFinderRequest& request, std::string& failure);
constexpr char kOpenTextFinderSymbol[] = "DudiviziOpenTextFinder";
constexpr char kTextFinderModuleFile[] = "dudivizi-text.so";
