// The label tool (Alt+T): a line typed in the panel, translated by the host
// and placed with its first cell's dot 3 where the user clicked.
#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "document/braille_label.h"
#include "editor/tool_bar.h"
#include "editor_session.h"
#include "platform/shift_state.h"

namespace {

using Dots = std::vector<std::pair<int, int>>;

// Scan codes of the US layout for the characters the tests type.
std::uint8_t ScanOf(char c) {
  constexpr std::string_view kRows[] = {"1234567890", "qwertyuiop", "asdfghjkl", "zxcvbnm"};
  constexpr std::uint8_t kFirst[] = {0x02, 0x10, 0x1E, 0x2C};
  const char lower = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  for (int r = 0; r < 4; ++r) {
    if (const std::size_t at = kRows[r].find(lower); at != std::string_view::npos) {
      return static_cast<std::uint8_t>(kFirst[r] + at);
    }
  }
  return scSpace;
}

void Type(EditorSession& s, std::string_view text) {
  for (char c : text) s.Key(ScanOf(c), std::isupper(static_cast<unsigned char>(c)) ? ssLeftShift : 0);
}

constexpr std::uint8_t scT = 0x14;

// "Room 12" in en-ueb-g1: the capital sign, r o o m, a blank, the number
// sign, a b.
const std::vector<TBrailleCell> kRoom12 = {0x20, 0x17, 0x15, 0x15, 0x0D, 0x00, 0x3C, 0x01, 0x03};

std::vector<std::pair<int, int>> RaisedOf(const TDotMatrix& m, PaperSize paper) {
  std::vector<std::pair<int, int>> dots;
  for (int row = 0; row < paper.Height; ++row) {
    for (int column = 0; column < paper.Width; ++column) {
      if (m[row][column]) dots.emplace_back(column, row);
    }
  }
  return dots;
}

TEST(LabelTool, ClickTypeEnterPlacesTheTranslationAsOneStep) {
  for (const std::uint8_t size : {0, 2}) {  // g = 1 and g = 2
    SCOPED_TRACE(static_cast<int>(size));
    EditorSession s(size);
    const int g = s.View().CellDotGap;
    // The drawing under the label: a row of raised dots through its cells.
    for (int column = 0; column < s.Width(); ++column) s.Start[30 - g][column] = 1;
    TDotMatrix expected = s.Start;
    ASSERT_EQ(PlaceLabel(expected, s.Setup.Paper, g, {5, 30 - 2 * g, kRoom12}).Refusal, LabelRefusal::None);
    s.Then([&] {
      s.Key(scF3);  // the eraser: a label raises its dots all the same
      s.MoveToDot(40, 40);
      s.Key(scT, ssAlt);
      s.ClickDot(5, 30);  // the first cell's dot 3 goes here, and nothing is drawn
      Type(s, "Room 13");
      s.Key(scBackspace);
      Type(s, "2");
    }).Then([&] {
      EXPECT_TRUE(s.State().Label.Open);
      EXPECT_EQ(s.Dots(), s.Start) << "nothing is placed before Enter";
      EXPECT_EQ(PanelTextSeen(s, 11), "Label");
      EXPECT_EQ(PanelTextSeen(s, 12), "Room 12_");
      EXPECT_EQ(PanelTextSeen(s, 9), "6,31") << "the panel shows where it goes";
      s.Key(scEnter);
    }).Then([&] {
      EXPECT_FALSE(s.State().Label.Open);
      EXPECT_EQ(s.host.Translated, (std::vector<std::string>{"Room 12"}));
      EXPECT_EQ(RaisedOf(s.Dots(), s.Setup.Paper), RaisedOf(expected, s.Setup.Paper));
      EXPECT_EQ(s.DotColourSeen(5 + g, 30), 14) << "dot 6 of the capital sign is shown";
      EXPECT_EQ(PanelTextSeen(s, 11), "Label") << "the tool stays, for the next label";
      EXPECT_EQ(PanelTextSeen(s, 12), "");
      EXPECT_EQ(s.State().DrawTool, TDrawTool::Label);
      EXPECT_EQ(PanelTextSeen(s, 10), "Changed");
      s.Key(scZ, ssCtrl);
    }).Then([&] {
      EXPECT_EQ(s.Dots(), s.Start) << "one undo takes the whole label away";
      s.Key(scZ, ssCtrl | ssLeftShift);
    }).Then([&] { EXPECT_EQ(s.Dots(), expected) << "and redo brings it back"; });
    EXPECT_EQ(s.Run(), TEditorEnd::Write);
    EXPECT_TRUE(s.AllStepsRan());
  }
}

TEST(LabelTool, ALabelThatDoesNotFitIsRefusedInThePanelAndEscDropsIt) {
  EditorSession s;  // 76 x 112, g = 1
  s.Then([&] {
    s.MoveToDot(60, 10);
    s.Key(scT, ssAlt);  // at the cursor, which follows the pointer
    Type(s, "Kitchen");  // eight cells: columns 61 to 83
    s.Key(scEnter);
  }).Then([&] {
    EXPECT_TRUE(s.State().Label.Open) << "the line stays, to be shortened or moved";
    EXPECT_EQ(s.State().Label.Problem, TLabelProblem::OffPaper);
    EXPECT_TRUE(s.RaisedDots().empty());
    std::uint8_t colour = 0;
    EXPECT_EQ(PanelTextSeen(s, 13, &colour), "Does not");
    EXPECT_EQ(colour, 14);
    EXPECT_EQ(PanelTextSeen(s, 14), "fit");
    EXPECT_EQ(PanelTextSeen(s, 10), "") << "nothing changed";
    // The whole reason, as the command line gives it, in a window.
    EXPECT_EQ(MessageSeen(s), (std::vector<std::string>{"Label \"Kitchen\" does not fit on the paper of 76 x 112",
                                                        "dots: its 8 cells need columns 61 to 83, rows 9 to 11."}));
    s.Key(scEsc);  // closes the window, and does nothing else
  }).Then([&] {
    EXPECT_TRUE(MessageSeen(s).empty());
    EXPECT_TRUE(s.State().Label.Open);
    EXPECT_EQ(PanelTextSeen(s, 13), "Does not");
    s.Key(scBackspace);  // any key takes the reason away
  }).Then([&] {
    EXPECT_EQ(PanelTextSeen(s, 13), "Enter:put");
    EXPECT_EQ(PanelTextSeen(s, 14), "Esc: drop");
    s.ClickDot(2, 1);  // dot 1 would lie above the paper
    s.Key(scEnter);
  }).Then([&] {
    EXPECT_EQ(s.State().Label.Problem, TLabelProblem::OffPaper);
    s.Key(scEsc);
    s.Key(scEsc);
  }).Then([&] {
    EXPECT_FALSE(s.State().Label.Open);
    EXPECT_TRUE(s.RaisedDots().empty());
    EXPECT_EQ(PanelTextSeen(s, 11), "Label");
    for (int line = 12; line <= 14; ++line) EXPECT_EQ(PanelTextSeen(s, line), "") << line;
    EXPECT_EQ(s.editor->History().StateId(), s.State().SavedState) << "no step in the history";
  });
  EXPECT_EQ(s.Run(), TEditorEnd::Write);
  EXPECT_TRUE(s.AllStepsRan());
}

TEST(LabelTool, ACharacterTheTableHasNoBrailleForIsRefused) {
  EditorSession s;
  s.host.BrailleTable = "es-g1.ctb";  // without "#"
  s.Then([&] {
    s.MoveToDot(10, 20);
    s.Key(scT, ssAlt);
    Type(s, "a");
    s.Key(0x04, ssLeftShift);  // #
    s.Key(scEnter);
  }).Then([&] {
    EXPECT_TRUE(s.State().Label.Open) << "the line stays, to be mended";
    EXPECT_EQ(s.State().Label.Problem, TLabelProblem::NoBraille);
    EXPECT_TRUE(s.RaisedDots().empty()) << "no escape of its code placed";
    EXPECT_EQ(PanelTextSeen(s, 13), "Not in");
    EXPECT_EQ(PanelTextSeen(s, 14), "table");
    EXPECT_EQ(MessageSeen(s), (std::vector<std::string>{"Label \"a#\" holds \"#\" (U+0023), which braille table",
                                                        "\"es-g1.ctb\" has no braille for."}));
    s.Key(scSpace);  // closes the window: no blank typed
    s.Key(scBackspace);
    s.Key(scEnter);
  }).Then([&] { EXPECT_EQ(s.RaisedDots(), (Dots{{10, 18}})) << "a, once the # is gone"; });
  EXPECT_EQ(s.Run(), TEditorEnd::Write);
  EXPECT_TRUE(s.AllStepsRan());
}

// A window gives each character typed twice: as its key in the US layout of
// the PC keyboard, and as the text the user's layout makes of it.
void TypeText(EditorSession& s, std::u32string_view text, std::uint8_t scan) {
  for (char32_t c : text) {
    s.Key(scan);
    s.display.InjectText(c);
  }
}

TEST(LabelTool, TheLettersOfTheUsersKeyboardLayoutComeFromTheDisplaysText) {
  EditorSession s;
  s.display.GivesText = true;
  s.host.BrailleTable = "de-g2.ctb";
  s.Letters['x'] = 63;
  std::size_t placed = 0;
  s.Then([&] {
    EXPECT_FALSE(s.display.TextInputOn()) << "text input only for the line";
    s.MoveToDot(10, 20);
    s.Key(scT, ssAlt);
  }).Then([&] {
    EXPECT_TRUE(s.display.TextInputOn());
    // On a German keyboard ä is the US ' key, z the US y key.
    TypeText(s, U"K", ScanOf('k'));
    TypeText(s, U"\u00E4", 0x28);
    TypeText(s, U"se z\u010D", ScanOf('y'));
    s.Key(scBackspace);
  }).Then([&] {
    EXPECT_EQ(s.State().Label.Text, U"K\u00E4se z") << "each character once, in the user's layout";
    EXPECT_EQ(PanelTextSeen(s, 12), "K\x84se z_") << "ä in the PC character set";
    TypeText(s, U"\u010D", ScanOf('c'));
  }).Then([&] {
    EXPECT_EQ(PanelTextSeen(s, 12), "K\x84se z?_") << "č has no glyph there";
    s.Key(scBackspace);
    s.Key(scEnter);
  }).Then([&] {
    EXPECT_FALSE(s.State().Label.Open);
    EXPECT_FALSE(s.display.TextInputOn()) << "off with the line";
    EXPECT_EQ(s.host.Translated, (std::vector<std::string>{"K\xC3\xA4se z"}));
    TDotMatrix expected{};
    const TBrailleTranslation t = s.host.Braille.Translate("K\xC3\xA4se z", "de-g2.ctb");
    ASSERT_TRUE(t.Ok() && !t.Undefined) << t.Failure;
    PlaceLabel(expected, s.Setup.Paper, 1, {10, 18, t.Cells});
    EXPECT_EQ(s.Dots(), expected);
    placed = s.RaisedDots().size();
    s.MoveToDot(40, 60);
    s.Key(ScanOf('x'));         // the key is the editor's again: a cell of the letter table
    s.display.InjectText(U'x');  // and text after the line has closed goes nowhere
  }).Then([&] {
    EXPECT_EQ(s.RaisedDots().size(), placed + 6);
    EXPECT_FALSE(s.State().Label.Open);
  });
  EXPECT_EQ(s.Run(), TEditorEnd::Write);
  EXPECT_TRUE(s.AllStepsRan());
}

TEST(LabelTool, TheKeyThatClosesARefusalsWindowTypesNoText) {
  EditorSession s;
  s.display.GivesText = true;
  s.Then([&] {
    s.MoveToDot(74, 10);
    s.Key(scT, ssAlt);
  }).Then([&] {
    TypeText(s, U"ab", ScanOf('a'));
    s.Key(scEnter);  // off the paper
  }).Then([&] {
    EXPECT_FALSE(MessageSeen(s).empty());
    EXPECT_FALSE(s.display.TextInputOn()) << "off while the window is up";
    s.Key(ScanOf('q'));
  }).Then([&] {
    EXPECT_TRUE(MessageSeen(s).empty());
    EXPECT_TRUE(s.display.TextInputOn()) << "on again for the line";
    EXPECT_EQ(s.State().Label.Text, U"ab");
  });
  EXPECT_EQ(s.Run(), TEditorEnd::Write);
  EXPECT_TRUE(s.AllStepsRan());
}

TEST(LabelTool, TheLineTakesTheKeysUntilItClosesAndTypedLettersStayAsTheyWere) {
  EditorSession s;
  s.Letters['a'] = 63;
  s.Then([&] {
    s.MoveToDot(0, 2);
    s.Key(scT, ssAlt);
    Type(s, "a");
    s.Key(scF3);  // keys of the editor do nothing while the line is open
    s.Key(scTab);
    s.Key(scEnter);
  }).Then([&] {
    EXPECT_EQ(s.State().Tool, TTool::Pencil);
    EXPECT_EQ(s.host.Translated, (std::vector<std::string>{"a"}));
    EXPECT_EQ(s.RaisedDots(), (Dots{{0, 0}})) << "the label a, dot 1, at the top left; nothing inverted";
    s.Key(scT, ssAlt);
    s.Key(scEnter);  // an empty line places nothing and closes
  }).Then([&] {
    EXPECT_FALSE(s.State().Label.Open);
    EXPECT_EQ(s.host.Translated.size(), 1u);
    s.MoveToDot(10, 20);
    s.Key(ScanOf('a'));  // the letter table's cell, as before
  }).Then([&] {
    EXPECT_EQ(s.RaisedDots().size(), 1u + 6);
    s.Key(scT, ssAlt);
    Type(s, "x");
    s.Key(scX, ssAlt);  // the window's close button: the line goes, the editor ends
  });
  EXPECT_EQ(s.Run(), TEditorEnd::Write);
  EXPECT_TRUE(s.AllStepsRan());
  EXPECT_EQ(s.RaisedDots().size(), 1u + 6);
}

void ClickToolButton(EditorSession& s, TDrawTool tool) {
  const TButtonRect button = ToolButtonRect(static_cast<int>(tool));
  s.MoveTo(button.X + button.Width / 2, button.Y + button.Height / 2);
  s.Press(mbLeft);
  s.Release(mbLeft);
}

TEST(LabelTool, ItsButtonOnTheToolBarThenAClickOpensTheLineThere) {
  EditorSession s;
  s.Then([&] {
    ClickToolButton(s, TDrawTool::Label);
  }).Then([&] {
    EXPECT_EQ(s.State().DrawTool, TDrawTool::Label);
    EXPECT_FALSE(s.State().Label.Open) << "the line waits for the click on the paper";
    s.ClickDot(10, 20);
    Type(s, "ab");
  }).Then([&] {
    EXPECT_TRUE(s.State().Label.Open);
    EXPECT_TRUE(s.RaisedDots().empty()) << "the click draws nothing";
    s.Key(scEnter);
  }).Then([&] {
    // a (dot 1) and b (dots 1 2), dot 3 of the first cell at the click.
    EXPECT_EQ(s.RaisedDots(), (Dots{{10, 18}, {13, 18}, {13, 19}}));
    s.ClickDot(30, 40);  // the next label
    Type(s, "c");
    s.Key(scL, ssAlt);  // keys go to the line: Alt+L chooses no tool there
  }).Then([&] {
    EXPECT_EQ(s.State().DrawTool, TDrawTool::Label);
    ClickToolButton(s, TDrawTool::Line);
  }).Then([&] {
    EXPECT_EQ(s.State().DrawTool, TDrawTool::Line);
    EXPECT_FALSE(s.State().Label.Open) << "another tool drops a line not placed";
    EXPECT_EQ(s.RaisedDots().size(), 3u);
  });
  EXPECT_EQ(s.Run(), TEditorEnd::Write);
  EXPECT_TRUE(s.AllStepsRan());
}

}  // namespace
