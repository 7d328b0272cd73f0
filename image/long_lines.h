// The long straight lines of a drawing taken out of the copy that the text
// finder reads. Tesseract reads a word with a line through it as a blot or
// as two words; with the line gone it reads the word (the line itself stays
// in the picture that is converted).
#pragma once

#include "image/bit_picture.h"

// A dark run of a row or a column counts as a line when it is at least this
// long and this many times as long as it is thick where it is thinnest. The
// longest strokes of letters, the stems of "p" and "l", are 10 to 15 times
// as long as thick once a picture is made black and white (which thins
// them); the lines of a diagram that run through a word are far longer.
constexpr int kMinLineLength = 40;
constexpr int kLineAspect = 20;

// Clears in `copy` (of the picture's size) the pixels of the horizontal and
// vertical lines of `picture`.
void ClearLongLines(const TBitPicture& picture, TBitPicture& copy);
