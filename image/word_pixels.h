// Which pixels of a picture are the printed words that the text finder
// read, so that they can count as light while the rest of the drawing is
// converted as it is.
#pragma once

#include <memory>
#include <vector>

#include "image/bit_picture.h"
#include "image/picture.h"
#include "image/text_finder.h"

// Marks in `mask` (of the picture's size) the pixels of the word in `box`:
// the dark pixels inside the box, but those of the lines and shapes that
// run through it. A dark pixel lies on such a line when a straight dark
// path runs through it and out of the box on both sides: leftwards and
// rightwards, each step a column on and at most a row aside, the two halves
// turning aside in opposite senses as the halves of a straight line do (so
// it follows any line from level to diagonal), or upwards and downwards in
// the same way. The letters lie within the box the finder drew round them,
// so no such path leaves the box from a letter; where a line runs through
// a letter, the letter's pixels on the line stay with the line (and, where
// a stroke of the letter runs along the line, those a step beside it).
void MarkWordPixels(const TBitPicture& picture, const TPixelBox& box, TBitPicture& mask);

// The pixels of all the words of `lines` (those that count as text).
TBitPicture TextPixels(const TBitPicture& picture, const std::vector<TTextLine>& lines);

// The picture with the pixels of `mask` (top row first, of the picture's
// size) light in every row it gives, whichever order its rows come in; the
// picture keeps the mask for every conversion that reads it.
std::unique_ptr<TPicture> WithoutText(std::unique_ptr<TPicture> picture, TBitPicture mask);
