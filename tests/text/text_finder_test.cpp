// The text-finding module with Tesseract: words drawn with DejaVu Sans by
// ImageMagick at test time, some crossed by lines, read back with their
// boxes; the pixels that are the words' apart from the lines; and the
// message for language data that is not there.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

#include "image/bit_picture.h"
#include "image/long_lines.h"
#include "image/text_module.h"
#include "image/word_pixels.h"
#include "support/temp_folder.h"

namespace {

constexpr char kFont[] = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

// A binary PBM file (P4) as a picture: its rows are packed as the picture's.
TBitPicture ReadPbm(const std::string& file) {
  std::ifstream in(file, std::ios::binary);
  std::string magic;
  int width = 0, height = 0;
  in >> magic >> width >> height;
  in.get();
  TBitPicture picture(width, height);
  if (magic != "P4") return {};
  for (int y = 0; y < height; ++y)
    in.read(reinterpret_cast<char*>(picture.Row(y)), static_cast<std::streamsize>(picture.RowBytes()));
  return picture;
}

// Draws on a white 900 x 400 picture with ImageMagick's drawing arguments.
TBitPicture Draw(const TempFolder& folder, const std::string& name, const std::string& drawing) {
  const std::string file = folder / (name + ".pbm");
  const std::string command = "convert -size 900x400 xc:white -font " + std::string(kFont) + " -fill black " +
                              drawing + " -threshold 50% " + file;
  EXPECT_EQ(std::system(command.c_str()), 0) << command;
  return ReadPbm(file);
}

TPixelBox DarkBounds(const TBitPicture& picture) {
  TPixelBox box{picture.Width(), picture.Height(), 0, 0};
  for (int y = 0; y < picture.Height(); ++y)
    for (int x = 0; x < picture.Width(); ++x)
      if (picture.Dark(x, y))
        box = {std::min(box.Left, x), std::min(box.Top, y), std::max(box.Right, x + 1), std::max(box.Bottom, y + 1)};
  return box;
}

struct DrawnWord {
  std::string Text;
  std::string Where;  // ImageMagick's -pointsize and -annotate arguments
};

// Words of three sizes: "Meter" crossed by an upright line, "Pump" by a
// level one through its descenders, "Valve" inside a box.
const std::vector<DrawnWord> kWords = {
    {"Pump", "-pointsize 40 -annotate +40+80 Pump"},
    {"Valve", "-pointsize 28 -annotate +320+80 Valve"},
    {"Tank", "-pointsize 20 -annotate +600+80 Tank"},
    {"Meter", "-pointsize 36 -annotate +100+250 Meter"},
    {"Motor", "-pointsize 36 -annotate +500+250 Motor"},
};
const std::string kLines =
    "-stroke black -strokewidth 3 -draw 'line 150,150 150,350' -draw 'line 20,85 880,85' "
    "-fill none -draw 'rectangle 300,40 440,100'";

std::string Listed(const std::vector<TFoundWord>& words) {
  std::ostringstream out;
  for (const TFoundWord& w : words)
    out << w.Text << " " << w.Box.Left << "," << w.Box.Top << "-" << w.Box.Right << "," << w.Box.Bottom << " "
        << w.Confidence << "\n";
  return out.str();
}

std::string AllWords() {
  std::string drawing;
  for (const DrawnWord& word : kWords) drawing += word.Where + " ";
  return drawing;
}

class TextFinderTest : public testing::Test {
 protected:
  std::unique_ptr<TTextFinder> Open(const std::vector<std::string>& languages, std::string& failure) {
    return OpenTextFinder(TEXT_MODULE, languages, failure);
  }
  TempFolder folder;
};

TEST_F(TextFinderTest, ReadsTheWordsWithTheirBoxesAndTellsThemFromTheLines) {
  std::string failure;
  auto finder = Open({"eng"}, failure);
  ASSERT_TRUE(finder) << failure;
  const TBitPicture picture = Draw(folder, "all", AllWords() + kLines);
  TBitPicture copy = picture;
  ClearLongLines(picture, copy);
  const std::vector<std::uint8_t> grey = GreyOf(copy);
  const std::vector<TTextLine> lines = finder->FindText({copy.Width(), copy.Height(), grey.data()});

  std::vector<TFoundWord> found;
  for (const TTextLine& line : lines)
    for (const TFoundWord& word : line.Words) found.push_back(word);
  const TBitPicture crossings = Draw(folder, "lines", kLines);
  const TBitPicture text = TextPixels(picture, lines);
  for (const DrawnWord& drawn : kWords) {
    SCOPED_TRACE(drawn.Text);
    auto word = std::find_if(found.begin(), found.end(), [&](const TFoundWord& w) { return w.Text == drawn.Text; });
    ASSERT_NE(word, found.end()) << Listed(found);
    EXPECT_GT(word->Confidence, 80);
    // The box is that of the word's own pixels, drawn alone.
    const TBitPicture alone = Draw(folder, drawn.Text, drawn.Where);
    const TPixelBox box = DarkBounds(alone);
    EXPECT_EQ(word->Box, box);
    // In the box: the lines' pixels stay, the text pixels are the word's
    // (or, where a letter's grey edge meets a line's, dark for both
    // together), and they are nearly all of its pixels off the lines.
    auto nearLine = [&](int x, int y) {
      for (int dy = -1; dy <= 1; ++dy)
        for (int dx = -1; dx <= 1; ++dx)
          if (crossings.Dark(x + dx, y + dy)) return true;
      return false;
    };
    int wordPixels = 0, marked = 0;
    for (int y = box.Top; y < box.Bottom; ++y)
      for (int x = box.Left; x < box.Right; ++x) {
        if (crossings.Dark(x, y)) {
          EXPECT_FALSE(text.Dark(x, y)) << x << "," << y;
          continue;
        }
        EXPECT_FALSE(text.Dark(x, y) && !alone.Dark(x, y) && !nearLine(x, y)) << x << "," << y;
        wordPixels += alone.Dark(x, y);
        marked += text.Dark(x, y);
      }
    EXPECT_GE(marked, wordPixels * 95 / 100);
  }
}

TEST_F(TextFinderTest, FindsWordsOfALineTogether) {
  std::string failure;
  auto finder = Open({"eng"}, failure);
  ASSERT_TRUE(finder) << failure;
  const TBitPicture picture = Draw(folder, "line", "-pointsize 24 -annotate +40+80 'Tank 42 full' "
                                                   "-annotate +40+200 Empty");
  const std::vector<std::uint8_t> grey = GreyOf(picture);
  const std::vector<TTextLine> lines = finder->FindText({picture.Width(), picture.Height(), grey.data()});
  ASSERT_EQ(lines.size(), 2u);
  ASSERT_EQ(lines[0].Words.size(), 3u);
  EXPECT_EQ(lines[0].Words[0].Text, "Tank");
  EXPECT_EQ(lines[0].Words[1].Text, "42");
  EXPECT_EQ(lines[0].Words[2].Text, "full");
  ASSERT_EQ(lines[1].Words.size(), 1u);
  EXPECT_EQ(lines[1].Words[0].Text, "Empty");
}

TEST_F(TextFinderTest, MissingLanguageDataIsNamedWithItsFileAndPackage) {
  setenv("TESSDATA_PREFIX", folder.Path().c_str(), 1);
  std::string failure;
  EXPECT_FALSE(Open({"eng"}, failure));
  unsetenv("TESSDATA_PREFIX");
  EXPECT_EQ(failure, "Tesseract's language data \"eng\" is not installed: " + (folder / "eng.traineddata") +
                         " is missing (Debian package tesseract-ocr-eng).");
  // Of several joined by "+", the one missing.
  EXPECT_FALSE(Open({"eng+zz_top"}, failure));
  EXPECT_NE(failure.find("\"zz_top\" is not installed"), std::string::npos) << failure;
  EXPECT_NE(failure.find("(Debian package tesseract-ocr-zz-top)"), std::string::npos) << failure;
}

TEST_F(TextFinderTest, FallsBackToTheNextLanguageAndNamesTheFirst) {
  std::string failure;
  EXPECT_TRUE(Open({"zz", "eng"}, failure)) << failure;
  EXPECT_FALSE(Open({"zz", "yy"}, failure));
  EXPECT_NE(failure.find("\"zz\""), std::string::npos) << failure;
}

TEST_F(TextFinderTest, AModuleThatCannotBeLoadedIsNamed) {
  std::string failure;
  EXPECT_FALSE(OpenTextFinder(folder / "none.so", {"eng"}, failure));
  EXPECT_EQ(failure.rfind("The text-finding module \"" + (folder / "none.so") + "\" cannot be loaded: ", 0), 0u)
      << failure;
}

}  // namespace
