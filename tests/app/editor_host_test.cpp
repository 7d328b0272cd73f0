// The program's side of the editor: the screen it opens and closes, the dots
// it hands the editor, the picture it reads again for F5, F6 and F7, and the
// output file it writes for a save and after leaving.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "editor_app_session.h"
#include "support/temp_folder.h"

namespace {

using namespace std::string_view_literals;
using Dots = std::vector<std::pair<int, int>>;

// The editor's start turns what the graphics start found into the end of the
// program: one line and exit code 1 for a refusal, error 8 for a screen that
// cannot be opened.
TEST(EditMatrix, AScreenThatCannotBeHadEndsTheProgram) {
  struct Case {
    const char* Name;
    std::function<void(EditorAppSession&)> Prepare;
    int ExitCode;
    std::string Output;  // the whole text, or its start when it ends in "..."
  };
  const Case cases[] = {
      {"no devices", [](EditorAppSession& s) { s.app->Devices = nullptr; }, 1, "Error registering driver: ..."},
      {"no display", [](EditorAppSession& s) { s.devices.Display = nullptr; }, 1, "Error registering driver: ..."},
      {"no video", [](EditorAppSession& s) { s.display.VideoAvailable = false; }, 1,
       "This video card is not supported.\n"},
      {"no screen", [](EditorAppSession& s) { s.display.ScreenCanOpen = false; }, 8,
       "Error!\r\r\n   Can not initiate Graphics\n"},
  };
  for (const Case& c : cases) {
    EditorAppSession s;
    c.Prepare(s);
    EXPECT_EQ(s.EditMatrix(), c.ExitCode) << c.Name;
    const std::string& out = s.console.Output;
    if (c.Output.ends_with("...")) {
      const std::string start = c.Output.substr(0, c.Output.size() - 3);
      EXPECT_TRUE(out.starts_with(start)) << c.Name << ": " << out;
      EXPECT_GT(out.size(), start.size() + 1) << c.Name << ": the driver's reason follows";
      EXPECT_EQ(out.find('\n'), out.size() - 1) << c.Name << ": one line";
    } else {
      EXPECT_EQ(out, c.Output) << c.Name;
    }
    EXPECT_FALSE(s.display.ScreenOpen()) << c.Name;
  }
}

// The editor opens on the paper the command line chose, in a window named
// after the output file; the dots drawn come back, the screen is closed.
TEST(EditMatrix, OpensOnThePaperAskedForAndHandsBackTheDots) {
  TempFolder folder;
  EditorAppSession s;
  s.InitFrom({folder / "new.gra", "-i", "-s4"});
  s.Then([&] {
    EXPECT_EQ(s.display.DocumentName(), "new.gra");
    EXPECT_EQ(PanelTextSeen(s, 0), "A4-H 2.5");
    EXPECT_EQ(PanelTextSeen(s, 1), "101 x 80");
    EXPECT_EQ(s.Pixel(6, 6), 15) << "the matrix frame";
    s.ClickDot(3, 4);
  });
  TEditorEnd end = TEditorEnd::WithoutWriting;
  EXPECT_EQ(s.EditMatrix(&end), -1);
  EXPECT_EQ(end, TEditorEnd::Write);
  EXPECT_TRUE(s.AllStepsRan());
  EXPECT_FALSE(s.display.ScreenOpen()) << "graphics closed on leaving";
  EXPECT_EQ(s.app->Matrix[4][3], 1);
  EXPECT_EQ(s.app->Matrix[4][4], 0);
}

// The paper's dots after a batch conversion with these switches (the
// picture's text found and labelled as --text asks).
TDotMatrix Converted(const std::string& picture, const std::string& output, std::vector<std::string> switches) {
  EditorAppSession s;
  s.app->PictureModuleFolder = MODULE_FOLDER;
  std::vector<std::string> params{picture, output, "-i"};
  params.insert(params.end(), switches.begin(), switches.end());
  s.InitFrom(params);
  s.app->ConvertPicture();
  s.app->PlaceTextLabels();
  return s.app->Matrix;
}

// The screen shows these dots on the paper: raised ones in the first dot
// colour, the rest black.
void ExpectShown(const EditorAppSession& s, const TDotMatrix& dots, const std::string& what) {
  for (int row = 0; row < s.app->PaperHeight(); ++row) {
    for (int column = 0; column < s.app->PaperWidth(); ++column) {
      ASSERT_EQ(s.DotColourSeen(column, row), dots[row][column] ? 14 : 0) << what << ": dot " << column << "," << row;
    }
  }
}

// A dot that is flat after the conversion, for a change by hand.
std::pair<int, int> FlatDot(const EditorAppSession& s, const TDotMatrix& dots) {
  for (int y = s.app->PaperHeight() - 1; y >= 0; --y) {
    for (int x = s.app->PaperWidth() - 1; x >= 0; --x) {
      if (!dots[y][x]) return {x, y};
    }
  }
  return {0, 0};
}

class EditorHost : public ::testing::Test {
 protected:
  TempFolder folder;
  const std::string picture = SourceRoot() + "/samples/house.bmp";
  std::string Out(const char* name) { return folder / name; }
};

// F5, F6 and F7 read the picture again as the batch conversion with those
// settings reads it; what was changed by hand is gone.
TEST_F(EditorHost, RereadsGiveWhatTheConversionGives) {
  EditorAppSession s;
  s.InitFrom({picture, Out("edit.gra"), "-g", "-i", "-d3"});
  const std::string ref = Out("ref.gra");
  struct Step {
    std::vector<std::uint8_t> Keys;
    std::vector<std::string> Switches;  // of the conversion the screen then shows
    const char* Darkness;
    const char* Resizing;
  };
  const Step steps[] = {
      {{scF5}, {"-d2"}, "2", "On"},
      {{scF6, scF6}, {"-d4"}, "4", "On"},
      {{scF7}, {"-d4", "-r"}, "4", "Off"},
      {{scF7}, {"-d4"}, "4", "On"},
  };
  TDotMatrix shown = Converted(picture, ref, {"-d3"});
  s.Then([&] { ExpectShown(s, shown, "the editor opens on the conversion"); });
  for (const Step& step : steps) {
    s.Then([&] {
      const auto [x, y] = FlatDot(s, shown);
      s.ClickDot(x, y);
      for (std::uint8_t key : step.Keys) s.Key(key);
    }).Then([&] {
      shown = Converted(picture, ref, step.Switches);
      ExpectShown(s, shown, step.Switches.back());
      EXPECT_EQ(PanelTextSeen(s, 3), step.Darkness);
      EXPECT_EQ(PanelTextSeen(s, 7), step.Resizing);
    });
  }
  EXPECT_EQ(s.EditMatrix(), -1);
  EXPECT_TRUE(s.AllStepsRan());
}

// Every reread key, from either way of converting and in the tactile modes,
// in turn to every darkness and back and through F7 between them, shows
// what a fresh batch conversion with the settings gives. A PNG whose rows
// its resized conversion reads is not read again once it was converted the
// ways asked for: its file is gone from then on.
TEST_F(EditorHost, EveryRereadShowsAFreshConversion) {
  const std::string png = folder / "drawing.png";
  struct Case {
    std::string Picture;
    std::vector<std::string> Switches;
    bool Direct;           // opened with -r
    int RemovedAfterKeys;  // -1: kept
  };
  // The fifth key is the first F7.
  const Case cases[] = {
      {picture, {}, false, -1},
      {picture, {"-r"}, true, -1},
      {picture, {"--outline"}, false, -1},
      {png, {"-w20h16"}, false, 0},
      {png, {"-w20h16", "-r"}, true, 5},
      {png, {"-w20h16", "--outline"}, false, 0},
      {png, {"-w20h16", "--colours", "3", "--textures"}, false, 0},
      {png, {"-w20h16", "--colours", "3", "-r"}, true, 5},
  };
  // F5 at 0 and F6 at 9 leave the darkness as it is.
  std::vector<std::uint8_t> keys = {scF5, scF5, scF5, scF5, scF7};
  for (int i = 0; i < 10; ++i) keys.push_back(scF6);
  keys.insert(keys.end(), {scF7, scF5, scF5, scF7, scF7, scF5});
  for (const Case& c : cases) {
    std::filesystem::copy_file(std::string(FIXTURES_DIR) + "/png_rgb.png", png,
                               std::filesystem::copy_options::overwrite_existing);
    const std::string fresh = folder / (c.Picture == png ? "fresh.png" : "fresh.bmp");
    std::filesystem::copy_file(c.Picture, fresh, std::filesystem::copy_options::overwrite_existing);
    std::string what = c.Picture;
    for (const std::string& word : c.Switches) what += " " + word;
    EditorAppSession s;
    s.app->PictureModuleFolder = MODULE_FOLDER;
    std::vector<std::string> params{c.Picture, Out("edit.gra"), "-g", "-i", "-d3"};
    params.insert(params.end(), c.Switches.begin(), c.Switches.end());
    s.InitFrom(params);
    int darkness = 3;
    bool resize = !c.Direct;
    auto freshDots = [&] {
      std::vector<std::string> switches{"-d" + std::to_string(darkness)};
      for (const std::string& word : c.Switches)
        if (word != "-r") switches.push_back(word);
      if (!resize) switches.push_back("-r");
      return Converted(fresh, Out("ref.gra"), switches);
    };
    int pressed = 0;
    auto removeWhenDue = [&] {
      if (pressed == c.RemovedAfterKeys) std::filesystem::remove(c.Picture);
    };
    s.Then([&] {
      ExpectShown(s, freshDots(), what + ": the first conversion");
      removeWhenDue();
    });
    for (std::uint8_t key : keys) {
      s.Then([&, key] { s.Key(key); }).Then([&, key] {
        ++pressed;
        if (key == scF5) darkness = std::max(darkness - 1, 0);
        if (key == scF6) darkness = std::min(darkness + 1, 9);
        if (key == scF7) resize = !resize;
        const std::string state = what + ": darkness " + std::to_string(darkness) + (resize ? " resized" : " direct");
        ExpectShown(s, freshDots(), state);
        EXPECT_EQ(PanelTextSeen(s, 3), std::to_string(darkness)) << state;
        EXPECT_EQ(PanelTextSeen(s, 7), resize ? "On" : "Off") << state;
        removeWhenDue();
      });
    }
    EXPECT_EQ(s.EditMatrix(), -1) << what;
    EXPECT_TRUE(s.AllStepsRan()) << what;
  }
}

// Shift+F5 and Shift+F6 open the picture again with a lower and a higher
// lightness threshold: the screen shows what the batch conversion with that
// -t gives, the darkness keys then convert with it, and Ctrl+Z gives back
// the lightness of the dots it brings back.
TEST_F(EditorHost, ShiftF5AndShiftF6ReadThePictureAgainWithAnotherLightness) {
  const std::string png = std::string(FIXTURES_DIR) + "/png_rgb.png";
  EditorAppSession s;
  s.app->PictureModuleFolder = MODULE_FOLDER;
  s.InitFrom({png, Out("edit.gra"), "-g", "-i", "-d3", "-w20h16"});
  struct Step {
    std::uint8_t Scan, Shift;
    int Times;
    std::vector<std::string> Switches;  // of the conversion the screen then shows
    const char* Lightness;
  };
  const Step steps[] = {
      {scF5, ssLeftShift, 1, {"-d3", "-t4"}, "4"},  // from Auto, one below 5
      {scF5, ssLeftShift, 1, {"-d3", "-t3"}, "3"},
      {scF6, ssLeftShift, 5, {"-d3", "-t8"}, "8"},
      {scF5, 0, 1, {"-d2", "-t8"}, "8"},
      {scZ, ssCtrl, 1, {"-d3", "-t8"}, "8"},
      {scZ, ssCtrl, 5, {"-d3", "-t3"}, "3"},
  };
  s.Then([&] { ExpectShown(s, Converted(png, Out("ref.gra"), {"-d3", "-w20h16"}), "the first conversion"); });
  for (const Step& step : steps) {
    s.Then([&] {
      for (int i = 0; i < step.Times; ++i) s.Key(step.Scan, step.Shift);
    }).Then([&] {
      std::vector<std::string> switches = step.Switches;
      switches.push_back("-w20h16");
      ExpectShown(s, Converted(png, Out("ref.gra"), switches), step.Switches[0] + " " + step.Switches[1]);
      EXPECT_EQ(PanelTextSeen(s, 5), step.Lightness);
    });
  }
  EXPECT_EQ(s.EditMatrix(), -1);
  EXPECT_TRUE(s.AllStepsRan());
}

// The shape asked for (--negative, --opaque) stays through every reread:
// of the darkness, of the resizing, and of the lightness, which opens the
// picture again.
TEST_F(EditorHost, RereadsKeepTheShape) {
  const std::string png = std::string(FIXTURES_DIR) + "/png_alpha.png";
  for (const std::string shape : {"--negative", "--opaque"}) {
    EditorAppSession s;
    s.app->PictureModuleFolder = MODULE_FOLDER;
    s.InitFrom({png, Out("edit.gra"), "-g", "-i", "-d3", "-w20h16", shape});
    struct Step {
      std::uint8_t Scan, Shift;
      std::vector<std::string> Switches;  // of the conversion the screen then shows
    };
    const Step steps[] = {
        {scF5, 0, {"-d2"}},
        {scF6, ssLeftShift, {"-d2", "-t6"}},
        {scF7, 0, {"-d2", "-t6", "-r"}},
    };
    s.Then([&] { ExpectShown(s, Converted(png, Out("ref.gra"), {"-d3", "-w20h16", shape}), shape); });
    for (const Step& step : steps) {
      s.Then([&] { s.Key(step.Scan, step.Shift); }).Then([&] {
        std::vector<std::string> switches = step.Switches;
        switches.insert(switches.end(), {"-w20h16", shape});
        ExpectShown(s, Converted(png, Out("ref.gra"), switches), shape + " " + switches.front());
      });
    }
    EXPECT_EQ(s.EditMatrix(), -1);
    EXPECT_TRUE(s.AllStepsRan()) << shape;
  }
}

// The picture's printed text stays removed and labelled through the
// rereads: each one shows what the batch conversion with --text braille and
// the reread's settings gives (words drawn by ImageMagick with DejaVu Sans).
TEST_F(EditorHost, RereadsKeepThePicturesTextAsBrailleLabels) {
  const std::string plan = folder / "plan.bmp";
  const std::string draw = "convert -size 600x400 xc:white -font /usr/share/fonts/truetype/dejavu/DejaVuSans.ttf "
                           "-fill black -pointsize 48 -annotate +40+100 Kitchen -pointsize 36 -annotate +330+320 Hall "
                           "-stroke black -strokewidth 6 -draw 'line 20,200 580,200' -threshold 50% -type bilevel "
                           "BMP3:" + plan;
  ASSERT_EQ(std::system(draw.c_str()), 0) << draw;
  const std::string ref = Out("ref.gra");
  TDotMatrix shown = Converted(plan, ref, {"--text", "braille"});
  ASSERT_NE(shown, Converted(plan, ref, {})) << "no text found and labelled";
  EditorAppSession s;
  s.app->PictureModuleFolder = MODULE_FOLDER;
  s.InitFrom({plan, Out("edit.gra"), "-g", "-i", "--text", "braille"});
  s.Then([&] {
    ExpectShown(s, shown, "the editor opens on the conversion with its labels");
    s.Key(scF5);
  }).Then([&] {
    ExpectShown(s, Converted(plan, ref, {"-d2", "--text", "braille"}), "F5");
    s.Key(scF7);
  }).Then([&] { ExpectShown(s, Converted(plan, ref, {"-d2", "-r", "--text", "braille"}), "F7"); });
  EXPECT_EQ(s.EditMatrix(), -1);
  EXPECT_TRUE(s.AllStepsRan());
}

// A braille graphic file for paper 76 x 112: dot (3, 0) and column 10 of rows 8 to 11.
std::string GraFile() {
  std::string text = "\x1b\x35";
  text += '\0';
  text += "\x1b\x07";
  for (int line = 0; line < 28; ++line) {
    std::string row(76, ' ');
    if (line == 0) row[3] = 'A';
    if (line == 2) row[10] = 'O';
    text += row + "\r\n";
  }
  return text + "\x1b\x06\x1a";
}

TEST_F(EditorHost, WithoutAPictureTheRereadKeysDoNothing) {
  const std::string gra = folder.Write("old.gra", GraFile());
  struct Case {
    const char* Name;
    std::vector<std::string> Params;
    Dots Start;
  };
  const Case cases[] = {
      {"only an output file", {Out("new.gra"), "-i"}, {}},
      {"a braille graphic file", {gra, "-i"}, {{3, 0}, {10, 8}, {10, 9}, {10, 10}, {10, 11}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    EditorAppSession s;
    s.InitFrom(c.Params);
    ASSERT_TRUE(s.app->Settings.OpenEditor);
    TDotMatrix dots{};
    for (auto [x, y] : c.Start) dots[y][x] = 1;
    s.Then([&] {
      ExpectShown(s, dots, "the editor opens on the file's dots");
      s.ClickDot(40, 40);
      s.Key(scF5);
      s.Key(scF6);
      s.Key(scF7);
    }).Then([&] {
      dots[40][40] = 1;
      ExpectShown(s, dots, "after the rereads");
      EXPECT_EQ(PanelTextSeen(s, 3), "3");
      EXPECT_EQ(PanelTextSeen(s, 7), "On");
    });
    EXPECT_EQ(s.EditMatrix(), -1);
    EXPECT_TRUE(s.AllStepsRan());
  }
}

TEST_F(EditorHost, LeavingTheEditorWritesTheDrawing) {
  const std::string gra = folder.Write("same.gra", GraFile());
  struct Case {
    const char* Name;
    std::vector<std::string> Params;
    std::string Output;
  };
  const Case cases[] = {
      {"a new drawing", {Out("new.gra"), "-i"}, Out("new.gra")},
      {"a braille graphic file replaced in place", {gra, "-i"}, gra},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    EditorAppSession s;
    s.InitFrom(c.Params);
    s.Then([&] {
      s.ClickDot(75, 111);
      s.ClickDot(3, 0, mbRight);  // eraser
      s.ClickDot(3, 0);
      s.Key(scEnter);
    });
    EXPECT_EQ(s.Run(), -1);
    const auto bytes = TempFolder::Read(c.Output);
    ASSERT_EQ(bytes.size(), 5u + 28 * 78 + 3);
    // Dot (75, 111): the last line, column 75, bottom dot of its group.
    EXPECT_EQ(bytes[5 + 27 * 78 + 75], 'H');
    EXPECT_EQ(bytes[5 + 3], ' ') << "dot (3, 0) erased";
  }
}

// Three lines for a paper of ten rows: the last one also sets rows 10 and 11,
// which are never shown and never written.
TEST_F(EditorHost, ABrailleGraphicFillingRowsBeyondThePaperIsWrittenAtThePapersSize) {
  const std::string gra = folder.Write(
      "old.gra", std::string("\x1b\x35\x00\x1b\x07OOOO@@@ ABC\r\n    GHIJKLMNO\r\nOOOOOOOOOOOOOO\r\n\x1b\x06\x1a"sv));
  EditorAppSession s;
  // Written elsewhere: the program would refuse to write it back over itself.
  s.InitFrom({gra, Out("out.gra"), "-i", "-w10", "-h10"});
  s.Then([&] {
    s.ClickDot(9, 9, mbRight);
    s.ClickDot(9, 9);  // the eraser on a dot of the last line
    s.Key(scTab);
  });
  EXPECT_EQ(s.Run(), -1);
  EXPECT_TRUE(s.AllStepsRan());
  EXPECT_EQ(TempFolder::Read(Out("out.gra")).size(), 5u + 3 * (10 + 2) + 3);
}

// F2 and Ctrl+S write now what Enter would write, and the editor goes on;
// a save that fails says so in the panel and leaves nothing behind.
TEST_F(EditorHost, SavingWritesWhatLeavingWouldAndTheEditorGoesOn) {
  EditorAppSession s;
  const std::string out = Out("saved.gra");
  s.InitFrom({out, "-i"});
  std::vector<unsigned char> saved;
  s.Then([&] {
    s.ClickDot(3, 4);
    s.Key(scF2);
  }).Then([&] {
    EXPECT_EQ(PanelTextSeen(s, 10), "Saved");
    saved = TempFolder::Read(out);
    ASSERT_EQ(saved.size(), 5u + 28 * 78 + 3);
    EXPECT_EQ(saved[5 + 1 * 78 + 3], 'A') << "dot (3, 4): line 1, top dot";
    s.ClickDot(5, 4);
    s.Key(scZ, ssCtrl);
  }).Then([&] {
    EXPECT_EQ(PanelTextSeen(s, 10), "Saved") << "back at what the file holds";
    EXPECT_EQ(TempFolder::Read(out), saved);
    s.ClickDot(7, 4);
    s.Key(scS, ssCtrl);
  }).Then([&] {
    EXPECT_EQ(PanelTextSeen(s, 10), "Saved");
    EXPECT_NE(TempFolder::Read(out), saved);
    saved = TempFolder::Read(out);
    s.Key(scEnter);
  });
  EXPECT_EQ(s.Run(), -1);
  EXPECT_TRUE(s.AllStepsRan());
  EXPECT_EQ(TempFolder::Read(out), saved) << "Enter writes what Ctrl+S wrote";

  // The output's folder removed while the editor is open.
  EditorAppSession failing;
  std::filesystem::create_directory(Out("missing"));
  failing.InitFrom({Out("missing/folder.gra"), "-i"});
  std::filesystem::remove(Out("missing"));
  failing.Then([&] {
    failing.ClickDot(3, 4);
    failing.Key(scF2);
  }).Then([&] {
    EXPECT_EQ(PanelTextSeen(failing, 10), "Not saved");
    EXPECT_EQ(failing.DotColourSeen(3, 4), 14);
  });
  EXPECT_EQ(failing.EditMatrix(), -1);
  EXPECT_TRUE(failing.AllStepsRan());
  EXPECT_FALSE(std::filesystem::exists(Out("missing")));
}

// F10 leaves without writing: the output file stays as F10 found it.
TEST_F(EditorHost, F10LeavesTheOutputFileAsItWas) {
  struct Case {
    const char* Name;
    std::function<void(EditorAppSession&)> Work;  // before F10
    bool Asks;
  };
  const Case cases[] = {
      {"nothing changed", [](EditorAppSession&) {}, false},
      {"changed", [](EditorAppSession& s) { s.ClickDot(3, 4); }, true},
      {"changed and saved", [](EditorAppSession& s) { s.ClickDot(3, 4), s.Key(scF2); }, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    EditorAppSession s;
    const std::string out = folder.Write("left.gra", "old bytes");
    s.InitFrom({out, "-i"});
    std::vector<unsigned char> file;
    s.Then([&] { c.Work(s); }).Then([&] {
      file = TempFolder::Read(out);
      s.Key(scF10);
    });
    if (c.Asks) s.Then([&] { s.Key(scY); });
    bool after = false;
    s.Then([&] { after = true; });
    EXPECT_EQ(s.Run(), -1);
    EXPECT_FALSE(after) << "the editor went on";
    EXPECT_EQ(TempFolder::Read(out), file);
    EXPECT_EQ(s.console.Output.find("Wrote"), std::string::npos) << "no summary of a file not written";
  }
}

}  // namespace
