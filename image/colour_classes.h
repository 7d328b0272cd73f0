// The classes a picture's pixels are put in by the tactile modes: dark and
// light by the lightness rule, or up to eight colour classes found from the
// picture's own colours. Colours are compared in CIELAB, where distances
// follow what the eye sees, so that a red and a green of equal lightness
// stay apart.
//
// A pixel's colour is first reduced to its key, 5 bits a channel: the
// classes are found from how many pixels each key has (a histogram of a
// fixed size, whatever the picture's), and a pixel's class is its key's.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

inline constexpr int kColourKeys = 1 << 15;
// The lightness classes' keys: a dark pixel, a light one.
inline constexpr std::uint16_t kDarkKey = 0, kLightKey = 1;
inline constexpr int kLightnessKeys = 2;
inline constexpr int kMinColourClasses = 2, kMaxColourClasses = 8;

// Red, green and blue at 5 bits each, red highest. A pixel less than half
// opaque is the paper's white, as the lightness rule takes it for light.
inline std::uint16_t ColourKey(unsigned red, unsigned green, unsigned blue, unsigned alpha) {
  if (alpha < 128) red = green = blue = 255;
  auto five = [](unsigned v) { return (v * 31 + 127) / 255; };  // rounded
  return static_cast<std::uint16_t>(five(red) << 10 | five(green) << 5 | five(blue));
}

struct TRgbColour {
  std::uint8_t Red = 0, Green = 0, Blue = 0;
  bool operator==(const TRgbColour&) const = default;
};
// The colour a key stands for: 0 and 31 give 0 and 255 exactly.
TRgbColour KeyColour(std::uint16_t key);

struct TLab {
  double L = 0, A = 0, B = 0;
};
// CIELAB of an sRGB colour under daylight (D65).
TLab LabOf(TRgbColour colour);
// The CIE 1976 colour difference.
double LabDistance(const TLab& p, const TLab& q);

struct TColourClass {
  TRgbColour Colour;             // the mean colour of its pixels
  TLab Lab;                // of Colour
  std::uint64_t Pixels = 0;
  bool Lightness = false;  // a class of the lightness rule: Colour says nothing
};

// Classes darkest first (by L*): the order the outline rule and the
// textures follow.
struct TColourClasses {
  std::vector<TColourClass> Classes;
  std::vector<std::uint8_t> ClassOfKey;  // one entry per key

  std::uint64_t Pixels() const;
};

// Dark and light, from the pixels of kDarkKey and kLightKey. The classes
// are always both there, even when one has no pixel.
TColourClasses LightnessClasses(const std::vector<std::uint64_t>& keyPixels);

// At most maxClasses (2 to 8) classes from the pixels of each colour key:
// k-means in CIELAB over the keys, weighted by their pixels, started from
// the most common key and then each time from the key that is far from the
// centres and common. Classes that the eye hardly tells apart are one class,
// and classes of a very few pixels (noise, the blends along the edges of
// anti-aliased shapes) are given to the nearest of the others. The same
// histogram always gives the same classes.
TColourClasses QuantiseColours(const std::vector<std::uint64_t>& keyPixels, int maxClasses);

// The classes that `keep` marks, in their order; the keys of the others go
// to the kept class nearest in colour, whose own colour stays. All of them
// when none is marked.
TColourClasses KeepClasses(const TColourClasses& classes, const std::vector<bool>& keep,
                           const std::vector<std::uint64_t>& keyPixels);

// "#RRGGBB"
std::string HexOf(TRgbColour colour);
