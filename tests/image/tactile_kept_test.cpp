// Rereads of the tactile modes from the class areas kept: every mode,
// resized and direct, gives what a fresh tactile conversion of the picture
// gives (dots, key, textures asked for, colours read), and the picture is
// not read again: the resized conversion reads every row, those of the
// direct layout among them.
#include <gtest/gtest.h>

#include <random>

#include "image/tactile_conversion.h"
#include "picture_files.h"

namespace {

Bytes RandomBmp(int width, int height, unsigned seed) {
  std::mt19937 random(seed);
  Art art(static_cast<std::size_t>(height), std::string(static_cast<std::size_t>(width), '.'));
  // Blocks of dark and light, so that there are regions to outline.
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) art[y][x] = (x / 5 + y / 4 + random() % 2) % 3 == 0 ? '#' : '.';
  BmpParts parts;
  parts.width = width;
  parts.height = height;
  parts.palette = Palette({0x000000, 0xFFFFFF});
  parts.pixels = BmpRows(art, 1, 0);
  return Bmp(parts);
}

struct Converted {
  TDotMatrix Dots{};
  TTactileResult Result;
};

bool Same(const Converted& a, const Converted& b) {
  if (a.Dots != b.Dots || a.Result.TexturesWanted != b.Result.TexturesWanted ||
      a.Result.ColoursRead != b.Result.ColoursRead || a.Result.Key.size() != b.Result.Key.size())
    return false;
  for (std::size_t i = 0; i < a.Result.Key.size(); ++i)
    if (a.Result.Key[i].Name != b.Result.Key[i].Name || a.Result.Key[i].Texture != b.Result.Key[i].Texture ||
        a.Result.Key[i].Colour != b.Result.Key[i].Colour || a.Result.Key[i].ShareTenths != b.Result.Key[i].ShareTenths)
      return false;
  return true;
}

TEST(ConvertTactileKept, EveryModeAndWayGivesAFreshConversion) {
  struct Picture {
    const char* Name;
    std::function<std::unique_ptr<PreparedPicture>()> Open;
    PaperSize Paper;
  };
  const Bytes tall = RandomBmp(60, 70, 1);
  const std::string png = std::string(FIXTURES_DIR) + "/png_rgb.png";
  const Picture pictures[] = {
      {"PNG", [&] { return std::make_unique<PreparedPicture>(png, fmtPng, PaperSize{20, 16}); }, {20, 16}},
      // Its top rows, which the direct layout takes, come last: the resized
      // layout's last dot row reads them.
      {"BMP taller than the paper", [&] { return std::make_unique<PreparedPicture>(tall, fmtBmp, PaperSize{30, 20}); },
       {30, 20}},
  };
  TTactileModes outline, textures, colours, colourTextures;
  outline.Outline = true;
  textures.Outline = textures.Textures = true;
  colours.Colours = 3;
  colourTextures.Colours = 4;
  colourTextures.Textures = true;
  const TTactileModes modes[] = {outline, textures, colours, colourTextures};
  const int gap = 1;
  for (const Picture& picture : pictures) {
    for (const TTactileModes& mode : modes) {
      auto fresh = [&](bool resize) {
        auto opened = picture.Open();
        Converted c;
        c.Result = ConvertTactile(*opened->picture, mode, resize, picture.Paper, opened->fit, gap, c.Dots);
        EXPECT_EQ(c.Result.Failure.Code, 0);
        return c;
      };
      auto kept = picture.Open();
      TKeptTactile keep;
      Converted first;
      first.Result = ConvertTactile(*kept->picture, mode, true, picture.Paper, kept->fit, gap, first.Dots, &keep);
      ASSERT_TRUE(Same(first, fresh(true))) << picture.Name;
      ASSERT_NE(first.Dots, TDotMatrix{}) << picture.Name << ": some outline";
      int readings = 0;
      // F5 (the darkness: the same dots), F7, F5, F7.
      for (bool resize : {true, false, false, true}) {
        Converted again;
        std::optional<TTactileResult> result =
            ConvertTactileKept(keep, mode, resize, picture.Paper, kept->fit, gap, again.Dots);
        if (!result) {
          ++readings;
          result = ConvertTactile(*kept->picture, mode, resize, picture.Paper, kept->fit, gap, again.Dots, &keep);
        }
        again.Result = *result;
        EXPECT_TRUE(Same(again, fresh(resize))) << picture.Name << (resize ? ", resized" : ", direct") << ", colours "
                                                << mode.Colours << (mode.Textures ? ", textures" : "");
      }
      EXPECT_EQ(readings, 0) << picture.Name << ", colours " << mode.Colours;
      // Other modes need the picture again.
      TTactileModes other = mode;
      other.Colours = mode.Colours == 3 ? 5 : 3;
      TDotMatrix untouched{};
      EXPECT_FALSE(ConvertTactileKept(keep, other, true, picture.Paper, kept->fit, gap, untouched));
      EXPECT_EQ(untouched, TDotMatrix{});
    }
  }
}

}  // namespace
