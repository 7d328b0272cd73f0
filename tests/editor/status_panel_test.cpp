#include <gtest/gtest.h>

#include <algorithm>

#include "editor/status_panel.h"
#include "platform/graphics.h"
#include "platform/headless_display.h"

namespace {

TEST(StatusPanel, PaperNames) {
  struct Case {
    std::uint8_t SizeIndex;
    PaperSize Paper;
    const char* Want;
  };
  const Case cases[] = {
      {0, {76, 112}, "A4-V 2.5"},
      {4, {126, 100}, "A4-H 2.0"},
      {8, {157, 252}, "A3-V 1.6"},
      {9, {40, 30}, "Custom"},
      {4, {50, 100}, "Custom"},  // a size typed into the form takes a predefined row
  };
  for (const Case& c : cases) {
    EXPECT_EQ(PaperName(c.SizeIndex, c.Paper, DefaultPaperSizes[c.SizeIndex]), c.Want) << int(c.SizeIndex);
  }
}

TEST(StatusPanel, LinesSayTheState) {
  TPanelState state;
  state.SizeIndex = 0;
  state.Paper = state.DefaultPaper = {76, 112};
  state.Darkness = 4;
  state.Resize = false;
  state.CursorColumn = 11;
  state.CursorRow = 6;
  state.Save = TSaveState::Changed;
  TPanelLines lines = PanelLines(state);
  std::vector<std::string> texts;
  for (const TPanelLine& line : lines) texts.push_back(line.Text);
  EXPECT_EQ(texts, (std::vector<std::string>{"A4-V 2.5", "76 x 112", "Darkness", "4", "Lightness", "Auto",
                                             "Resizing", "Off", "Cursor", "12,7", "Changed", "", "", "", "",
                                             "F1 Help"}));
  state.Lightness = 7;
  EXPECT_EQ(PanelLines(state)[prLightness].Text, "7");

  state.Resize = true;
  state.AskingToLeave = true;
  for (const auto& [save, text] : {std::pair{TSaveState::Unchanged, ""}, {TSaveState::Saved, "Saved"},
                                   {TSaveState::NotSaved, "Not saved"}}) {
    state.Save = save;
    lines = PanelLines(state);
    EXPECT_EQ(lines[10].Text, text);
    EXPECT_EQ(lines[7].Text, "On");
    EXPECT_EQ(lines[11].Text + " " + lines[12].Text + " " + lines[13].Text + " " + lines[14].Text,
              "Leave without writing? Y/N");
  }
}

struct Screen {
  THeadlessDisplay display;
  TGraphics g;
  Screen() {
    g.RegisterDisplayDriver(&display);
    g.EnterGraphics(kVgaClass, kVgaHiMode, "");
  }
  int Lit(int x1, int y1, int x2, int y2) const {
    int n = 0;
    for (int y = y1; y <= y2; ++y) {
      for (int x = x1; x <= x2; ++x) n += g.GetPixel(static_cast<std::int16_t>(x), static_cast<std::int16_t>(y)) != 0;
    }
    return n;
  }
};

// The widest texts keep right of x 567, where the matrix frame can lie, so
// that neither drawing them nor erasing them touches the frame; each change
// redraws only its own line and leaves nothing of the old text.
TEST(StatusPanel, DrawsOnlyChangedLinesRightOfTheFrame) {
  Screen s;
  // The frame's right edge at its farthest (a paper 550 pixels across).
  s.g.SetColor(15);
  s.g.MoveTo(567, 6);
  s.g.LineTo(567, 472);

  TPanelState state;
  state.SizeIndex = 9;
  state.Paper = {175, 270};
  state.Darkness = 9;
  state.CursorColumn = 174;
  state.CursorRow = 269;
  state.Save = TSaveState::NotSaved;
  state.AskingToLeave = true;
  TStatusPanel panel;
  panel.Show(s.g, PanelLines(state));
  EXPECT_EQ(s.Lit(568, 80, 639, 440), s.Lit(0, 0, 639, 479) - (472 - 6 + 1)) << "text only right of the frame";
  EXPECT_GT(s.Lit(568, 92, 639, 100), 0) << "175 x 270 is drawn";
  EXPECT_GT(s.Lit(568, 220, 639, 228), 0) << "Not saved is drawn";

  // Only the cursor changes: its line is redrawn, nothing else moves.
  const TGraphics::Picture before = s.g.Pixels();
  state.CursorColumn = 0;
  state.CursorRow = 0;
  const TPanelLines now = PanelLines(state);
  panel.Show(s.g, now);
  for (int y = 0; y < kScreenHeight; ++y) {
    for (int x = 0; x < kScreenWidth; ++x) {
      if (y >= 204 && y <= 211) continue;
      ASSERT_EQ(s.g.GetPixel(static_cast<std::int16_t>(x), static_cast<std::int16_t>(y)),
                before[y * kScreenWidth + x]) << x << "," << y;
    }
  }
  // "1,1" alone is left on the cursor's line.
  Screen fresh;
  fresh.g.SetTextFont(0, 0, 1);
  fresh.g.SetTextAlign(1, 1);
  fresh.g.SetColor(15);
  fresh.g.DrawText(604, 208, "1,1");
  for (int y = 204; y <= 211; ++y) {
    for (int x = 568; x < kScreenWidth; ++x) {
      ASSERT_EQ(s.g.GetPixel(static_cast<std::int16_t>(x), static_cast<std::int16_t>(y)),
                fresh.g.GetPixel(static_cast<std::int16_t>(x), static_cast<std::int16_t>(y))) << x << "," << y;
    }
  }
  // Erasing every line leaves the frame whole.
  state.AskingToLeave = false;
  panel.Show(s.g, TPanelLines{});
  EXPECT_EQ(s.Lit(0, 0, 639, 479), 472 - 6 + 1);
}

}  // namespace
