// The key: a line per texture used, with its colour and share.
#include <gtest/gtest.h>

#include "image/region_textures.h"
#include "image/texture_key.h"

namespace {

TEST(TextureKey, NamesEachTexturesColourAndShare) {
  std::vector<std::uint64_t> histogram(kColourKeys);
  histogram[ColourKey(255, 255, 255, 255)] = 5000;
  histogram[ColourKey(255, 0, 0, 255)] = 2500;
  // The counts add up to 10000, so blue has 24.99 %, which its key line rounds to 25.0, the same
  // as red's exact quarter.
  histogram[ColourKey(0, 0, 255, 255)] = 2499;
  histogram[ColourKey(0, 0, 0, 255)] = 1;  // too few for a class: joins the nearest, white
  const TColourClasses classes = QuantiseColours(histogram, 8);
  ASSERT_EQ(classes.Classes.size(), 3u);
  // The classes come as blue, red, white. White, at index 2, is flagged as not shown and gets no
  // line; the other two keep their class order in the key.
  const auto key = TextureKey(classes, TexturesOfClasses(3, 2), {true, true, false});
  ASSERT_EQ(key.size(), 2u);
  EXPECT_EQ(classes.Classes[2].Pixels, 5001u);
  EXPECT_EQ(KeyLine(key[0]), "dense dots: #0000FF blue, 25.0 % of the picture");
  EXPECT_EQ(KeyLine(key[1]), "horizontal lines: #FF0000 red, 25.0 % of the picture");
}

TEST(TextureKey, LightnessClassesHaveNoColourToTell) {
  // The first count is the dark class: 1 pixel of 3 gives the 33.3 % below.
  const TColourClasses classes = LightnessClasses({1, 2});
  const auto key = TextureKey(classes, TexturesOfClasses(2, 1), {true, false});
  ASSERT_EQ(key.size(), 1u);
  EXPECT_EQ(KeyLine(key[0]), "dense dots: dark, 33.3 % of the picture");
  EXPECT_EQ(TextureKey(classes, TexturesOfClasses(2, 1), {false, false}).size(), 0u) << "a texture nowhere shown";
}

}  // namespace
