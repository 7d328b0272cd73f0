/*
 * Gives a colour the name of the nearest entry in a fixed table of 18 named colours. ColourName
 * converts the colour and each entry to CIELAB and keeps the entry at the smallest distance, so a
 * name comes back even for a colour far from them all.
 */
#include "image/colour_names.h"

#include <array>
#include <limits>

namespace {

struct NamedColour {
  std::string_view Name;
  TRgbColour Colour;
};

// The basic colour terms most languages share, with light and dark forms
// where diagrams often use both.
constexpr std::array<NamedColour, 18> kNames{{
    {"black", {0, 0, 0}},
    {"dark grey", {64, 64, 64}},
    {"grey", {128, 128, 128}},
    {"light grey", {200, 200, 200}},
    {"white", {255, 255, 255}},
    {"red", {230, 25, 25}},
    {"dark red", {128, 0, 0}},
    {"pink", {255, 160, 190}},
    {"orange", {255, 140, 0}},
    {"brown", {140, 80, 30}},
    {"yellow", {255, 230, 0}},
    {"light green", {140, 230, 110}},
    {"green", {30, 160, 40}},
    {"dark green", {0, 90, 20}},
    {"turquoise", {0, 200, 200}},
    {"light blue", {130, 190, 255}},
    {"blue", {20, 60, 220}},
    {"purple", {130, 40, 160}},
}};

}  // namespace

std::string_view ColourName(TRgbColour colour) {
  const TLab lab = LabOf(colour);
  std::string_view best;
  double bestDistance = std::numeric_limits<double>::infinity();
  for (const NamedColour& named : kNames) {
    const double d = LabDistance(lab, LabOf(named.Colour));
    // The strict comparison lets the earlier entry win a tie, which makes the table's order count.
    if (d < bestDistance) {
      bestDistance = d;
      best = named.Name;
    }
  }
  return best;
}
