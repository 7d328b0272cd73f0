/*
 * Runs the application's startup on made-up command lines and small files, and checks the exit
 * code, the program state and the text it leaves. A harness built from the parameters holds the
 * application and a recording console, where messages collect in Output, the standard error lines
 * in Notes, and queued keys in Keys. Init gives back either the code the program ended with or
 * kInitReturned when startup went through. Settings such as the program path, the heap limit and
 * the queued keys have to be in place before Init is called, since startup already uses them.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>

#include "editor/view_geometry.h"
#include "support/app_harness.h"
#include "support/temp_folder.h"

namespace {

// The banner ends in line feed then carriage return, in that order. Output is compared as a whole
// string, so swapping the two breaks every case that expects the banner.
const std::string kBannerText = "Dudivizi v1.0 2000   braille graphics from pictures\n\r";

TEST(Init, ErrorsAreWrittenByteForByte) {
  // The line on standard error says why, in other words than the message.
  const std::string kEndingsRead = "(.png .jpg .gif .tif .webp .pnm .svg .pdf .bmp .pcx, or .gra)";
  auto kPaperRange = [](const std::string& size) {
    return "the paper is " + size + " dots; 2 to 175 wide and 2 to 270 high are made";
  };
  // Ends in a blank because the range message follows on the same line. The same text is expected
  // with -s2 given as well: choosing a numbered size does not supply the missing width.
  const std::string kLoneSide = "Switch -h150 needs -w too: a custom size takes both (-wNNNh150). ";
  const std::string kLoneSideReason = "-h150: a custom size needs -w too (-wNNNh150)";
  TempFolder dir;
  const std::string missing = dir / "x.pcx";
  const std::string folder = dir / "pics.bmp";
  // A folder with a picture's ending gets past the choice of format by name, so the failure comes
  // from opening it and ends with code 2, not 10.
  mkdir(folder.c_str(), 0755);
  // 200 bytes of 'x' (0x78) open without trouble but fail the check of the first byte, which gives
  // code 4.
  const std::string notAPicture = dir.Write("text.pcx", std::string(200, 'x'));
  struct Case {
    std::vector<std::string> params;
    int exitCode;
    std::string line;
    std::string reason;  // the line on standard error
  } cases[] = {
      {{"-i"}, 2, "   Input or output filename required", "no input or output file name given"},
      {{missing, "-i"}, 2, "   Input file \"" + missing + "\" error. Cannot initialize stream",
       missing + ": No such file or directory"},
      {{folder, "-i"}, 2, "   Input file \"" + folder + "\" error. Cannot initialize stream",
       folder + ": Is a directory"},
      {{notAPicture, "-i"}, 4, "   This is not a valid PCX or BMP image file",
       notAPicture + ": its first byte is not 0x0A, as a PCX picture's is"},
      {{"pic.doc", "-i"}, 10, "   Unable detect input file \"pic.doc\" format. ",
       "pic.doc: \".doc\" is the ending of no format it reads " + kEndingsRead},
      {{"a.", "out", "-i"}, 10, "   Unable detect input file \"a.\" format. ",
       "a.: its name has no ending that tells its format " + kEndingsRead},
      {{"new.gra", "-i", "-w1", "-h1"}, 7, "   Output image dimentions out of range", kPaperRange("1 x 1")},
      {{"new.gra", "-i", "-h150"}, 7, "   " + kLoneSide + "Output image dimentions out of range", kLoneSideReason},
      {{"new.gra", "-i", "-s2", "-h150"}, 7, "   " + kLoneSide + "Output image dimentions out of range",
       kLoneSideReason},
  };
  for (const Case& c : cases) {
    AppHarness h(c.params);
    EXPECT_EQ(h.Init(), c.exitCode) << c.params[0];
    // Compares the entire output, so an extra message or a second error would fail here too.
    EXPECT_EQ(h.console.Output, kBannerText + "Error!\r\r\n" + c.line + "\n") << c.params[0];
    EXPECT_EQ(h.console.Notes, "dudivizi: " + c.reason + "\n") << c.params[0];
  }
}

// Long options act before the letter table is read and before any other
// word, so a missing table asks for no key and a file name does nothing.
TEST(Init, LongOptionsComeFirst) {
  TempFolder dir;
  const std::string pic = dir.Write("map.bmp", std::string("BM"));
  const std::string table = std::string(LETTER_TABLE_FILE);
  struct Case {
    std::vector<std::string> params;
    // Must end in a slash, because the program's name is appended to it directly. The letter table
    // is looked for in this folder.
    std::string programFolder;
    int exitCode;
    // No banner is expected in these texts, unlike in the errors of the test above: long options
    // are dealt with before it is written.
    std::string output, errors;
  } cases[] = {
      {{"--help", "-?"}, dir / "", 0, "", ""},
      {{pic, "--version", "-i"}, table.substr(0, table.rfind('/') + 1), 0,
       "dudivizi 1.0\nletter table: " + table + "\n", ""},
      {{"--version"}, dir / "", 0, "dudivizi 1.0\nletter table: " + dir / "raradezi.zaz" + "\n",
       "dudivizi: " + dir / "raradezi.zaz" + ": No such file or directory\n"},
      {{pic, "-i", "--verbose", "--help"}, dir / "", 10,
       "Error!\r\r\n   Unknown option \"--verbose\". Try dudivizi --help.\n", "dudivizi: --verbose: unknown option\n"},
      {{"--"}, dir / "", 10, "Error!\r\r\n   Unknown option \"--\". Try dudivizi --help.\n",
       "dudivizi: --: unknown option\n"},
  };
  for (const Case& c : cases) {
    AppHarness h(c.params);
    h.app->ProgramPath = c.programFolder + "dudivizi";
    // One key is queued and must still be there afterwards. A question about the missing table or
    // the usage screen would have taken it.
    h.console.Keys = {'y'};
    EXPECT_EQ(h.InitAndRun(), c.exitCode) << c.params[0];
    EXPECT_FALSE(std::filesystem::exists(dir / "map.gra")) << c.params[0];
    EXPECT_EQ(h.console.Keys.size(), 1u) << c.params[0] << ": a key was read";
    // The text of --help is too long to spell out in the table; it is compared with the usage
    // screen below.
    if (c.params[0] != "--help") {
      EXPECT_EQ(h.console.Output, c.output) << c.params[0];
    }
    EXPECT_EQ(h.console.Notes, c.errors) << c.params[0];
  }
  AppHarness help({"--help"});
  help.Init();
  AppHarness usage({"-?"});
  // The 'n' answers the question that ends the usage screen, and its echo is part of the question
  // text cut off below.
  usage.console.Keys = {'n'};
  usage.Init();
  // The usage screen without its question, the long options below its letters.
  const std::string question = "\nPress Y to run Dudivizi, any key to exit... n\n";
  // Has to stop the test on failure: with an output shorter than the question, the unsigned
  // subtraction below would wrap round.
  ASSERT_TRUE(usage.console.Output.ends_with(question));
  const std::string letters = usage.console.Output.substr(0, usage.console.Output.size() - question.size());
  EXPECT_TRUE(help.console.Output.starts_with(letters + "--options          --help - ")) << help.console.Output;
}

// A 1-bit BMP header of the given size with a black-and-white palette and
// no rows: every check of Init looks at the header only.
std::string BmpHeader(std::int32_t width, std::int32_t height) {
  // Writes the low bytes of a number, lowest first: le(62, 4) gives 3E 00 00 00.
  auto le = [](std::uint32_t v, int bytes) {
    std::string out;
    for (int i = 0; i < bytes; ++i) out += static_cast<char>(v >> (8 * i) & 0xFF);
    return out;
  };
  // 62 is both the file's size and the offset of the rows: 14 bytes of file header, 40 of picture
  // header and 8 of palette. As no rows follow, the file ends just where they should begin.
  std::string file = "BM" + le(62, 4) + le(0, 4) + le(62, 4);
  file += le(40, 4) + le(static_cast<std::uint32_t>(width), 4) + le(static_cast<std::uint32_t>(height), 4);
  // One plane and one bit a pixel, then 24 zero bytes that fill the picture header up to its 40
  // bytes (4 + 4 + 4 + 2 + 2 + 24).
  file += le(1, 2) + le(1, 2) + std::string(24, '\0');
  return file + le(0, 4) + le(0xFFFFFF, 4);
}

// The order of the checks shows in the exit code: a paper of 200 x 100 alone would give 7, so 6 or
// 10 proves that the picture was judged before it.
TEST(Init, PictureChecksComeBeforeTheSizeCheckAndReleaseTheStrip) {
  TempFolder dir;
  struct Case {
    std::string picture;
    std::vector<std::string> size;
    int exitCode;
    std::string line;
  } cases[] = {
      // Too wide a picture and too wide a paper: the picture is judged first.
      {BmpHeader((1 << 20) + 1, 10), {"-w200", "-h100"}, 6, "   Image is too big"},
      // So is a picture to be reduced that ends before its last row.
      {BmpHeader(7000, 10), {"-w200", "-h100"}, 10,
       "   Picture file \"" + dir / "pic.bmp" + "\" is damaged: it ends after 0 of its 10 rows."},
      // The strip was taken before the size check refuses the paper.
      {BmpHeader(40, 40), {"-w1", "-h1"}, 7, "   Output image dimentions out of range"},
      // 100 pixels a dot, found by the fitting after the strip was taken.
      {BmpHeader(200, 200), {"-w2", "-h2"}, 6, "   Image is too big"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.size[0]);
    std::vector<std::string> params = {dir.Write("pic.bmp", c.picture), dir / "out.gra", "-i"};
    params.insert(params.end(), c.size.begin(), c.size.end());
    AppHarness h(params);
    EXPECT_EQ(h.Init(), c.exitCode);
    EXPECT_EQ(h.console.Output, kBannerText + "Error!\r\r\n" + c.line + "\n");
    // Holds for each refusal, whether it came before the strip was taken or after.
    EXPECT_FALSE(h.app->Strip);
  }
  EXPECT_FALSE(std::filesystem::exists(dir / "out.gra"));
}

TEST(Init, NewGraphicWhenTheGraFileDoesNotExist) {
  TempFolder dir;
  AppHarness h({dir / "new.gra", "-i"});
  ASSERT_EQ(h.Init(), kInitReturned);
  EXPECT_TRUE(h.app->Settings.OpenEditor);
  EXPECT_EQ(h.app->InputName, "");
  EXPECT_EQ(h.app->OutputName, dir / "new.gra");
  EXPECT_FALSE(h.app->Strip);
}

TEST(Init, ExistingGraFileIsOpenedForTheEditor) {
  TempFolder dir;
  // The length is given because the text holds a zero byte; without it the string would end after
  // two bytes.
  std::string file = dir.Write("old.gra", std::string("\x1b\x35\x00\x1b\x07", 5));
  AppHarness h({file, "-i"});
  ASSERT_EQ(h.Init(), kInitReturned);
  EXPECT_TRUE(h.app->Settings.OpenEditor);
  EXPECT_EQ(h.app->Format, fmtGra);
  EXPECT_EQ(h.app->OutputName, file);
  // Init leaves the file open, ready for the drawing to be read from it later.
  EXPECT_TRUE(h.app->InStream.IsOpen());
  EXPECT_FALSE(h.app->Strip);
}

TEST(Init, UnreadableGraFileIsAnErrorNotANewDrawing) {
  TempFolder dir;
  std::string folder = dir / "drawing.gra";
  // The name exists but cannot be read as a file. Only a name that does not exist starts a new
  // drawing; taking this one for new would hide the error until the drawing is saved.
  mkdir(folder.c_str(), 0755);
  AppHarness h({folder, "-i"});
  EXPECT_EQ(h.Init(), 2);
  EXPECT_NE(h.console.Output.find("Input file \"" + folder + "\" error. Cannot initialize stream"),
            std::string::npos);
}

TEST(Init, OutputNamingTheInputPictureIsRefused) {
  TempFolder dir;
  std::string pic = dir.Write("pic.bmp", std::string("BM"));
  // A name with a picture's ending is one more picture, never the output:
  // the picture is reached through a link with an output's name.
  std::string otherSpelling = dir / "./link.gra";
  // The two names differ in every part, so comparing them as text would find no clash. The refusal
  // shows that the link is followed to the picture itself.
  std::filesystem::create_symlink(pic, otherSpelling);
  AppHarness h({pic, otherSpelling, "-i"});
  EXPECT_EQ(h.Init(), 3);
  EXPECT_NE(h.console.Output.find("   Output file \"" + otherSpelling +
                                  "\" would overwrite the input picture. "
                                  "Sorry, I need output filename?\n"),
            std::string::npos);
}

TEST(Init, ViewGeometryForEveryPaperSize) {
  struct Case {
    std::vector<std::string> size;
    // The pitch is expected to be the same across and down. It shrinks as the paper grows: 45 for
    // 10 x 10 dots, but 1 for the largest paper, 175 x 270.
    int pitch, gap;
  } cases[] = {
      {{"-s1"}, 4, 1}, {{"-s2"}, 3, 1}, {{"-s3"}, 2, 2}, {{"-s4"}, 5, 1}, {{"-s5"}, 4, 1},
      {{"-s6"}, 3, 2}, {{"-s7"}, 2, 1}, {{"-s8"}, 2, 1}, {{"-s9"}, 1, 2},
      {{"-w10h10"}, 45, 1}, {{"-w175h40"}, 3, 1}, {{"-w110h91"}, 5, 1}, {{"-w175h270"}, 1, 1},
  };
  TempFolder dir;
  for (const Case& c : cases) {
    std::vector<std::string> params = {dir / "new.gra", "-i"};
    params.insert(params.end(), c.size.begin(), c.size.end());
    AppHarness h(params);
    ASSERT_EQ(h.Init(), kInitReturned) << c.size[0];
    // The editor's view of the paper Init chose.
    const TViewGeometry view = ViewGeometryFor(h.app->Settings.Paper.SizeIndex, h.app->Settings.Paper.Sizes[h.app->Settings.Paper.SizeIndex]);
    EXPECT_EQ(view.PitchX, c.pitch) << c.size[0];
    EXPECT_EQ(view.PitchY, c.pitch) << c.size[0];
    EXPECT_EQ(view.CellDotGap, c.gap) << c.size[0];
  }
}

TEST(Init, MissingLetterTableAsksForAKeyAndGoesOn) {
  TempFolder dir;
  AppHarness h({dir / "new.gra", "-i"});
  h.app->ProgramPath = dir / "dudivizi";
  // The 0 and the 59 together are one key press, so only 'x' may be left. Reading a single byte
  // would leave two and let the 59 answer some later question.
  h.console.Keys = {0, 59, 'x'};  // an extended key is read whole
  ASSERT_EQ(h.Init(), kInitReturned);
  EXPECT_EQ(h.console.Keys.size(), 1u);
  // Without the form the screen is not cleared: the message stays.
  EXPECT_EQ(h.console.Clears, 0);
  // Position 0 means that the message comes before any other output, the banner included.
  EXPECT_EQ(h.console.Output.find("Dudivizi table file error. Press any key to continue... \n"), 0u);
  EXPECT_EQ(h.console.Notes, "dudivizi: " + dir / "raradezi.zaz" + ": No such file or directory\n");
  // Without its file the table is all zeros, so no character has a cell with dots.
  for (std::uint8_t cell : h.app->BrailleTable) EXPECT_EQ(cell, 0);
}

TEST(Init, NoMemoryForTheStrip) {
  TempFolder dir;
  // 128 bytes is the length of a PCX header, and the first is the 0x0A that the format check asks
  // for, so startup gets as far as taking memory.
  std::string pic = dir.Write("pic.pcx", std::string(128, '\x0a'));
  AppHarness h({pic, dir / "out.gra", "-i"});
  // Set before Init, and too low for the strip, so that taking it fails with code 5.
  h.app->HeapLimit = 60000;
  EXPECT_EQ(h.Init(), 5);
  EXPECT_NE(h.console.Output.find("   Not enough memory\n"), std::string::npos);
  EXPECT_FALSE(h.app->Strip);
}

}  // namespace
