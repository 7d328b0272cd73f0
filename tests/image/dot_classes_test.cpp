// Each dot's class from the areas its pixels cover.
#include <gtest/gtest.h>

#include "class_pictures.h"
#include "image/dot_classes.h"

namespace {

// Classes that are the keys themselves (keys 0 to 7 as classes 0 to 7).
TColourClasses KeysAsClasses(int count) {
  TColourClasses classes;
  classes.Classes.resize(static_cast<std::size_t>(count));
  classes.ClassOfKey.resize(kColourKeys);
  for (int key = 0; key < kColourKeys; ++key) classes.ClassOfKey[key] = static_cast<std::uint8_t>(key < count ? key : 0);
  return classes;
}

// The picture given as rows of digits, a key per pixel.
TClassMatrix Classify(const DotRows& picture, int columns, int rows, double scale, int classCount = 8) {
  const std::int64_t width = static_cast<std::int64_t>(picture[0].size()), height = static_cast<std::int64_t>(picture.size());
  TDotClassAreas areas(columns, rows, scale, width, height, kColourKeys);
  std::vector<std::uint16_t> keys(static_cast<std::size_t>(width));
  for (const std::string& row : picture) {
    for (std::int64_t c = 0; c < width; ++c) keys[c] = static_cast<std::uint16_t>(row[c] - '0');
    areas.AddRow(keys.data());
  }
  return areas.Classify(KeysAsClasses(classCount));
}

TEST(DotClasses, AtAWholeScaleEachDotTakesItsBlock) {
  const DotRows picture = {
      "001122",
      "001122",
      "333300",
      "333300",
  };
  EXPECT_EQ(ClassRowsOf(Classify(picture, 3, 2, 2), 4, 3), (DotRows{"012.", "330.", "...."}));
}

TEST(DotClasses, TheClassCoveringMostOfTheAreaWins) {
  // Dots of 1.5 pixels: dot 0 is pixel 0 and half of pixel 1, dot 1 the
  // other half and pixel 2. Down the same.
  const DotRows picture = {
      "011",
      "001",
      "111",
  };
  // Dot (0, 0): 1 + 0.5 + 0.5 + 0.25 of class 0 against 0.25 of class 1.
  // Dot (1, 0): 0.25 of class 0 (pixel 1,1's quarter), the rest class 1.
  // Dot (0, 1): class 0 from (0,1) half and (1,1) quarter: 0.75 against 1.5.
  EXPECT_EQ(ClassRowsOf(Classify(picture, 2, 2, 1.5), 2, 2), (DotRows{"01", "11"}));
}

TEST(DotClasses, OnATieTheFirstClassInTheOrderWins) {
  EXPECT_EQ(ClassRowsOf(Classify({"21", "12"}, 1, 1, 2), 1, 1), (DotRows{"1"}));
}

TEST(DotClasses, DotsSmallerThanAPixelTakeThePixelTheyLieIn) {
  // 3 x 1 pixels on 4 x 1 dots of 0.75 pixels: dot 1 has a quarter of
  // pixel 0 and half of pixel 1, dot 2 half of pixel 1 and a quarter of 2.
  EXPECT_EQ(ClassRowsOf(Classify({"302"}, 4, 1, 0.75), 4, 1), (DotRows{"3002"}));
  EXPECT_EQ(ClassRowsOf(Classify({"30", "12"}, 4, 4, 0.5), 4, 4), (DotRows{"3300", "3300", "1122", "1122"}));
}

TEST(DotClasses, ADotOfManyColoursKeepsItsAreasWithTheNearestColours) {
  // A 3 x 3 dot of nine colours: five reds, four blues; the reds are the
  // first, second, third, fourth and ninth keys to arrive, so the ninth has
  // no slot of its own and joins the nearest red.
  auto key = [](unsigned r, unsigned g, unsigned b) { return static_cast<std::uint16_t>(r << 10 | g << 5 | b); };
  const std::uint16_t rows[3][3] = {{key(31, 0, 0), key(30, 0, 0), key(29, 1, 0)},
                                    {key(28, 0, 1), key(0, 0, 31), key(0, 0, 30)},
                                    {key(0, 1, 29), key(1, 0, 28), key(30, 1, 1)}};
  TColourClasses classes;
  classes.Classes.resize(2);
  classes.ClassOfKey.resize(kColourKeys);
  for (int k = 0; k < kColourKeys; ++k) classes.ClassOfKey[k] = (k & 31) > (k >> 10) ? 1 : 0;  // bluer than red: 1
  TDotClassAreas areas(1, 1, 3, 3, 3, kColourKeys);
  for (const auto& row : rows) areas.AddRow(row);
  EXPECT_EQ(areas.Classify(classes)[0][0], 0);
  std::uint64_t counted = 0;
  for (std::uint64_t n : areas.KeyPixels()) counted += n;
  EXPECT_EQ(counted, 9u);
}

TEST(DotClasses, CountTheBorderOnceAndNoRowPastThePicture) {
  TDotClassAreas areas(2, 2, 2, 4, 3, kLightnessKeys);
  const std::uint8_t rows[4] = {0xF0, 0x60, 0x00, 0xF0};  // dark bits, the fourth row past the picture
  for (std::uint8_t bits : rows) areas.AddDarkBits(&bits);
  EXPECT_EQ(areas.KeyPixels()[kDarkKey], 6u);
  EXPECT_EQ(areas.KeyPixels()[kLightKey], 6u);
  // Border: all of rows 0 and 2, the ends of row 1 (light, light).
  EXPECT_EQ(areas.BorderPixels()[kDarkKey], 4u);
  EXPECT_EQ(areas.BorderPixels()[kLightKey], 6u);
  const TClassMatrix classes = areas.Classify(LightnessClasses(areas.KeyPixels()));
  // Dot row 1 covers picture rows 2 and 3; only row 2 is the picture's, all light.
  EXPECT_EQ(ClassRowsOf(classes, 2, 2), (DotRows{"00", "11"}));
}

}  // namespace
