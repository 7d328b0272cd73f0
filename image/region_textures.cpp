/*
 * Numbers the textures by class, then draws each class's texture beside outlines already raised in
 * the matrix, passing it through a scratch matrix where pieces that are too small are dropped.
 */
#include "image/region_textures.h"

#include "document/dot_groups.h"
#include "document/tactile_check.h"
#include "document/textures.h"

std::vector<int> TexturesOfClasses(int classCount, int background) {
  // The background uses up no texture: with three classes, background 1 and at least two textures,
  // the result is 0, kNoTexture, 1.
  std::vector<int> textures(static_cast<std::size_t>(classCount), kNoTexture);
  int next = 0;
  for (int c = 0; c < classCount && next < kTextureCount; ++c)
    if (c != background) textures[c] = next++;
  return textures;
}

std::vector<bool> FillRegionTextures(const TClassMatrix& classes, int width, int height, const std::vector<int>& textures,
                                     int gap, TDotMatrix& matrix) {
  std::vector<bool> shown(textures.size());
  // The texture's dots apart from the outline, then without its cut pieces.
  TDotMatrix texture{};
  auto outlineNear = [&](int column, int row) {
    for (int r = row - gap; r <= row + gap; ++r)
      for (int c = column - gap; c <= column + gap; ++c)
        if (c >= 0 && r >= 0 && c < width && r < height && matrix[r][c]) return true;
    return false;
  };
  // Texture dots go to the scratch matrix, since outlineNear reads `matrix` and would take texture
  // dots written there for outline.
  for (int row = 0; row < height; ++row)
    for (int column = 0; column < width; ++column) {
      const int c = classes[row][column];
      if (c == kNoClass || c >= static_cast<int>(textures.size()) || textures[c] == kNoTexture) continue;
      if (TextureRaised(textures[c], column, row) && !outlineNear(column, row)) texture[row][column] = 1;
    }
  const TDotGroups pieces = FindGroups(texture, width, height, 1);
  for (int row = 0; row < height; ++row)
    for (int column = 0; column < width; ++column) {
      const int id = pieces.At(column, row);
      if (id < 0 || pieces.Groups[id].Dots < kSmallestFeature) continue;
      matrix[row][column] = 1;
      // The index is in range: texture dots were set only where the class has an entry in
      // `textures`.
      shown[classes[row][column]] = true;
    }
  return shown;
}
