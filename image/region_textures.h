// Regions filled with textures inside their outlines.
#pragma once

#include <vector>

#include "document/dot_matrix.h"
#include "image/dot_classes.h"

inline constexpr int kNoTexture = -1;

// The texture of each class: the regions darkest first take the textures
// densest first; the background and the classes past the last texture take
// none (they keep their outlines).
std::vector<int> TexturesOfClasses(int classCount, int background);

// Adds to the outlined matrix (OutlineClasses) each class's texture, on the
// paper's width x height dots: a dot of the texture is raised when its class
// has that texture and no raised dot of the outline lies within `gap` dots
// of it across, down or diagonally. A piece of texture the gap cuts to
// fewer than three dots is left out, so that a region too narrow for its
// texture keeps its outline only. Whether each class's texture shows
// anywhere.
std::vector<bool> FillRegionTextures(const TClassMatrix& classes, int width, int height, const std::vector<int>& textures,
                                     int gap, TDotMatrix& matrix);
