// Outlines of the regions of a class matrix: the boundaries instead of the
// areas, each drawn once and one dot wide.
#pragma once

#include <cstdint>
#include <vector>

#include "document/dot_matrix.h"
#include "image/colour_classes.h"
#include "image/dot_classes.h"

// The class that covers most of the picture's border (from the border's
// pixels of each key): the paper the regions lie on. On a tie the lighter
// class.
int BackgroundClass(const TColourClasses& classes, const std::vector<std::uint64_t>& borderPixels);

// Raises, on the paper's width x height dots, every dot whose class has a
// side neighbour of another class that comes after it: the classes come
// darkest first and the background last, so the background is never
// raised and of two regions that meet the darker one draws the line. Dots
// of no class and the dots past the paper's edge count as background.
// Every other dot is lowered.
void OutlineClasses(const TClassMatrix& classes, int width, int height, int background, TDotMatrix& matrix);
