// What the user asked for, on the command line and in the options form, with
// every default in one place.
#pragma once

#include <cstdint>

#include "document/paper_switches.h"
#include "image/conversion.h"
#include "image/shape_rule.h"
#include "image/tactile_conversion.h"

struct TSettings {
  // A dot is raised when more than this many tenths of its area are dark
  // (-d0 ... -d9).
  std::uint8_t Darkness = 3;
  // Lightness threshold of the -t switch, 1 to 9; 0 when none was given
  // (pictures with colours are then judged at 5, palette pictures of the old
  // formats by their palette rules).
  std::uint8_t Lightness = 0;
  // Which pixels are the shape: the dark ones, the light ones (--negative)
  // or every one at least half opaque (--opaque). Read as the picture is
  // opened.
  TShapeRule Shape = TShapeRule::DarkPixels;
  // The picture fitted to the paper; -r: one pixel a dot.
  bool Resize = true;
  // Open the graphic editor before writing (-g, or a braille graphic as input).
  bool OpenEditor = false;
  // Show the options form first (-i: not).
  bool ShowForm = true;
  // The paper in use and the size asked for (-s, -w, -h or the form). Without
  // one asked for, a braille graphic as input keeps its own size.
  PaperSwitches Paper;
  // The page or frame of a PDF, TIFF, GIF or WebP (--page, from 1); 0 when
  // none was asked for: the first, told on standard error when there are more.
  int Page = 0;
  // The tactile modes (--outline, --colours, --textures, --clean, --thin,
  // --check).
  TTactileModes Tactile;
};

// The settings the conversion of a picture takes.
inline TConversionSettings ConversionSettings(const TSettings& settings) {
  return {settings.Darkness, settings.Lightness, settings.Resize, settings.Paper.Paper()};
}
