// Everyday names of colours, for the key of a textured graphic: a reader
// is told "red", not a colour number.
#pragma once

#include <string_view>

#include "image/colour_classes.h"

// The name of the nearest (in CIELAB) of a few well-known colours.
std::string_view ColourName(TRgbColour colour);
