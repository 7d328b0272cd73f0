// Colour keys, CIELAB and the classes found from a picture's histogram.
#include <gtest/gtest.h>

#include "image/colour_classes.h"
#include "image/colour_names.h"
#include "image/lightness.h"

namespace {

using Histogram = std::vector<std::uint64_t>;

// Colours that round to the same key add their pixels together, and keys not listed stay at zero.
// Alpha 255 keeps each colour from being taken as paper.
Histogram Of(std::initializer_list<std::pair<TRgbColour, std::uint64_t>> colours) {
  Histogram h(kColourKeys);
  for (auto [colour, pixels] : colours) h[ColourKey(colour.Red, colour.Green, colour.Blue, 255)] += pixels;
  return h;
}

TEST(ColourKeys, KeepPureChannelsAndTakeTransparentPixelsAsPaper) {
  // Channels of 0 and 255 are the two ends of the key's scale, so these colours must come back
  // exactly; values in between may shift.
  for (TRgbColour c : {TRgbColour{0, 0, 0}, TRgbColour{255, 0, 0}, TRgbColour{0, 255, 255}, TRgbColour{255, 255, 255}})
    EXPECT_EQ(KeyColour(ColourKey(c.Red, c.Green, c.Blue, 255)), c) << HexOf(c);
  // Alpha 127 is just below half opaque, so even black gets white's key; at 128 the pixel's own
  // colour counts.
  EXPECT_EQ(ColourKey(0, 0, 0, 127), ColourKey(255, 255, 255, 255));
  EXPECT_EQ(ColourKey(0, 0, 0, 128), ColourKey(0, 0, 0, 255));
  // Every colour's key stands for a colour within half a step of 255 / 31.
  for (unsigned v = 0; v < 256; ++v) EXPECT_LE(std::abs(KeyColour(ColourKey(v, v, v, 255)).Red - static_cast<int>(v)), 5);
}

TEST(ColourKeys, LabOfKnownColours) {
  struct Case {
    TRgbColour Colour;
    double L, A, B;
  } cases[] = {{{255, 255, 255}, 100, 0, 0}, {{0, 0, 0}, 0, 0, 0}, {{255, 0, 0}, 53.24, 80.09, 67.20},
               {{0, 0, 255}, 32.30, 79.19, -107.86}, {{128, 128, 128}, 53.59, 0, 0}};
  for (const Case& c : cases) {
    const TLab lab = LabOf(c.Colour);
    // The expected values are rounded to two decimals, hence the small tolerance.
    EXPECT_NEAR(lab.L, c.L, 0.02) << HexOf(c.Colour);
    EXPECT_NEAR(lab.A, c.A, 0.02) << HexOf(c.Colour);
    EXPECT_NEAR(lab.B, c.B, 0.02) << HexOf(c.Colour);
  }
}

TEST(ColourClasses, KeepRedAndGreenOfOneLightnessApart) {
  const TRgbColour red{230, 0, 0}, green{0, 148, 0}, white{255, 255, 255};
  // The lightness rule cannot tell them apart...
  EXPECT_EQ(DarkColour(red.Red, red.Green, red.Blue, 255, kDefaultLightness),
            DarkColour(green.Red, green.Green, green.Blue, 255, kDefaultLightness));
  // L is about 48 for the red and 53 for the green: close, yet enough to put red first in the
  // order below.
  EXPECT_NEAR(LabOf(red).L, LabOf(green).L, 6);
  // ...the colour classes do, darkest first.
  const TColourClasses classes = QuantiseColours(Of({{white, 600}, {red, 250}, {green, 150}}), 3);
  ASSERT_EQ(classes.Classes.size(), 3u);
  // Exact equality works because 230 and 148 lie on the key's steps: 28 x 255 / 31 = 230.3 and 18
  // x 255 / 31 = 148.1.
  EXPECT_EQ(classes.Classes[0].Colour, red);
  EXPECT_EQ(classes.Classes[1].Colour, green);
  EXPECT_EQ(classes.Classes[2].Colour, white);
  EXPECT_EQ(classes.Classes[0].Pixels, 250u);
  // 600 + 250 + 150: every pixel of the histogram is counted in some class.
  EXPECT_EQ(classes.Pixels(), 1000u);
  const TRgbColour darkRed{200, 10, 10};
  // No pixel of the histogram has this colour, so keys with a zero count need a class too.
  EXPECT_EQ(classes.ClassOfKey[ColourKey(darkRed.Red, darkRed.Green, darkRed.Blue, 255)], 0) << "nearest to red";
}

TEST(ColourClasses, FewerColoursThanAskedGiveFewerClasses) {
  // The 8 is only an upper limit: two occupied keys cannot fill more than two classes.
  const TColourClasses classes = QuantiseColours(Of({{{255, 255, 255}, 900}, {{0, 0, 200}, 100}}), 8);
  EXPECT_EQ(classes.Classes.size(), 2u);
}

TEST(ColourClasses, NoiseAndEdgeBlendsMakeNoClassesOfTheirOwn) {
  // Three flat colours with a JPEG's noise around each, and a few pixels
  // of their blends along the shapes' edges.
  Histogram h(kColourKeys);
  const TRgbColour flat[] = {{250, 250, 250}, {200, 30, 30}, {30, 30, 200}};
  // Five offsets of 200 pixels give each flat colour 1000 pixels, against 2 for each blend below.
  for (TRgbColour c : flat)
    for (int d = -8; d <= 8; d += 4)
      h[ColourKey(c.Red + d, c.Green - d / 2, c.Blue + d / 2, 255)] += 200;
  h[ColourKey(225, 140, 140, 255)] += 2;  // white with red
  h[ColourKey(115, 30, 115, 255)] += 2;   // red with blue
  const TColourClasses classes = QuantiseColours(h, 8);
  ASSERT_EQ(classes.Classes.size(), 3u);
  // The flat colours are listed lightest first and the classes come darkest first, so class 0 is
  // compared with flat[2], the blue. The distance of 3 leaves room for the noise to shift a
  // class's colour.
  for (std::size_t i = 0; i < 3; ++i) EXPECT_LE(LabDistance(classes.Classes[i].Lab, LabOf(flat[2 - i])), 3) << i;
}

TEST(ColourClasses, AtMostTheClassesAsked) {
  Histogram h(kColourKeys);
  // Equal counts leave no dominant colour to settle the classes, so the limit itself is put to the
  // test.
  for (int k = 0; k < kColourKeys; k += 97) h[k] = 10;  // colours all over
  for (int asked = kMinColourClasses; asked <= kMaxColourClasses; ++asked) {
    const TColourClasses classes = QuantiseColours(h, asked);
    EXPECT_LE(classes.Classes.size(), static_cast<std::size_t>(asked));
    EXPECT_GE(classes.Classes.size(), 2u);
    // Neighbours may be equally light; only a step back to a darker class fails.
    for (std::size_t i = 1; i < classes.Classes.size(); ++i)
      EXPECT_LE(classes.Classes[i - 1].Lab.L, classes.Classes[i].Lab.L) << "darkest first";
  }
}

TEST(ColourNames, NameTheColoursDiagramsUse) {
  struct Case {
    TRgbColour Colour;
    const char* Name;
  } cases[] = {{{0, 0, 0}, "black"},    {{255, 255, 255}, "white"}, {{255, 0, 0}, "red"},
               {{0, 255, 0}, "light green"}, {{0, 128, 0}, "green"},   {{0, 0, 255}, "blue"},
               {{255, 255, 0}, "yellow"}, {{255, 165, 0}, "orange"},  {{128, 0, 128}, "purple"},
               {{128, 128, 128}, "grey"}};
  for (const Case& c : cases) EXPECT_EQ(ColourName(c.Colour), c.Name) << HexOf(c.Colour);
}

}  // namespace
