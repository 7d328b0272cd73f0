#include "document/textures.h"

bool TextureRaised(int texture, int column, int row) {
  if (texture < 0 || texture >= kTextureCount || column < 0 || row < 0) return false;
  const int period = kTextures[texture].Period;
  const int c = column % period, r = row % period;
  switch (texture) {
    case 0:
    case 4:
      return c < 2 && r < 2;
    case 1:
      return r == 0;
    case 2:
      return c == 0;
    default:
      // (column + row) mod 6 = 0 in a way that stays exact for any column
      // and row: the remainders add to at most 10.
      return (c + r) % period == 0;
  }
}
