/*
 * Checks how command line words become file names and settings, how output names and endings are
 * derived, and how the usage screen reacts to a key. The tests of names and switches go through
 * Parse, which builds a fresh application for each call and runs only ReadCommandLine, so no case
 * sees what another one set. The usage screen test needs the exit code and the console text, so it
 * calls Init on a harness of its own.
 */
#include <gtest/gtest.h>

#include "app/file_names.h"
#include "document/paper_switches.h"
#include "support/app_harness.h"

namespace {

// Reads only the command line, after the defaults of Init.
struct Parsed {
  // Parse fills the fields by position, so their order here must match its return list.
  std::string input, output;
  // sizeIndex counts from 0: -s3 gives 2. A width or height of one's own gives 9, the table row
  // that row9 copies.
  int sizeIndex, width, height, darkness;
  bool startInterface, graphic, resize;
  PaperSize row9;
};

// Known values are set first, so that a switch without effect shows: "-d" without a digit leaves
// the darkness at 3. The results are copied out because the harness ends with the call.
Parsed Parse(std::vector<std::string> params) {
  AppHarness h(std::move(params));
  TGraphicApp& a = *h.app;
  a.Settings.Darkness = 3;
  a.Settings.Resize = true;
  a.Settings.ShowForm = true;
  a.Settings.Paper.Asked.Width = 76;
  a.Settings.Paper.Asked.Height = 112;
  a.ReadCommandLine();
  return {a.InputName, a.OutputName, a.Settings.Paper.SizeIndex, a.Settings.Paper.Asked.Width, a.Settings.Paper.Asked.Height, a.Settings.Darkness,
          a.Settings.ShowForm, a.Settings.OpenEditor, a.Settings.Resize, a.Settings.Paper.Sizes[9]};
}

// The first name is the input and the last the output, so of three names b.gra is dropped. Only
// the input gets an ending here; "out" stays "out".
TEST(CommandLine, FileNames) {
  struct Case {
    std::vector<std::string> params;
    std::string input, output;
  } cases[] = {
      {{"pic"}, "pic.pcx", ""},
      {{"pic.bmp", "out"}, "pic.bmp", "out"},
      {{"a.pcx", "b.gra", "c.gra"}, "a.pcx", "c.gra"},
      {{"/home/u/pics/a.bmp"}, "/home/u/pics/a.bmp", ""},  // absolute paths are names
      {{"../my.pics/pic"}, "../my.pics/pic.pcx", ""},      // dots in folders do not count
      {{"\\pics\\a.pcx"}, "", ""},                          // a switch group
      {{"-", "-", "-i"}, "-", "-"},                          // standard input and output
      {{"-d", "-", "-s2"}, "-", ""},                         // "-" is no switch's value
  };
  for (const Case& c : cases) {
    Parsed p = Parse(c.params);
    EXPECT_EQ(p.input, c.input) << c.params[0];
    EXPECT_EQ(p.output, c.output) << c.params[0];
  }
  // The i in "pics" is read as the switch -i, which turns the start interface off.
  EXPECT_FALSE(Parse({"\\pics\\a.pcx"}).startInterface);
}

// 304 characters, more than a length byte could count.
TEST(CommandLine, LongNamesAreKeptWhole) {
  std::string name(300, 'n');
  name += ".bmp";
  EXPECT_EQ(Parse({name}).input, name);
}

// A number for the darkness is one digit: -d12 gives 1. Later switches win, so -s1 after -w160
// -h200 brings back 76 x 112.
TEST(CommandLine, Switches) {
  struct Case {
    std::vector<std::string> params;
    int sizeIndex, width, height, darkness;
    bool startInterface, graphic, resize;
  } cases[] = {
      {{"-S3"}, 2, 118, 176, 3, true, false, true},
      {{"/s3"}, 2, 118, 176, 3, true, false, true},
      {{"_s3"}, 2, 118, 176, 3, true, false, true},
      {{"-s0"}, 0, 76, 112, 3, true, false, true},
      {{"-sg"}, 0, 76, 112, 3, true, false, true},  // g is taken by S
      {{"-s"}, 0, 76, 112, 3, true, false, true},
      {{"-d"}, 0, 76, 112, 3, true, false, true},
      {{"-d12"}, 0, 76, 112, 1, true, false, true},
      {{"-ig"}, 0, 76, 112, 3, false, true, true},
      {{"-R", "-s3d5"}, 2, 118, 176, 5, true, false, false},
      {{"-w160h200"}, 9, 160, 200, 3, true, false, true},
      {{"-w160", "-h200"}, 9, 160, 200, 3, true, false, true},
      {{"-w160", "-h200", "-s1"}, 0, 76, 112, 3, true, false, true},
      {{"-h"}, 9, 76, 0, 3, true, false, true},
      {{"-h99999999"}, 9, 76, 65535, 3, true, false, true},  // saturates, no wrap
      {{"-x!"}, 0, 76, 112, 3, true, false, true},
  };
  for (const Case& c : cases) {
    Parsed p = Parse(c.params);
    SCOPED_TRACE(c.params[0]);
    EXPECT_EQ(p.sizeIndex, c.sizeIndex);
    EXPECT_EQ(p.width, c.width);
    EXPECT_EQ(p.height, c.height);
    EXPECT_EQ(p.darkness, c.darkness);
    EXPECT_EQ(p.startInterface, c.startInterface);
    EXPECT_EQ(p.graphic, c.graphic);
    EXPECT_EQ(p.resize, c.resize);
  }
  // The size asked for must also reach row 9 of the table, since sizeIndex 9 points there.
  Parsed custom = Parse({"-w160", "-h200"});
  EXPECT_EQ(custom.row9.Width, 160);
  EXPECT_EQ(custom.row9.Height, 200);
}

TEST(FileNames, Rules) {
  EXPECT_EQ(DeriveOutputName("pic.bmp"), "pic.gra");
  EXPECT_EQ(DeriveOutputName("a.b.pcx"), "a.b.gra");
  EXPECT_EQ(DeriveOutputName("lesson.v1.bmp"), "lesson.v1.gra");
  EXPECT_EQ(DeriveOutputName("../pics/pic.bmp"), "../pics/pic.gra");
  EXPECT_EQ(DeriveOutputName("my.dir/pic.bmp"), "my.dir/pic.gra");
  EXPECT_EQ(DeriveOutputName("my.dir/pic"), "my.dir/pic.gra");
  // The ending is the last three characters in capitals, with or without a dot before them:
  // "mypcx" gives PCX, and the shorter "a." is taken whole.
  EXPECT_EQ(NameEnding("a."), "A.");
  EXPECT_EQ(NameEnding("dir/mypcx"), "PCX");
  EXPECT_EQ(NameEnding("x.Gra"), "GRA");
  EXPECT_TRUE(IsSwitchGroup("/s3"));
  EXPECT_FALSE(IsSwitchGroup("/tmp/a.bmp"));
  EXPECT_TRUE(IsSwitchGroup("\\pics\\a.pcx"));
  EXPECT_FALSE(IsSwitchGroup("pic.bmp"));
}

TEST(UsageScreen, YGoesOnOtherKeysEnd) {
  struct Case {
    std::vector<std::uint8_t> keys;
    int exitCode;
  } cases[] = {
      {{'y'}, 2},  // goes on; no names then ends with code 2
      {{'Y'}, 2},
      {{'n'}, 0},
      {{0, 59}, 0},  // a key without a character
      {{}, 0},       // no input at all reads as Enter
  };
  for (const Case& c : cases) {
    // With -i the start interface is off, so going on after Y runs into the missing names.
    AppHarness h({"-?", "-i"});
    h.console.Keys.assign(c.keys.begin(), c.keys.end());
    EXPECT_EQ(h.Init(), c.exitCode);
  }
  AppHarness shown({"-?"});
  shown.console.Keys = {'n'};
  shown.Init();
  EXPECT_NE(shown.console.Output.find(
                "\n\r\nUSAGE: Dudivizi [<input filename>...] [<output filename>] [-switches]\n\n"
                "<input filename>   name of graphic file with extention (*.PNG, *.JPG, *.JPEG,\n"),
            std::string::npos);
  // The n after the prompt is the key pressed, echoed by the program.
  EXPECT_NE(shown.console.Output.find("                   -? - help (dudivizi --help for every option)\n\n"
                                      "Press Y to run Dudivizi, any key to exit... n\n"),
            std::string::npos);
}

}  // namespace
