// The key of a textured graphic: which texture stands for which colour.
#pragma once

#include <string>
#include <vector>

#include "image/colour_classes.h"

struct TKeyEntry {
  int Texture = 0;
  int Class = 0;
  std::string Colour;  // "#RRGGBB", empty for a class of the lightness rule
  std::string Name;    // "red"; "dark" or "light" for the lightness rule
  int ShareTenths = 0; // of the picture's pixels, in tenths of a percent
};

// An entry per class whose texture `shown` marks (a region too narrow for
// its texture shows none), in the textures' order.
std::vector<TKeyEntry> TextureKey(const TColourClasses& classes, const std::vector<int>& textures,
                                  const std::vector<bool>& shown);

// "dense dots: #E61919 red, 25.0 % of the picture"
std::string KeyLine(const TKeyEntry& entry);
