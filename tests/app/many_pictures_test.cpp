#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/key_codes.h"
#include "support/app_harness.h"
#include "support/temp_folder.h"

namespace {

// A 1-bit BMP of 100 x 100 pixels, dark where dark(x, y) says (rows bottom
// up, each padded to four bytes; a 0 bit is dark: the palette starts black).
template <class Dark>
std::string Bmp100(Dark dark) {
  auto le = [](std::uint32_t v, int bytes) {
    std::string out;
    for (int i = 0; i < bytes; ++i) out += static_cast<char>(v >> (8 * i) & 0xFF);
    return out;
  };
  constexpr int kSide = 100, kRowBytes = 16;
  std::string file = "BM" + le(62 + kSide * kRowBytes, 4) + le(0, 4) + le(62, 4);
  file += le(40, 4) + le(kSide, 4) + le(kSide, 4) + le(1, 2) + le(1, 2) + std::string(24, '\0');
  file += le(0, 4) + le(0xFFFFFF, 4);
  for (int y = kSide - 1; y >= 0; --y) {
    std::string row(kRowBytes, '\0');
    for (int x = 0; x < kSide; ++x)
      if (!dark(x, y)) row[x / 8] = static_cast<char>(row[x / 8] | 0x80 >> (x % 8));
    file += row;
  }
  return file;
}

// The bytes a run of one picture alone writes, with the switches given.
std::vector<unsigned char> AloneWrites(const TempFolder& dir, const std::string& picture,
                                       const std::vector<std::string>& switches) {
  std::vector<std::string> params{dir / picture, dir / "alone.gra", "-i"};
  params.insert(params.end(), switches.begin(), switches.end());
  AppHarness alone(params);
  EXPECT_EQ(alone.InitAndRun(), 0);
  return TempFolder::Read(dir / "alone.gra");
}

// Without -i the form is shown once, for the first picture, and what is
// chosen there (the darkness, two steps up to 5) goes for every picture.
TEST(ManyPictures, TheFormOnceItsSettingsForAll) {
  TempFolder dir;
  // Fine patterns: scaled to the paper, a dot's dark area is near half and
  // the darkness decides.
  dir.Write("a.bmp", Bmp100([](int x, int y) { return (x + y) % 2 == 0; }));
  dir.Write("b.bmp", Bmp100([](int x, int y) { return x % 3 == 0 || y % 2 == 0; }));
  AppHarness h({dir / "a.bmp", dir / "b.bmp"});
  // Three Tabs to the darkness line, Right twice, Enter.
  for (std::uint8_t key : {kTab, kTab, kTab, std::uint8_t{0}, kxRight, std::uint8_t{0}, kxRight, std::uint8_t{13}}) {
    h.console.Keys.push_back(key);
  }
  ASSERT_EQ(h.InitAndRun(), 0) << h.console.Notes;
  EXPECT_EQ(h.console.Clears, 1);
  EXPECT_TRUE(h.console.Keys.empty());
  const std::string& out = h.console.Output;
  const std::size_t a = out.find("Wrote " + dir / "a.gra: 76 x 112 dots, ");
  const std::size_t b = out.find("Wrote " + dir / "b.gra: 76 x 112 dots, ");
  ASSERT_NE(a, std::string::npos) << out;
  ASSERT_NE(b, std::string::npos) << out;
  EXPECT_LT(a, b);
  for (const char* picture : {"a", "b"}) {
    const std::vector<unsigned char> written = TempFolder::Read(dir / (std::string(picture) + ".gra"));
    EXPECT_EQ(written, AloneWrites(dir, std::string(picture) + ".bmp", {"-d5"})) << picture;
    EXPECT_NE(written, AloneWrites(dir, std::string(picture) + ".bmp", {"-d3"})) << picture;
  }
}

}  // namespace
