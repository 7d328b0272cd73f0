// Rereads from what conversions kept, as the editor's F5, F6 and F7 read a
// picture again: every darkness, resized and direct, gives the dots a fresh
// conversion of the picture gives, and after a resized conversion (which
// reads every row, the direct conversion's among them) no reread reads the
// picture again.
#include <gtest/gtest.h>

#include <random>

#include "picture_files.h"

namespace {

Art RandomArt(int width, int height, unsigned seed) {
  std::mt19937 random(seed);
  Art art(static_cast<std::size_t>(height), std::string(static_cast<std::size_t>(width), '.'));
  for (auto& row : art)
    for (char& c : row) c = random() % 5 < 2 ? '#' : '.';
  return art;
}

struct Picture {
  const char* Name;
  std::function<std::unique_ptr<PreparedPicture>(bool resize, int darkness)> Open;
  PaperSize Paper;
};

std::function<std::unique_ptr<PreparedPicture>(bool, int)> FromBytes(Bytes file, std::uint8_t format, PaperSize paper) {
  return [=](bool resize, int darkness) { return std::make_unique<PreparedPicture>(file, format, paper, resize, darkness); };
}
std::function<std::unique_ptr<PreparedPicture>(bool, int)> FromFixture(const char* name, std::uint8_t format,
                                                                       PaperSize paper) {
  const std::string path = std::string(FIXTURES_DIR) + "/" + name;
  return [=](bool resize, int darkness) { return std::make_unique<PreparedPicture>(path, format, paper, resize, darkness); };
}

// Dots a fresh conversion gives.
Art Fresh(const Picture& picture, bool resize, int darkness) {
  auto fresh = picture.Open(resize, darkness);
  EXPECT_FALSE(fresh->Refused()) << picture.Name;
  return fresh->Convert();
}

TEST(ConvertKept, EveryRereadGivesTheDotsOfAFreshConversion) {
  const Picture pictures[] = {
      {"PCX, scale 3.08", FromBytes(Pcx1(RandomArt(37, 29, 1)), fmtPcx, {12, 10}), {12, 10}},
      // Stored bottom-up and taller than the paper: the direct conversion
      // takes the top rows, which arrive last; the last dot row's pixels
      // reach past the picture's.
      {"BMP taller than the paper", FromBytes(Bmp1(RandomArt(40, 49, 2)), fmtBmp, {16, 20}), {16, 20}},
      // Quarter scales: dots whose dark area is exactly a threshold.
      {"PCX, scale 2.5", FromBytes(Pcx1(RandomArt(10, 11, 3)), fmtPcx, {4, 200}), {4, 200}},
      {"BMP, scale 2", FromBytes(Bmp1(RandomArt(8, 12, 4)), fmtBmp, {4, 30}), {4, 30}},
      {"PCX smaller than the paper", FromBytes(Pcx1(RandomArt(10, 8, 5)), fmtPcx, {76, 112}), {76, 112}},
      {"PNG", FromFixture("png_rgb.png", fmtPng, {20, 16}), {20, 16}},
      {"progressive JPEG", FromFixture("jpeg_progressive.jpg", fmtJpeg, {20, 16}), {20, 16}},
  };
  // F5 and F6 from darkness 3 to every other, F7, both again the other way.
  std::vector<std::pair<bool, int>> rereads;
  for (int d = 0; d <= 9; ++d) rereads.emplace_back(true, d);
  for (int d = 9; d >= 0; --d) rereads.emplace_back(false, d);
  for (int d = 0; d <= 9; ++d) rereads.emplace_back(true, d);
  for (const Picture& picture : pictures) {
    auto kept = picture.Open(true, 3);
    ASSERT_FALSE(kept->Refused()) << picture.Name;
    TKeptConversion keep;
    TDotMatrix matrix{};
    ASSERT_EQ(ConvertToMatrix(*kept->picture, kept->settings, kept->fit, kept->strip, matrix, &keep).Code, 0);
    EXPECT_EQ(MatrixArt(matrix, picture.Paper.Height, picture.Paper.Width), Fresh(picture, true, 3)) << picture.Name;
    int readings = 0;
    for (const auto& [resize, darkness] : rereads) {
      TConversionSettings settings = kept->settings;
      settings.Resize = resize;
      settings.Darkness = darkness;
      matrix = {};
      if (!ConvertKept(keep, settings, kept->fit, matrix)) {
        ++readings;
        ASSERT_EQ(ConvertToMatrix(*kept->picture, settings, kept->fit, kept->strip, matrix, &keep).Code, 0);
      }
      ASSERT_EQ(MatrixArt(matrix, picture.Paper.Height, picture.Paper.Width), Fresh(picture, resize, darkness))
          << picture.Name << (resize ? ", resized" : ", direct") << ", darkness " << darkness;
    }
    EXPECT_EQ(readings, 0) << picture.Name << ": conversions that read the picture";
  }
}

// What was kept holds for the picture as it was read and converted: another
// paper, lightness or fit needs the picture again, and so does the resized
// conversion after a direct one alone.
TEST(ConvertKept, OtherSettingsReadThePictureAgain) {
  PreparedPicture picture(Bmp1(RandomArt(40, 49, 6)), fmtBmp, {16, 20});
  TKeptConversion resized, direct;
  TDotMatrix matrix{};
  ASSERT_EQ(ConvertToMatrix(*picture.picture, picture.settings, picture.fit, picture.strip, matrix, &resized).Code, 0);
  TConversionSettings directly = picture.settings;
  directly.Resize = false;
  ASSERT_EQ(ConvertToMatrix(*picture.picture, directly, picture.fit, picture.strip, matrix, &direct).Code, 0);
  EXPECT_TRUE(ConvertKept(resized, picture.settings, picture.fit, matrix));
  EXPECT_TRUE(ConvertKept(resized, directly, picture.fit, matrix));
  EXPECT_TRUE(ConvertKept(direct, directly, picture.fit, matrix));
  struct Case {
    const char* Name;
    const TKeptConversion& Kept;
    std::function<void(TConversionSettings&, TFit&)> Change;
  };
  const Case cases[] = {
      {"resized after a direct conversion", direct, [](TConversionSettings& s, TFit&) { s.Resize = true; }},
      {"another paper", resized, [](TConversionSettings& s, TFit&) { s.Paper = {16, 21}; }},
      {"a lightness", resized, [](TConversionSettings& s, TFit&) { s.Lightness = 5; }},
      {"another fit", resized, [](TConversionSettings&, TFit& f) { f.Scale += 0.5; }},
      {"darkness 10", resized, [](TConversionSettings& s, TFit&) { s.Darkness = 10; }},
  };
  for (const Case& c : cases) {
    TConversionSettings settings = picture.settings;
    TFit fit = picture.fit;
    c.Change(settings, fit);
    TDotMatrix untouched{};
    untouched[0][0] = 7;
    matrix = untouched;
    EXPECT_FALSE(ConvertKept(c.Kept, settings, fit, matrix)) << c.Name;
    EXPECT_EQ(matrix, untouched) << c.Name;
  }
  // Nothing kept: the picture is read.
  TKeptConversion none;
  EXPECT_FALSE(ConvertKept(none, picture.settings, picture.fit, matrix));
}

// Where an estimate lies near a threshold the sum added term by term
// decides, for the darkness the reread asks for.
TEST(ConvertKept, NearAThresholdTheExactSumDecides) {
  TKeptConversion keep;
  keep.Paper = {2, 3};
  keep.Lightness = 0;
  keep.Resized.Kept = true;
  keep.Resized.Fit = {2, 2, 10.0};
  keep.Resized.Columns = 2;
  keep.Resized.Rows = 1;
  // Darkness 5's threshold is 50: one estimate just above it whose exact
  // sum is below, one exactly on it whose exact sum is above.
  keep.Resized.Estimate = {50 + 5e-8, 50, 0, 0};
  keep.Resized.Exact = {50 - 1e-12, 50 + 1e-12, 0, 0};
  const TConversionSettings settings{5, 0, true, {2, 3}};
  TDotMatrix matrix{};
  ASSERT_TRUE(ConvertKept(keep, settings, keep.Resized.Fit, matrix));
  EXPECT_EQ(MatrixArt(matrix, 1, 2), (Art{".#"}));
  TConversionSettings lighter = settings;
  lighter.Darkness = 4;
  ASSERT_TRUE(ConvertKept(keep, lighter, keep.Resized.Fit, matrix));
  EXPECT_EQ(MatrixArt(matrix, 1, 2), (Art{"##"}));
}

}  // namespace
