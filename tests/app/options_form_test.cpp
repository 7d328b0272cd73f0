#include <gtest/gtest.h>

#include <string>

#include "app/app.h"
#include "platform/key_codes.h"
#include "support/scripted_console.h"

namespace {

// The form's window starts at screen column 5 and row 5: form line i is
// screen row i + 5, and its column c is screen column c + 4.
constexpr int RowOf(int line) { return line + 5; }
const std::string kIndent = "    ";

// An application with the default darkness and its own screen, for a table of cases.
struct FreshForm {
  FreshForm() {
    app.Con = &screen;
    app.Settings.Darkness = 3;
  }
  TGraphicApp app;
  ScriptedConsole screen;
};

class OptionsFormTest : public ::testing::Test {
 protected:
  void SetUp() override {
    app.Con = &con;
    // The start values that the defaults leave.
    app.Settings.Darkness = 3;
    app.Settings.Resize = true;
    app.Settings.OpenEditor = false;
    app.Settings.ShowForm = true;
    app.Settings.Paper.SizeIndex = 0;
    app.Settings.Paper.Asked.Width = 76;
    app.Settings.Paper.Asked.Height = 112;
  }

  void GoToLine(int line) {
    for (int i = 0; i < line; ++i) con.Keys({kTab});
  }

  // Runs the form; the queue's end reads as Enter, which leaves it.
  void RunForm() {
    app.OptionsForm();
    EXPECT_FALSE(con.KeysLeft()) << "the form left before every key was read";
  }

  TGraphicApp app;
  ScriptedConsole con;
};

TEST_F(OptionsFormTest, DefaultsShownAndKept) {
  RunForm();
  EXPECT_EQ(con.Row(3), "Select and input options (press ENTER to continue).");
  EXPECT_EQ(con.Row(4), "");
  EXPECT_EQ(con.Row(RowOf(0)), kIndent + "FILE     Input filename:");
  EXPECT_EQ(con.Row(RowOf(1)), kIndent + "        Output filename:");
  EXPECT_EQ(con.Row(RowOf(2)), kIndent + "INPUT    Input resizing:  (On) Off");
  EXPECT_EQ(con.Row(RowOf(3)), kIndent + "         Input darkness:  0 1 2 (3) 4 5 6 7 8 9");
  EXPECT_EQ(con.Row(RowOf(4)), kIndent + "        Input lightness:  (Auto) 1 2 3 4 5 6 7 8 9");
  EXPECT_EQ(con.Row(RowOf(5)), kIndent + "            Input shape:  (Dark) Light Opaque");
  EXPECT_EQ(con.Row(RowOf(6)), kIndent + "SIZE     printout paper:  (A4-V) A4-H A3-V");
  EXPECT_EQ(con.Row(RowOf(7)), kIndent + "           dot distance:  (2.5) 2.0 1.6");
  EXPECT_EQ(con.Row(RowOf(8)), kIndent + "      Custom (wNNNhNNN):");
  EXPECT_EQ(con.Row(RowOf(9)), kIndent + "EDIT  Graphic interface:  On (Off)");
  // No braille module beside a test program: the table when no language has one.
  EXPECT_EQ(con.Row(RowOf(10)), kIndent + "LABELS    Braille table:  en-ueb-g1.ctb");
  EXPECT_EQ(con.Row(RowOf(11)), kIndent + "TEXT    Text in picture:  (Keep) Remove Braille");
  EXPECT_EQ(con.Row(RowOf(12)), kIndent + "TACTILE      Conversion:  (Plain) Outline Textures");
  EXPECT_EQ(con.Row(RowOf(13)), kIndent + "         Colour classes:  (Off) 2 3 4 5 6 7 8");
  EXPECT_EQ(con.Row(RowOf(14)), kIndent + "     Clean groups under:");
  EXPECT_EQ(con.Row(RowOf(15)), kIndent + "             Thin lines:  On (Off)");
  EXPECT_EQ(con.Row(RowOf(16)), kIndent + "          Tactile check:  On (Off)");
  EXPECT_EQ(con.Row(RowOf(17)), "");

  // The cursor waits after the (empty) input name: window column 27.
  ASSERT_EQ(con.CursorAtKey().size(), 1u);
  EXPECT_EQ(con.CursorAtKey()[0], (ScriptedConsole::Position{27 + 4, RowOf(0)}));

  // Leaving: the whole screen is the window again, the cursor on row 22.
  EXPECT_TRUE(con.Screen().WindowIsWholeScreen());
  EXPECT_EQ(con.Screen().CursorColumn(), 1);
  EXPECT_EQ(con.Screen().CursorRow(), 22);
  EXPECT_EQ(app.Text.Mode, TTextMode::Keep);

  EXPECT_EQ(app.InputName, "");
  EXPECT_EQ(app.OutputName, "");
  EXPECT_TRUE(app.Settings.Resize);
  EXPECT_FALSE(app.Settings.OpenEditor);
  EXPECT_EQ(app.Settings.Darkness, 3);
  EXPECT_EQ(app.Settings.Paper.SizeIndex, 0);
  EXPECT_EQ(app.Settings.Paper.Asked.Width, 76);
  EXPECT_EQ(app.Settings.Paper.Asked.Height, 112);
}

TEST_F(OptionsFormTest, StartValuesFromTheCommandLineAreShown) {
  app.InputName = "pic.bmp";
  app.OutputName = "out.gra";
  app.Settings.Resize = false;
  app.Settings.OpenEditor = true;
  app.Settings.Paper.SizeIndex = 7;  // A3-V at 2.0
  RunForm();
  EXPECT_EQ(con.Row(RowOf(0)), kIndent + "FILE     Input filename:  pic.bmp");
  EXPECT_EQ(con.Row(RowOf(1)), kIndent + "        Output filename:  out.gra");
  EXPECT_EQ(con.Row(RowOf(2)), kIndent + "INPUT    Input resizing:  On (Off)");
  EXPECT_EQ(con.Row(RowOf(6)), kIndent + "SIZE     printout paper:  A4-V A4-H (A3-V)");
  EXPECT_EQ(con.Row(RowOf(7)), kIndent + "           dot distance:  2.5 (2.0) 1.6");
  EXPECT_EQ(con.Row(RowOf(9)), kIndent + "EDIT  Graphic interface:  (On) Off");
  EXPECT_EQ(con.CursorAtKey()[0], (ScriptedConsole::Position{27 + 7 + 4, RowOf(0)}));
  EXPECT_EQ(app.InputName, "pic.bmp");
  EXPECT_EQ(app.OutputName, "out.gra");
  EXPECT_FALSE(app.Settings.Resize);
  EXPECT_TRUE(app.Settings.OpenEditor);
  EXPECT_EQ(app.Settings.Paper.SizeIndex, 7);
  EXPECT_EQ(app.Settings.Paper.Asked.Width, 126);
  EXPECT_EQ(app.Settings.Paper.Asked.Height, 200);
}

TEST_F(OptionsFormTest, DarknessEightAndNineShowEveryChoice) {
  for (int darkness : {8, 9}) {
    SCOPED_TRACE(darkness);
    TGraphicApp form;
    ScriptedConsole screen;
    form.Con = &screen;
    form.Settings.Darkness = static_cast<std::uint8_t>(darkness);
    form.OptionsForm();
    const std::string expected = darkness == 9 ? "         Input darkness:  0 1 2 3 4 5 6 7 8 (9) "
                                               : "         Input darkness:  0 1 2 3 4 5 6 7 (8) 9 ";
    ASSERT_EQ(expected.size(), 48u);
    EXPECT_EQ(screen.Screen().RowText(RowOf(3)).substr(4, 49), expected + " ");
    EXPECT_EQ(form.Settings.Darkness, darkness);
  }
}

TEST_F(OptionsFormTest, ChoicesStepAndWrapBothWays) {
  struct Case {
    int line;
    std::uint8_t darkness;
    std::uint8_t key;  // extended code, or 32 for Space
    const char* shown;
    std::uint8_t darknessAfter;
    bool resizeAfter;
  } cases[] = {
      {3, 9, kxRight, "         Input darkness:  (0) 1 2 3 4 5 6 7 8 9", 0, true},
      {3, 0, kxLeft, "         Input darkness:  0 1 2 3 4 5 6 7 8 (9)", 9, true},
      {3, 1, kxLeft, "         Input darkness:  (0) 1 2 3 4 5 6 7 8 9", 0, true},
      {3, 4, ' ', "         Input darkness:  0 1 2 3 4 (5) 6 7 8 9", 5, true},
      {2, 3, kxRight, "INPUT    Input resizing:  On (Off)", 3, false},
      {2, 3, kxLeft, "INPUT    Input resizing:  On (Off)", 3, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.shown);
    TGraphicApp form;
    ScriptedConsole screen;
    form.Con = &screen;
    form.Settings.Darkness = c.darkness;
    form.Settings.Resize = true;
    for (int i = 0; i < c.line; ++i) screen.Keys({kTab});
    if (c.key == ' ') screen.Keys({' '});
    else screen.Extended(c.key);
    form.OptionsForm();
    EXPECT_EQ(screen.Row(RowOf(c.line)), kIndent + c.shown);
    EXPECT_EQ(form.Settings.Darkness, c.darknessAfter);
    EXPECT_EQ(form.Settings.Resize, c.resizeAfter);
    // After the change the cursor stands on the new "(".
    const std::size_t paren = std::string(c.shown).find('(');
    EXPECT_EQ(screen.CursorAtKey().back(),
              (ScriptedConsole::Position{static_cast<int>(paren) + 1 + 4, RowOf(c.line)}));
  }
}

TEST_F(OptionsFormTest, PaperAndDotDistanceGiveTheSizeRow) {
  GoToLine(6);
  con.Extended(kxLeft);   // A3-V
  con.Keys({kTab});
  con.Extended(kxLeft);   // 1.6
  con.Keys({kTab, kTab});
  con.Keys({' '});        // editor On
  RunForm();
  EXPECT_EQ(app.Settings.Paper.SizeIndex, 8);
  EXPECT_EQ(app.Settings.Paper.Asked.Width, 157);
  EXPECT_EQ(app.Settings.Paper.Asked.Height, 252);
  EXPECT_TRUE(app.Settings.OpenEditor);
  EXPECT_EQ(con.Row(RowOf(6)), kIndent + "SIZE     printout paper:  A4-V A4-H (A3-V)");
  EXPECT_EQ(con.Row(RowOf(7)), kIndent + "           dot distance:  2.5 2.0 (1.6)");
}

TEST_F(OptionsFormTest, LinesWrapWithTabArrowsAndShiftTab) {
  // Up from line 0 lands on line 16, the tactile check's choices, whose
  // cursor is on the chosen one; Tab from line 16 goes back to line 0; Down
  // and Shift+Tab step as Tab and Up.
  con.Extended(kxUp);
  con.Keys({kTab});
  con.Extended(kxShiftTab);
  con.Extended(kxDown);
  con.Extended(kxDown);
  con.Extended(kxDown);
  RunForm();
  // The cursor is seen before each read; an extended key is two reads.
  std::vector<ScriptedConsole::Position> seen = con.CursorAtKey();
  seen.pop_back();  // the final Enter that the queue's end gives
  // Up, Tab, Shift+Tab, Down, Down, Down: reads 0/72, 9, 0/15, 0/80, 0/80, 0/80.
  ASSERT_EQ(seen.size(), 11u);
  const std::vector<ScriptedConsole::Position> atKey = {
      {31, RowOf(0)}, {31, RowOf(0)},   // Up
      {34, RowOf(16)},                  // Tab
      {31, RowOf(0)}, {31, RowOf(0)},   // Shift+Tab
      {34, RowOf(16)}, {34, RowOf(16)}, // Down
      {31, RowOf(0)}, {31, RowOf(0)},   // Down
      {31, RowOf(1)}, {31, RowOf(1)},   // Down
  };
  EXPECT_EQ(seen, atKey);
  EXPECT_EQ(con.CursorAtKey().back(), (ScriptedConsole::Position{31, RowOf(2)}));
}

TEST_F(OptionsFormTest, TypingOnChoiceLinesAndSpaceOnTheCustomSizeLineChangeNothing) {
  for (int line : {2, 3, 4, 5, 6, 7, 9, 11}) {
    GoToLine(line == 2 || line == 9 || line == 11 ? 2 : 1);
    con.Type("a1.");
  }
  // Back to the custom size's text line (11 -> Up ... 8): Space changes
  // nothing there (on the name lines it is a blank).
  for (int i = 0; i < 3; ++i) con.Extended(kxUp);
  con.Keys({' '});
  RunForm();
  EXPECT_EQ(app.Labels.BrailleTable, "");
  EXPECT_EQ(con.Row(RowOf(0)), kIndent + "FILE     Input filename:");
  EXPECT_EQ(con.Row(RowOf(2)), kIndent + "INPUT    Input resizing:  (On) Off");
  EXPECT_EQ(con.Row(RowOf(3)), kIndent + "         Input darkness:  0 1 2 (3) 4 5 6 7 8 9");
  EXPECT_EQ(con.Row(RowOf(5)), kIndent + "            Input shape:  (Dark) Light Opaque");
  EXPECT_EQ(con.Row(RowOf(6)), kIndent + "SIZE     printout paper:  (A4-V) A4-H A3-V");
  EXPECT_EQ(con.Row(RowOf(7)), kIndent + "           dot distance:  (2.5) 2.0 1.6");
  EXPECT_EQ(con.Row(RowOf(8)), kIndent + "      Custom (wNNNhNNN):");
  EXPECT_EQ(con.Row(RowOf(9)), kIndent + "EDIT  Graphic interface:  On (Off)");
  EXPECT_EQ(con.Row(RowOf(11)), kIndent + "TEXT    Text in picture:  (Keep) Remove Braille");
  EXPECT_EQ(con.Row(RowOf(4)), kIndent + "        Input lightness:  (Auto) 1 2 3 4 5 6 7 8 9");
  EXPECT_EQ(app.Settings.Lightness, 0);
  EXPECT_EQ(app.InputName, "");
  EXPECT_TRUE(app.Settings.Resize);
  EXPECT_EQ(app.Settings.Darkness, 3);
  EXPECT_EQ(app.Settings.Paper.SizeIndex, 0);
  EXPECT_FALSE(app.Settings.OpenEditor);
  // Nothing but the form's own lines reached the screen.
  for (int row = RowOf(17); row <= 25; ++row) EXPECT_EQ(con.Row(row), "") << row;
}

TEST_F(OptionsFormTest, ATypedBrailleTableIsTakenAndOneLeftAsShownIsNot) {
  // Left as shown: the labels keep following the user's language.
  RunForm();
  EXPECT_EQ(app.Labels.BrailleTable, "");

  TGraphicApp typed;
  ScriptedConsole screen;
  typed.Con = &screen;
  typed.Labels.BrailleTable = "de-g2.ctb";  // from the command line
  for (int i = 0; i < 7; ++i) screen.Extended(kxUp);
  for (int i = 0; i < 6; ++i) screen.Keys({kBackspace});
  screen.Type("en-ueb-g2.ctb,x");  // a list, with its comma
  typed.OptionsForm();
  EXPECT_EQ(screen.Row(RowOf(10)), kIndent + "LABELS    Braille table:  de-en-ueb-g2.ctb,x");
  EXPECT_EQ(typed.Labels.BrailleTable, "de-en-ueb-g2.ctb,x");
}

TEST_F(OptionsFormTest, TheTextChoiceShowsTheCommandLinesAndStoresTheOneChosen) {
  app.Text.Mode = TTextMode::Remove;  // --text remove
  for (int i = 0; i < 6; ++i) con.Extended(kxUp);
  con.Extended(kxRight);
  RunForm();
  EXPECT_EQ(con.Row(RowOf(11)), kIndent + "TEXT    Text in picture:  Keep Remove (Braille)");
  EXPECT_EQ(app.Text.Mode, TTextMode::Braille);
}

TEST_F(OptionsFormTest, TheTactileModesShowTheCommandLinesAndStoreTheOnesChosen) {
  app.Settings.Tactile.Colours = 4;  // --colours 4 alone: the outline's classes
  app.Settings.Tactile.Clean = 12;
  app.Settings.Tactile.Check = true;
  // To line 12: the conversion one on, to the textures; the colours one
  // on, to 5; the clean line emptied; thin turned on.
  for (int i = 0; i < 5; ++i) con.Extended(kxUp);
  con.Extended(kxRight);
  con.Keys({kTab});
  con.Extended(kxRight);
  con.Keys({kTab, kBackspace, kBackspace, kTab, kSpace});
  RunForm();
  const char* shown[] = {"TACTILE      Conversion:  Plain Outline (Textures)",
                         "         Colour classes:  Off 2 3 4 (5) 6 7 8", "     Clean groups under:",
                         "             Thin lines:  (On) Off", "          Tactile check:  (On) Off"};
  for (int i = 0; i < 5; ++i) EXPECT_EQ(con.Row(RowOf(12 + i)), kIndent + shown[i]);
  TTactileModes wanted;
  wanted.Textures = wanted.Thin = wanted.Check = true;
  wanted.Colours = 5;
  EXPECT_EQ(app.Settings.Tactile, wanted);

  // Shown as given and left so: kept; Plain drops the colour classes.
  TGraphicApp kept;
  ScriptedConsole screen;
  kept.Con = &screen;
  kept.Settings.Tactile.Outline = true;
  kept.Settings.Tactile.Colours = 3;
  kept.Settings.Tactile.Clean = 12;
  kept.OptionsForm();
  EXPECT_EQ(screen.Row(RowOf(12)), kIndent + "TACTILE      Conversion:  Plain (Outline) Textures");
  EXPECT_EQ(screen.Row(RowOf(14)), kIndent + "     Clean groups under:  12");
  EXPECT_EQ(kept.Settings.Tactile.Colours, 3);
  EXPECT_EQ(kept.Settings.Tactile.Clean, 12);
  TGraphicApp plain;
  ScriptedConsole plainScreen;
  plain.Con = &plainScreen;
  plain.Settings.Tactile.Colours = 3;
  for (int i = 0; i < 5; ++i) plainScreen.Extended(kxUp);
  plainScreen.Extended(kxLeft);
  plain.OptionsForm();
  EXPECT_FALSE(plain.Settings.Tactile.Converts());
}

TEST_F(OptionsFormTest, TypedNamesTakeTheirCharactersAndSlashes) {
  con.Type("../pics/My_Pic-1.bmp");
  con.Keys({kTab});
  for (int i = 0; i < 20; ++i) con.Keys({kBackspace});  // the derived name
  con.Type("C:\\out dir+x.gra");  // a name keeps its blank; "+" is not a typed character
  RunForm();
  EXPECT_EQ(app.InputName, "../pics/My_Pic-1.bmp");
  EXPECT_EQ(app.OutputName, "C:\\out dirx.gra");
  EXPECT_EQ(con.Row(RowOf(0)), kIndent + "FILE     Input filename:  ../pics/My_Pic-1.bmp");
  EXPECT_EQ(con.Row(RowOf(1)), kIndent + "        Output filename:  C:\\out dirx.gra");
}

TEST_F(OptionsFormTest, BackspaceErasesTheLastCharacter) {
  app.InputName = "pic.bmp";
  con.Keys({kBackspace, kBackspace, kBackspace});
  con.Type("pcx");
  con.Keys({kTab});
  // The derived "pic.gra", then an empty name: nothing to erase.
  for (int i = 0; i < 8; ++i) con.Keys({kBackspace});
  RunForm();
  EXPECT_EQ(app.InputName, "pic.pcx");
  EXPECT_EQ(app.OutputName, "");
  EXPECT_EQ(con.Row(RowOf(0)), kIndent + "FILE     Input filename:  pic.pcx");
  EXPECT_EQ(con.Row(RowOf(1)), kIndent + "        Output filename:");
  // After the three backspaces the cursor stood after "pic.".
  EXPECT_EQ(con.CursorAtKey()[3], (ScriptedConsole::Position{27 + 4 + 4, RowOf(0)}));
}

TEST_F(OptionsFormTest, NamesStopAtFiftyEightTypedCharacters) {
  const std::string name58(58, 'n');
  con.Type(name58 + "xy");
  RunForm();
  EXPECT_EQ(app.InputName, name58);
}

TEST_F(OptionsFormTest, ALongerNameFromTheCommandLineIsKeptWholeAndCanBeShortened) {
  // Longer than the 58 that typing may reach, and than 127: never cut.
  const std::string longName = std::string(130, 'a') + ".bmp";
  app.InputName = longName;
  app.OutputName = std::string(70, 'b');
  con.Type("z");  // refused: the name is over the limit
  con.Keys({kTab});
  for (int i = 0; i < 13; ++i) con.Keys({kBackspace});
  con.Type("c");  // 57 characters now: accepted
  RunForm();
  EXPECT_EQ(app.InputName, longName);
  EXPECT_EQ(app.OutputName, std::string(57, 'b') + "c");
}

// A value longer than the 49 cells between its column and the window's last
// shows a mark and its tail; every line stays on its row, and the cursor
// stands after the last character shown.
TEST_F(OptionsFormTest, LongValuesScrollWithinTheirRow) {
  const std::string path = "/home/" + std::string(70, 'p') + "/pic.bmp";  // 84 characters
  const std::string label0 = "FILE     Input filename:  ", label1 = "        Output filename:  ";
  app.InputName = path;
  app.OutputName = "ü" + std::string(48, 'o');  // 49 characters: fits exactly
  con.Keys({kTab});
  con.Type("x");                                 // 50: scrolls
  con.Keys({kBackspace});                        // 49: whole again
  con.Keys({kBackspace});
  for (int i = 0; i < 48; ++i) con.Keys({kBackspace});  // empty
  const std::string typed = "typed_" + std::string(50, 't') + "01";  // 58 characters
  con.Type(typed);
  RunForm();

  struct Step {
    int Key;  // index into CursorAtKey: where the cursor stood before that key
    int Column;
    const char* What;
  };
  const int right = 4 + 76;  // the window's last column
  for (const Step& step : std::initializer_list<Step>{
           {0, right, "after the long input name"},
           {1, right, "after the output name that fills its cells"},
           {2, right, "after a typed character that made it scroll"},
           {3, right, "after the backspace that made it fit again"},
           {4, right - 1, "after one more backspace"},
           {52, 4 + 27, "on the emptied line"},
       })
    EXPECT_EQ(con.CursorAtKey()[static_cast<std::size_t>(step.Key)].Column, step.Column) << step.What;
  EXPECT_EQ(con.CursorAtKey().back(), (ScriptedConsole::Position{right, RowOf(1)}));

  EXPECT_EQ(con.Row(RowOf(0)), kIndent + label0 + "<" + path.substr(path.size() - 48));
  EXPECT_EQ(con.Row(RowOf(1)), kIndent + label1 + "<" + typed.substr(typed.size() - 48));
  EXPECT_EQ(con.Row(RowOf(2)), kIndent + "INPUT    Input resizing:  (On) Off");
  EXPECT_EQ(con.Row(RowOf(9)), kIndent + "EDIT  Graphic interface:  On (Off)");
  // No braille module beside a test program: the table when no language has one.
  EXPECT_EQ(con.Row(RowOf(10)), kIndent + "LABELS    Braille table:  en-ueb-g1.ctb");
  EXPECT_EQ(con.Row(RowOf(11)), kIndent + "TEXT    Text in picture:  (Keep) Remove Braille");
  EXPECT_EQ(con.Row(RowOf(17)), "");
  EXPECT_EQ(app.InputName, path);
  EXPECT_EQ(app.OutputName, typed);
}

// Characters, not bytes, decide what fits and where the tail starts.
TEST_F(OptionsFormTest, ALongNameInUtf8ScrollsByCharacters) {
  std::string name;
  for (int i = 0; i < 60; ++i) name += i % 2 ? "é" : "a";
  app.InputName = name;
  RunForm();
  std::string tail;
  for (int i = 60 - 48; i < 60; ++i) tail += i % 2 ? "é" : "a";
  EXPECT_EQ(con.Row(RowOf(0)), kIndent + "FILE     Input filename:  <" + tail);
  EXPECT_EQ(con.CursorAtKey()[0], (ScriptedConsole::Position{4 + 76, RowOf(0)}));
}

TEST_F(OptionsFormTest, EscLeavesLikeEnterKeepingTheChanges) {
  GoToLine(2);
  con.Extended(kxRight);
  con.Keys({kTab});
  con.Extended(kxLeft);
  con.Keys({kEsc});
  con.Keys({'x', kEnter});  // never read: the form has ended
  app.OptionsForm();
  EXPECT_FALSE(app.Settings.Resize);
  EXPECT_EQ(app.Settings.Darkness, 2);
  EXPECT_TRUE(con.KeysLeft());
}

TEST_F(OptionsFormTest, OtherKeysDoNothing) {
  con.Extended(kxF1);
  con.Keys({'+', '*', 1, 127});
  RunForm();
  EXPECT_EQ(con.Row(RowOf(0)), kIndent + "FILE     Input filename:");
  EXPECT_EQ(con.CursorAtKey().back(), (ScriptedConsole::Position{31, RowOf(0)}));
  EXPECT_EQ(app.InputName, "");
}

TEST_F(OptionsFormTest, CustomSizeGoesIntoRowFour) {
  struct Case {
    const char* typed;
    std::uint8_t sizeIndex;
    std::uint16_t width, height;   // in use after the form
    PaperSize row4;
  } cases[] = {
      {"w160h200", 4, 160, 200, {160, 200}},
      {"160x200", 4, 160, 200, {160, 200}},
      {"160X200", 4, 160, 200, {160, 200}},
      {"h200", 4, 76, 200, {126, 200}},   // the width stays the paper choice's
      {"W90", 4, 90, 112, {90, 100}},
      {"h", 4, 76, 0, {126, 0}},          // no digits: 0, refused later as out of range
      {"200", 0, 76, 112, {126, 100}},    // no letter: nothing
      {"h9999999", 4, 76, 65535, {126, 65535}},  // too many digits: the largest value
      {"w1h2w3", 4, 3, 2, {3, 2}},        // read from first to last
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    FreshForm f;
    TGraphicApp& form = f.app;
    ScriptedConsole& screen = f.screen;
    for (int i = 0; i < 8; ++i) screen.Keys({kTab});
    screen.Type(c.typed);
    form.OptionsForm();
    EXPECT_EQ(screen.Row(RowOf(8)), kIndent + "      Custom (wNNNhNNN):  " + c.typed);
    EXPECT_EQ(form.Settings.Paper.SizeIndex, c.sizeIndex);
    EXPECT_EQ(form.Settings.Paper.Asked.Width, c.width);
    EXPECT_EQ(form.Settings.Paper.Asked.Height, c.height);
    EXPECT_EQ(form.Settings.Paper.Sizes[4].Width, c.row4.Width);
    EXPECT_EQ(form.Settings.Paper.Sizes[4].Height, c.row4.Height);
  }
}

TEST_F(OptionsFormTest, CustomSizeTakesEightCharacters) {
  GoToLine(8);
  con.Type("w160h2005");
  RunForm();
  EXPECT_EQ(con.Row(RowOf(8)), kIndent + "      Custom (wNNNhNNN):  w160h200");
  EXPECT_EQ(app.Settings.Paper.Asked.Width, 160);
  EXPECT_EQ(app.Settings.Paper.Asked.Height, 200);
}

// The lightness line shows -tN (Auto without one) and stores the choice: Auto
// is no threshold given, 1 to 9 are -t1 to -t9.
TEST_F(OptionsFormTest, TheLightnessLineShowsAndStoresTheThreshold) {
  struct Case {
    std::uint8_t given;
    std::vector<std::uint8_t> keys;  // extended codes on the lightness line
    std::string shown;               // when the form was left
    std::uint8_t stored;
  } cases[] = {
      {0, {}, "(Auto) 1 2 3 4 5 6 7 8 9", 0},
      {7, {}, "Auto 1 2 3 4 5 6 (7) 8 9", 7},
      {0, {kxRight, kxRight, kxRight}, "Auto 1 2 (3) 4 5 6 7 8 9", 3},
      {9, {kxRight}, "(Auto) 1 2 3 4 5 6 7 8 9", 0},  // wraps
      {0, {kxLeft}, "Auto 1 2 3 4 5 6 7 8 (9)", 9},
  };
  for (const Case& c : cases) {
    FreshForm f;
    f.app.Settings.Lightness = c.given;
    for (int i = 0; i < 4; ++i) f.screen.Keys({kTab});
    for (std::uint8_t key : c.keys) f.screen.Extended(key);
    f.app.OptionsForm();
    EXPECT_EQ(f.screen.Row(RowOf(4)), kIndent + "        Input lightness:  " + c.shown) << int(c.given);
    EXPECT_EQ(f.app.Settings.Lightness, c.stored) << int(c.given);
  }
}

// The shape line shows --negative or --opaque (Dark without either) and
// stores the choice as those options would.
TEST_F(OptionsFormTest, TheShapeLineShowsAndStoresTheShape) {
  struct Case {
    TShapeRule given;
    std::vector<std::uint8_t> keys;  // extended codes on the shape line
    std::string shown;               // when the form was left
    TShapeRule stored;
  } cases[] = {
      {TShapeRule::DarkPixels, {}, "(Dark) Light Opaque", TShapeRule::DarkPixels},
      {TShapeRule::LightPixels, {}, "Dark (Light) Opaque", TShapeRule::LightPixels},
      {TShapeRule::OpaquePixels, {}, "Dark Light (Opaque)", TShapeRule::OpaquePixels},
      {TShapeRule::DarkPixels, {kxRight}, "Dark (Light) Opaque", TShapeRule::LightPixels},
      {TShapeRule::DarkPixels, {kxLeft}, "Dark Light (Opaque)", TShapeRule::OpaquePixels},  // wraps
      {TShapeRule::OpaquePixels, {kxRight}, "(Dark) Light Opaque", TShapeRule::DarkPixels},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.shown);
    FreshForm f;
    f.app.Settings.Shape = c.given;
    for (int i = 0; i < 5; ++i) f.screen.Keys({kTab});
    for (std::uint8_t key : c.keys) f.screen.Extended(key);
    f.app.OptionsForm();
    EXPECT_EQ(f.screen.Row(RowOf(5)), kIndent + "            Input shape:  " + c.shown);
    EXPECT_EQ(f.app.Settings.Shape, c.stored);
  }
}

// A custom size from the command line (or a braille graphic's own) starts the
// custom line and stays unless the form's size lines are changed.
TEST_F(OptionsFormTest, ACustomSizeIsShownAndKeptUnlessTheSizeIsChanged) {
  struct Case {
    const char* name;
    std::vector<std::uint8_t> keys;  // from the custom line
    std::string typed;
    std::uint8_t sizeIndex;
    int width, height;
  } cases[] = {
      {"left as shown", {}, "", 9, 160, 200},
      {"typed again", {kBackspace, kBackspace, kBackspace}, "150", 4, 160, 150},
      {"a paper chosen, the custom line cleared", {kBackspace, kBackspace, kBackspace, kBackspace, kBackspace,
        kBackspace, kBackspace, kBackspace, kTab, kTab, kTab, kTab, kTab, kTab, kTab, kTab, kTab, kTab, kTab, kTab, kTab,
        kTab, kTab, 0, kxRight}, "", 3, 101, 80},
      {"a paper chosen, the custom line left as shown",
       {kTab, kTab, kTab, kTab, kTab, kTab, kTab, kTab, kTab, kTab, kTab, kTab, kTab, kTab, kTab, 0, kxRight}, "", 3, 101,
       80},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    FreshForm f;
    TGraphicApp& form = f.app;
    ScriptedConsole& screen = f.screen;
    form.Settings.Paper.SizeIndex = 9;
    form.Settings.Paper.Sizes[9] = {160, 200};
    form.Settings.Paper.Asked.Width = 160;
    form.Settings.Paper.Asked.Height = 200;
    for (int i = 0; i < 8; ++i) screen.Keys({kTab});
    for (std::uint8_t key : c.keys) screen.Keys({key});
    screen.Type(c.typed);
    form.OptionsForm();
    if (c.keys.empty()) {
      EXPECT_EQ(screen.Row(RowOf(6)), kIndent + "SIZE     printout paper:  (A4-V) A4-H A3-V");
      EXPECT_EQ(screen.Row(RowOf(7)), kIndent + "           dot distance:  (2.5) 2.0 1.6");
      EXPECT_EQ(screen.Row(RowOf(8)), kIndent + "      Custom (wNNNhNNN):  w160h200");
    }
    EXPECT_EQ(form.Settings.Paper.SizeIndex, c.sizeIndex);
    EXPECT_EQ(form.Settings.Paper.Asked.Width, c.width);
    EXPECT_EQ(form.Settings.Paper.Asked.Height, c.height);
    EXPECT_EQ(form.Settings.Paper.Given, !c.keys.empty());
  }
}

// An output name derived from the input follows the input line as it is
// typed; one named on the command line or edited in the form stays.
TEST_F(OptionsFormTest, ADerivedOutputNameFollowsTheInput) {
  struct Case {
    const char* name;
    std::string output;
    bool derived;
    std::vector<std::uint8_t> keysBefore;  // on the output line, before the input is changed
    std::string shown, stored;
  } cases[] = {
      {"derived", "map.gra", true, {}, "chart.v2.gra", ""},
      {"none yet", "", false, {}, "chart.v2.gra", ""},
      {"named", "map.gra", false, {}, "map.gra", "map.gra"},
      {"edited", "map.gra", true, {kBackspace}, "map.gr", "map.gr"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    FreshForm f;
    TGraphicApp& form = f.app;
    ScriptedConsole& screen = f.screen;
    form.InputName = "map.bmp";
    form.OutputName = c.output;
    form.OutputDerived = c.derived;
    screen.Keys({kTab});
    for (std::uint8_t key : c.keysBefore) screen.Keys({key});
    screen.Extended(kxShiftTab);
    for (int i = 0; i < 7; ++i) screen.Keys({kBackspace});
    screen.Type("chart.v2.bmp");
    form.OptionsForm();
    EXPECT_EQ(screen.Row(RowOf(1)), kIndent + "        Output filename:  " + c.shown);
    EXPECT_EQ(form.InputName, "chart.v2.bmp");
    // A derived name is derived again when the form is left.
    EXPECT_EQ(form.OutputName, c.stored);
    EXPECT_EQ(form.OutputDerived, c.stored.empty());
  }
  // Emptied input: the derived output goes with it, so no new sheet is
  // written over the old picture's output.
  FreshForm f;
  TGraphicApp& form = f.app;
  ScriptedConsole& screen = f.screen;
  form.InputName = "map.bmp";
  form.OutputName = "map.gra";
  form.OutputDerived = true;
  for (int i = 0; i < 7; ++i) screen.Keys({kBackspace});
  form.OptionsForm();
  EXPECT_EQ(screen.Row(RowOf(1)), kIndent + "        Output filename:");
  EXPECT_EQ(form.OutputName, "");
}

}  // namespace

namespace {

// Names typed into the form go through the same name rules as those of the
// command line: the file-name part decides, nothing is cut.
TEST(OptionsFormInInit, TypedNamesFollowTheNameRules) {
  const std::string table = LETTER_TABLE_FILE;
  struct Case {
    std::string input, output;  // typed
    int exitCode;
    std::string inputAfter, outputAfter, error;
  } cases[] = {
      {"no.such.dir/pic", "", 2, "no.such.dir/pic.pcx", "no.such.dir/pic.gra",
       "Input file \"no.such.dir/pic.pcx\" error. Cannot initialize stream"},
      // A new drawing is not begun where it could not be written.
      {"", "my.drawings/a_long_drawing_name", 2, "", "my.drawings/a_long_drawing_name.gra",
       "Output file \"my.drawings/a_long_drawing_name.gra\" error. Cannot initialize stream"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.input + c.output);
    TGraphicApp app;
    ScriptedConsole con;
    app.Con = &con;
    app.ProgramPath = table.substr(0, table.rfind('/') + 1) + "dudivizi";
    con.Type(c.input);
    con.Keys({kTab});
    con.Type(c.output);
    EXPECT_EQ(ExitCodeOf([&] { app.Init(); }, -1), c.exitCode);
    EXPECT_EQ(app.InputName, c.inputAfter);
    EXPECT_EQ(app.OutputName, c.outputAfter);
    EXPECT_NE(con.Output().find(c.error), std::string::npos) << con.Output();
  }
}

}  // namespace

namespace {

TEST(OptionsFormUtf8, ANameInUtf8IsEditedByCharacters) {
  TGraphicApp app;
  ScriptedConsole con;
  app.Con = &con;
  app.Settings.Darkness = 3;
  app.InputName = "caf\xc3\xa9.bmp";  // 8 characters, 9 bytes
  for (int i = 0; i < 5; ++i) con.Keys({kBackspace});
  con.Type("e");
  app.OptionsForm();
  EXPECT_EQ(app.InputName, "cafe");
  EXPECT_EQ(con.Row(5), "    FILE     Input filename:  cafe");
  // The cursor stood after the 8 characters, not after 9 bytes.
  EXPECT_EQ(con.CursorAtKey()[0], (ScriptedConsole::Position{27 + 8 + 4, 5}));
}

// The keyboard gives a letter beyond ASCII as its PC character code (84h ä,
// E1h ß, E0h α); the name takes it in UTF-8, and Backspace takes it whole.
// Signs of the upper half (9Ch £, B3h a box line, F8h °) stay out of names.
TEST(OptionsFormUtf8, LettersBeyondAsciiAreTypedIntoNames) {
  TGraphicApp app;
  ScriptedConsole con;
  app.Con = &con;
  app.Settings.Darkness = 3;
  con.Type("pl\x84n\x9c\xb3\xf8\xe1\xe0");
  con.Keys({kBackspace});
  con.Type(".bmp");
  app.OptionsForm();
  EXPECT_EQ(app.InputName, "pl\xc3\xa4n\xc3\x9f.bmp");
  EXPECT_EQ(con.Row(5), "    FILE     Input filename:  pl\xc3\xa4n\xc3\x9f.bmp");
  EXPECT_EQ(con.Row(6), "            Output filename:  pl\xc3\xa4n\xc3\x9f.gra");
}

}  // namespace
