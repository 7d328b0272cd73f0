/*
 * Builds the key's entries from the colour classes and words each as a line of text. Classes,
 * textures and `shown` are parallel lists by class index, whereas the finished key is ordered by
 * texture.
 */
#include "image/texture_key.h"

#include <algorithm>

#include "document/textures.h"
#include "image/colour_names.h"

std::vector<TKeyEntry> TextureKey(const TColourClasses& classes, const std::vector<int>& textures,
                                  const std::vector<bool>& shown) {
  std::vector<TKeyEntry> key;
  // The divisor of the shares below; adding it to the doubled dividend rounds to nearest. For 2 of
  // 3 pixels, (4000 + 3) / 6 gives 667, that is 66.7 %.
  const std::uint64_t pixels = classes.Pixels();
  for (std::size_t c = 0; c < classes.Classes.size() && c < textures.size(); ++c) {
    // A negative texture means the class has none, and a class beyond the end of `shown` counts as
    // not shown.
    if (textures[c] < 0 || c >= shown.size() || !shown[c]) continue;
    const TColourClass& k = classes.Classes[c];
    TKeyEntry entry;
    entry.Texture = textures[c];
    entry.Class = static_cast<int>(c);
    if (k.Lightness) {
      entry.Name = c == 0 ? "dark" : "light";
    } else {
      entry.Colour = HexOf(k.Colour);
      entry.Name = std::string(ColourName(k.Colour));
    }
    // Rounded to the nearest tenth.
    entry.ShareTenths = pixels == 0 ? 0 : static_cast<int>((k.Pixels * 2000 + pixels) / (2 * pixels));
    key.push_back(entry);
  }
  std::sort(key.begin(), key.end(), [](const TKeyEntry& p, const TKeyEntry& q) { return p.Texture < q.Texture; });
  return key;
}

// entry.Texture must be a valid index into kTextures, as it is not checked here. A share of 7
// tenths prints as "0.7".
std::string KeyLine(const TKeyEntry& entry) {
  std::string line = std::string(kTextures[entry.Texture].Name) + ": ";
  if (!entry.Colour.empty()) line += entry.Colour + " ";
  line += entry.Name + ", " + std::to_string(entry.ShareTenths / 10) + "." + std::to_string(entry.ShareTenths % 10) +
          " % of the picture";
  return line;
}
