/*
 * Checks how long options are read from the command line. ReadLongOptions works on the
 * application's Params in place: it takes out each long option with its value, stores the results
 * in Labels and Settings.Tactile, and leaves the other words in their order. ParseLabelOption is
 * then tried alone on single label values, accepted and refused.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/app.h"
#include "app/label_settings.h"
#include "app/long_options.h"
#include "support/recording_console.h"

namespace {

TEST(LongOptions, TakeTheirValuesAndLeaveTheOtherWords) {
  RecordingConsole console;
  TGraphicApp app;
  app.Con = &console;
  // A value may be the next word or follow "=". Only the first "=" splits, so "--label=1,2:a=b"
  // gives the text "a=b".
  app.Params = {"pic.bmp", "--label", "3,4:-i", "-s2", "--title=--help", "out.gra", "--braille-table",
                "de-g2.ctb", "--label=1,2:a=b", "-i"};
  app.ReadLongOptions();
  // A value is taken as it is, even one that looks like a switch or an option.
  EXPECT_EQ(app.Params, (std::vector<std::string>{"pic.bmp", "-s2", "out.gra", "-i"}));
  ASSERT_EQ(app.Labels.Labels.size(), 2u);
  EXPECT_EQ(app.Labels.Labels[0].Text, "-i");
  EXPECT_EQ(app.Labels.Labels[1].Text, "a=b");
  EXPECT_EQ(app.Labels.Title, "--help");
  EXPECT_EQ(app.Labels.BrailleTable, "de-g2.ctb");
  EXPECT_EQ(console.Output, "");
  // Compares addresses, so LongOptions() must give the same lasting table that FindLongOption
  // searches; a copy made for each call would fail here.
  for (const TLongOption& option : LongOptions()) EXPECT_EQ(FindLongOption(option.Name), &option);
  // Names match whole: "--labels" is not taken for "--label".
  EXPECT_EQ(FindLongOption("--labels"), nullptr);
}

TEST(LongOptions, SetTheTactileModes) {
  TGraphicApp app;
  app.Params = {"pic.png", "--outline", "--colours", "6", "--textures", "--clean=3", "--thin", "--check"};
  app.ReadLongOptions();
  EXPECT_EQ(app.Params, std::vector<std::string>{"pic.png"});
  // Starts from the defaults, so the comparison also catches a mode that was set without being
  // asked for.
  TTactileModes wanted;
  wanted.Outline = wanted.Textures = wanted.Thin = wanted.Check = true;
  wanted.Colours = 6;
  wanted.Clean = 3;
  EXPECT_EQ(app.Settings.Tactile, wanted);
  // Colour classes alone are the outline's.
  TTactileModes colours;
  colours.Colours = 2;
  EXPECT_TRUE(colours.Converts());
  EXPECT_FALSE(TTactileModes{}.Converts());
}

TEST(LabelOption, IsColumnRowAndTheRestAsText) {
  struct Case {
    const char* Value;
    // Zeros in the refused rows are fillers: the loop goes on before comparing them.
    int Column, Row;
    const char* Text;  // null: refused
  } cases[] = {
      {"12,30:Kitchen", 12, 30, "Kitchen"},
      {"1,1:Room: 3, 4", 1, 1, "Room: 3, 4"},
      {"175,270: x ", 175, 270, " x "},
      {"1,1: ", 0, 0, nullptr},  // blanks alone would place nothing
      {"1,1:\t \n", 0, 0, nullptr},
      {"007,8:x", 7, 8, "x"},
      {"0,1:x", 0, 0, nullptr},
      {"1,0:x", 0, 0, nullptr},
      {"1:x", 0, 0, nullptr},
      {"1,1:", 0, 0, nullptr},
      {"1,1", 0, 0, nullptr},
      {",1:x", 0, 0, nullptr},
      {"1,:x", 0, 0, nullptr},
      {"a,1:x", 0, 0, nullptr},
      {"1,1x:y", 0, 0, nullptr},
      {"-1,1:x", 0, 0, nullptr},
      {"123456,1:x", 0, 0, nullptr},
  };
  for (const Case& c : cases) {
    const std::optional<TLabelText> label = ParseLabelOption(c.Value);
    ASSERT_EQ(label.has_value(), c.Text != nullptr) << c.Value;
    if (!label) continue;
    EXPECT_EQ(label->Column, c.Column) << c.Value;
    EXPECT_EQ(label->Row, c.Row) << c.Value;
    EXPECT_EQ(label->Text, c.Text) << c.Value;
  }
}

}  // namespace
