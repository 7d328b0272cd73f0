// The pixels of a found word: the dark pixels in its box but those of the
// lines that run through it; the long lines taken out of the copy the text
// finder reads; a conversion's rows with the words' pixels light.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "image/bit_picture.h"
#include "image/long_lines.h"
#include "image/word_pixels.h"

namespace {

using Art = std::vector<std::string>;

TBitPicture PictureOf(const Art& art) {
  TBitPicture picture(static_cast<int>(art[0].size()), static_cast<int>(art.size()));
  for (int y = 0; y < picture.Height(); ++y)
    for (int x = 0; x < picture.Width(); ++x) picture.Set(x, y, art[y][x] == '#');
  return picture;
}

Art ArtOf(const TBitPicture& picture) {
  Art art;
  for (int y = 0; y < picture.Height(); ++y) {
    std::string line;
    for (int x = 0; x < picture.Width(); ++x) line += picture.Dark(x, y) ? '#' : '.';
    art.push_back(line);
  }
  return art;
}

Art WordPixels(const Art& art, TPixelBox box) {
  const TBitPicture picture = PictureOf(art);
  TBitPicture mask(picture.Width(), picture.Height());
  MarkWordPixels(picture, box, mask);
  return ArtOf(mask);
}

// Each case: a picture whose word box is columns 3 to 10, rows 1 to 5
// (the part between the bars), and the pixels that are the word's.
struct WordCase {
  const char* name;
  Art picture;
  Art word;
};

const TPixelBox kBox{3, 1, 11, 6};

class WordPixelsTest : public testing::TestWithParam<WordCase> {};

TEST_P(WordPixelsTest, AreTheDarkPixelsOfTheBoxButTheLinesThroughIt) {
  EXPECT_EQ(WordPixels(GetParam().picture, kBox), GetParam().word);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, WordPixelsTest,
    testing::Values(
        WordCase{"AWordAlone",
                 {"..............",
                  "...#.#..##....",
                  "...#.#.#..#...",
                  "...###.#..#.#.",  // the dot right of the box is not the word's
                  "...#.#.#..#...",
                  "...#.#..##....",
                  ".............."},
                 {"..............",
                  "...#.#..##....",
                  "...#.#.#..#...",
                  "...###.#..#...",
                  "...#.#.#..#...",
                  "...#.#..##....",
                  ".............."}},
        WordCase{"ALevelLineThrough",
                 {"..............",
                  "...#.#..##....",
                  "...#.#.#..#...",
                  "##############",
                  "...#.#.#..#...",
                  "...#.#..##....",
                  ".............."},
                 {"..............",
                  "...#.#..##....",
                  "...#.#.#..#...",  // letters touching the line are the word's
                  "..............",
                  "...#.#.#..#...",
                  "...#.#..##....",
                  ".............."}},
        WordCase{"AnUprightLineThrough",
                 {"......#.......",
                  "...#..#.##....",
                  "...#..##..#...",
                  "...####...#...",
                  "...#..##..#...",
                  "...#..#.##....",
                  "......#......."},
                 {"..............",
                  "...#....##....",
                  "...#...#..#...",
                  "...###....#...",
                  "...#...#..#...",
                  "...#....##....",
                  ".............."}},
        WordCase{"ADiagonalLineThrough",
                 {"..#...........",
                  "...#.....#....",
                  "....#....#....",
                  ".....#...#....",
                  "......#..#....",
                  ".......#.#....",
                  "........#....."},
                 {"..............",
                  ".........#....",
                  ".........#....",
                  ".........#....",
                  ".........#....",
                  ".........#....",
                  ".............."}},
        WordCase{"ALineEndingInTheBoxIsTheWords",
                 {"..............",
                  "..............",
                  "######........",
                  "..............",
                  "..............",
                  "..............",
                  ".............."},
                 {"..............",
                  "..............",
                  "...###........",
                  "..............",
                  "..............",
                  "..............",
                  ".............."}}),
    [](const testing::TestParamInfo<WordCase>& info) { return std::string(info.param.name); });

TEST(WordPixels, BoxesReachingPastThePictureAreClipped) {
  const Art art = {"##.", "#.#"};
  EXPECT_EQ(WordPixels(art, {-5, -5, 50, 50}), art);
  EXPECT_EQ(WordPixels(art, {5, 0, 9, 2}), (Art{"...", "..."}));
}

TEST(TextPixels, MarksEveryWordOfEveryLine) {
  const Art art = {"#.#.#", "#.#.#"};
  const std::vector<TTextLine> lines = {{{{"a", {0, 0, 1, 2}, 90}, {"b", {4, 0, 5, 2}, 90}}}, {{{"c", {2, 1, 3, 2}, 90}}}};
  EXPECT_EQ(ArtOf(TextPixels(PictureOf(art), lines)), (Art{"#...#", "#.#.#"}));
}

// A picture drawn as art, its rows given in the order asked for.
class ArtPicture : public TPicture {
 public:
  ArtPicture(Art art, bool bottomUp)
      : TPicture(TPictureOpening{}, static_cast<int>(art[0].size()), static_cast<int>(art.size()),
                 static_cast<std::int64_t>(art[0].size() + 7) / 8, bottomUp),
        art_(std::move(art)) {}
  bool NextRow(std::uint8_t* bits) override {
    const std::size_t y = BottomUp() ? art_.size() - 1 - row_ % art_.size() : row_ % art_.size();
    ++row_;
    const TBitPicture row = PictureOf({art_[y]});
    std::memcpy(bits, row.Row(0), row.RowBytes());
    return true;
  }
  bool Rewind() override {
    row_ = 0;
    ++rewinds;
    return true;
  }
  int rewinds = 0;

 private:
  Art art_;
  std::size_t row_ = 0;
};

Art Rows(TLineSource& rows, int count, int width) {
  Art art;
  for (int i = 0; i < count; ++i) {
    TBitPicture row(width, 1);
    EXPECT_TRUE(rows.NextRow(row.Row(0)));
    art.push_back(ArtOf(row)[0]);
  }
  return art;
}

TEST(WithoutText, LightensTheMaskedPixelsOfEachRowAsTheRowsCome) {
  const Art art = {"#########", "#########", "#########"};
  const Art mask = {"##.......", ".........", "........#"};
  const Art expected = {"..#######", "#########", "########."};
  // Top row first; then bottom row first, the picture's rows and the mask
  // turned over alike.
  auto topFirst = WithoutText(std::make_unique<ArtPicture>(art, false), PictureOf(mask));
  EXPECT_EQ(Rows(*topFirst, 3, 9), expected);
  auto bottomFirst = WithoutText(std::make_unique<ArtPicture>(art, true), PictureOf(mask));
  EXPECT_EQ(Rows(*bottomFirst, 3, 9), (Art{expected[2], expected[1], expected[0]}));
  // After a rewind the first row meets the mask's first row again; rows
  // skipped unread count.
  ASSERT_TRUE(topFirst->Rewind());
  ASSERT_TRUE(topFirst->SkipRows(2));
  EXPECT_EQ(Rows(*topFirst, 1, 9), (Art{expected[2]}));
}

TEST(WithoutText, GivesTheWordsPixelsWhiteAmongTheColours) {
  auto picture = WithoutText(std::make_unique<ArtPicture>(Art{"####", "####"}, false), PictureOf({".##.", "...."}));
  std::uint16_t keys[4];
  ASSERT_TRUE(picture->NextKeyRow(keys, 4));
  EXPECT_EQ(std::vector<std::uint16_t>(keys, keys + 4), (std::vector<std::uint16_t>{kBlackKey, kWhiteKey, kWhiteKey, kBlackKey}));
  ASSERT_TRUE(picture->NextKeyRow(keys, 4));
  EXPECT_EQ(std::vector<std::uint16_t>(keys, keys + 4), std::vector<std::uint16_t>(4, kBlackKey));
  EXPECT_FALSE(picture->GaveColours());
}

TEST(ReadWholePicture, TurnsRowsThatComeBottomFirstAndRewinds) {
  ArtPicture rows(Art{"..#", ".#.", "#.."}, true);
  TBitPicture picture(3, 3);
  ASSERT_TRUE(ReadWholePicture(rows, true, picture));
  EXPECT_EQ(ArtOf(picture), (Art{"..#", ".#.", "#.."}));
  EXPECT_EQ(rows.rewinds, 1);
  EXPECT_EQ(GreyOf(picture), (std::vector<std::uint8_t>{255, 255, 0, 255, 0, 255, 0, 255, 255}));
}

Art WithoutLines(const Art& art) {
  const TBitPicture picture = PictureOf(art);
  TBitPicture copy = picture;
  ClearLongLines(picture, copy);
  return ArtOf(copy);
}

TEST(ClearLongLines, TakesLevelAndUprightLinesOutOfTheCopy) {
  Art art(44, std::string(50, '.'));
  art[2] = art[3] = std::string(50, '#');  // two pixels thick
  for (Art::size_type y = 0; y < art.size(); ++y) art[y][20] = '#';  // crossing it
  art[6][4] = art[6][5] = '#';  // a mark beside them stays
  Art expected(44, std::string(50, '.'));
  expected[6][4] = expected[6][5] = '#';
  EXPECT_EQ(WithoutLines(art), expected);
}

TEST(ClearLongLines, LeavesLettersAndSolidShapes) {
  // A big T (a bar 60 long, 4 thick, a stem 50 long, 3 thick), a solid
  // block 45 x 8, and a run of 39 one pixel thick: shorter than any line.
  Art art(56, std::string(70, '.'));
  for (int y = 0; y < 4; ++y)
    for (int x = 0; x < 60; ++x) art[y][x] = '#';
  for (int y = 4; y < 54; ++y) art[y][20] = art[y][21] = art[y][22] = '#';
  for (int y = 5; y < 13; ++y)
    for (int x = 25; x < 70; ++x) art[y][x] = '#';
  for (int x = 30; x < 69; ++x) art[55][x] = '#';
  EXPECT_EQ(WithoutLines(art), art);
}

}  // namespace
