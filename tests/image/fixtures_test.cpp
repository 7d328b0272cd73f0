// Pictures written by other encoders (ImageMagick, netpbm), converted and
// compared with the dark pixels of the same encoder's own decoding of them.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "picture_files.h"

namespace {

// A binary PBM (P4) or PPM (P6, maxval 255) as rows of RGB values.
struct Pnm {
  int width = 0, height = 0;
  std::vector<std::vector<std::uint32_t>> rgb;
};

Pnm ReadPnm(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::string magic;
  in >> magic;
  auto number = [&in] {
    in >> std::ws;
    while (in.peek() == '#') {
      std::string comment;
      std::getline(in, comment);
      in >> std::ws;
    }
    int n = 0;
    in >> n;
    return n;
  };
  Pnm pnm;
  pnm.width = number();
  pnm.height = number();
  if (magic == "P6") number();  // maxval
  in.get();                     // the one white-space byte before the raster
  for (int y = 0; y < pnm.height; ++y) {
    std::vector<std::uint32_t> row(pnm.width);
    if (magic == "P4") {
      std::vector<char> bits((pnm.width + 7) / 8);
      in.read(bits.data(), static_cast<std::streamsize>(bits.size()));
      for (int x = 0; x < pnm.width; ++x) row[x] = (bits[x / 8] >> (7 - x % 8)) & 1 ? 0x000000 : 0xFFFFFF;
    } else {
      for (int x = 0; x < pnm.width; ++x) {
        unsigned char c[3];
        in.read(reinterpret_cast<char*>(c), 3);
        row[x] = static_cast<std::uint32_t>(c[0] << 16 | c[1] << 8 | c[2]);
      }
    }
    pnm.rgb.push_back(row);
  }
  EXPECT_TRUE(in.good()) << path;
  return pnm;
}

struct Fixture {
  const char* picture;
  std::uint8_t format;
  const char* decoded;
  // Which colours the program takes for dark, by its rules for this kind of
  // file and the palette the encoder was given.
  bool (*dark)(std::uint32_t rgb);
};

bool Black(std::uint32_t rgb) { return rgb == 0x000000; }
bool NotWhite(std::uint32_t rgb) { return rgb != 0xFFFFFF; }
bool RedBelowFull(std::uint32_t rgb) { return (rgb >> 16) != 0xFF; }

const Fixture kFixtures[] = {
    // Palette index 0 is black: a black first colour makes index 0 dark.
    {"bmp1_v5.bmp", fmtBmp, "bmp1_v5.pbm", Black},
    // White is palette index 0; every other index is dark.
    {"bmp4.bmp", fmtBmp, "bmp4.ppm", NotWhite},
    {"bmp8.bmp", fmtBmp, "bmp8.ppm", NotWhite},
    // Black is index 0, stored as a 0 bit: dark.
    {"pcx1.pcx", fmtPcx, "pcx1.ppm", Black},
    // White is index 255, the one light byte.
    {"pcx8.pcx", fmtPcx, "pcx8.ppm", NotWhite},
    // Three planes of 8 bits: the first plane (red) decides.
    {"pcx24.pcx", fmtPcx, "pcx24.ppm", RedBelowFull},
};

Art DarkArt(const Fixture& fixture) {
  const Pnm pnm = ReadPnm(std::string(FIXTURES_DIR) + "/" + fixture.decoded);
  Art art;
  for (const auto& row : pnm.rgb) {
    std::string line;
    for (std::uint32_t rgb : row) line += fixture.dark(rgb) ? '#' : '.';
    art.push_back(line);
  }
  return art;
}

std::string Path(const Fixture& fixture) { return std::string(FIXTURES_DIR) + "/" + fixture.picture; }

TEST(EncoderFixtures, ConvertPixelForDot) {
  for (const Fixture& fixture : kFixtures) {
    const Art dark = DarkArt(fixture);
    ASSERT_EQ(dark.size(), 30u) << fixture.picture;
    ASSERT_EQ(dark[0].size(), 40u) << fixture.picture;
    PreparedPicture picture(Path(fixture), fixture.format, {76, 112}, false);
    EXPECT_EQ(picture.picture->Width(), 40) << fixture.picture;
    EXPECT_EQ(picture.picture->Height(), 30) << fixture.picture;
    Art expected(112, std::string(76, '.'));
    for (int y = 0; y < 30; ++y) expected[y].replace(0, 40, dark[y]);
    EXPECT_EQ(picture.Convert(), expected) << fixture.picture;
  }
}

TEST(EncoderFixtures, ConvertResized) {
  for (const Fixture& fixture : kFixtures) {
    const Art dark = DarkArt(fixture);
    for (PaperSize paper : {PaperSize{20, 100}, PaperSize{16, 100}, PaperSize{80, 100}}) {
      for (int darkness : {2, 5}) {
        PreparedPicture picture(Path(fixture), fixture.format, paper, true, darkness);
        const TFit& fit = picture.fit;
        const Resized fitted{fit.Scale, fit.Width, fit.Height, darkness, paper.Height, paper.Width};
        EXPECT_EQ(picture.Convert(), ExactAreaDots(dark, fixture.format == fmtBmp, fitted))
            << fixture.picture << ", scale " << fit.Scale << ", darkness " << darkness;
      }
    }
  }
}

}  // namespace
