// A drawing cut into a tactile display's pages, and the DotPad's .dtms file
// of those pages, checked against pages worked out by hand.
#include <gtest/gtest.h>

#include <string>

#include "app/proof/display_pages.h"
#include "app/proof/dtms_file.h"

namespace {

TDotMatrix Raised(std::initializer_list<std::pair<int, int>> dots) {  // (column, row)
  TDotMatrix matrix{};
  for (auto [column, row] : dots) matrix[row][column] = 1;
  return matrix;
}

TEST(DisplaySize, ReadsWholeCellsOnly) {
  EXPECT_EQ(ParseDisplaySize("60x40"), (TDisplaySize{60, 40}));
  EXPECT_EQ(ParseDisplaySize("96x40"), (TDisplaySize{96, 40}));
  EXPECT_EQ(ParseDisplaySize("174x268"), (TDisplaySize{174, 268}));
  for (const char* bad : {"", "60", "60x", "x40", "61x40", "60x42", "0x40", "176x40", "60x272", "60x40x2",
                          "-60x40", "60 x 40", "60X40", "6e1x40"}) {
    EXPECT_EQ(ParseDisplaySize(bad), std::nullopt) << bad;
  }
}

TEST(DisplayPages, FewestPagesShiftedSoNoneIsEmpty) {
  const PaperSize paper{157, 124};
  struct Case {
    const char* Name;
    TDotMatrix Dots;
    std::vector<TDisplayPage> Pages;
  };
  const Case cases[] = {
      // Columns 10..69 are exactly one page wide: no room to shift.
      {"one page, exactly", Raised({{10, 5}, {69, 44}}), {{10, 5}}},
      // 20 x 10 dots in a 60 x 40 page: centred in the room left over.
      {"one page, centred", Raised({{100, 50}, {119, 59}}), {{80, 35}}},
      // 61 columns need two pages; the grid shifted by half the room (59)
      // puts dots in both.
      {"two across", Raised({{0, 0}, {60, 0}}), {{-29, -19}, {31, -19}}},
      // Reading order: left to right, then down.
      {"two by two", Raised({{0, 0}, {119, 0}, {0, 79}, {119, 79}}), {{0, 0}, {60, 0}, {0, 40}, {60, 40}}},
      // Three pages across and dots only at the ends: every shift leaves the
      // middle page empty, and it is left out.
      {"a gap no shift closes", Raised({{0, 0}, {150, 0}}), {{-14, -19}, {106, -19}}},
      // Three pages across: centred (shift 14) the middle page, 46..105,
      // would miss the dot at 110; shifts up to 9 keep it, and 9 is the one
      // nearest the centre.
      {"a shift that fills every page", Raised({{0, 0}, {110, 0}, {150, 0}}), {{-9, -19}, {51, -19}, {111, -19}}},
      {"nothing raised", TDotMatrix{}, {{0, 0}}},
  };
  for (const Case& c : cases) {
    const std::vector<TDisplayPage> pages = DisplayPages(c.Dots, paper, kDotPadSize);
    EXPECT_EQ(pages, c.Pages) << c.Name;
  }
}

TEST(DisplayPages, OtherDisplaySizes) {
  const PaperSize paper{157, 124};
  // 150 columns: two Monarch pages (96 wide), room 42, shift 21.
  EXPECT_EQ(DisplayPages(Raised({{0, 0}, {149, 0}}), paper, TDisplaySize{96, 40}),
            (std::vector<TDisplayPage>{{-21, -19}, {75, -19}}));
}

TEST(DisplayPages, PageDotsAreTheDisplaysPartOfThePaper) {
  const PaperSize paper{64, 8};
  // (63, 7) lies right of this page.
  const TDotMatrix dots = PageDots(Raised({{0, 0}, {63, 7}, {10, 3}}), paper, {-2, -1}, kDotPadSize);
  EXPECT_EQ(dots[1][2], 1);
  EXPECT_EQ(dots[4][12], 1);
  int raised = 0;
  for (const auto& row : dots)
    for (std::uint8_t dot : row) raised += dot;
  EXPECT_EQ(raised, 2);
}

// A 64 x 8 drawing by hand: dots (0,0), (1,0) and (0,3) in one cell, (63,7)
// far to its right. 64 columns need two DotPad pages; the room of 56
// columns and 32 rows centres the grid 28 columns left and 16 rows above
// the drawing, so page 1 starts at (-28, -16) and page 2 at (32, -16).
TEST(DtmsFile, TwoPagesOfASmallDrawing) {
  const PaperSize paper{64, 8};
  const TDotMatrix drawing = Raised({{0, 0}, {1, 0}, {0, 3}, {63, 7}});
  const std::vector<TDisplayPage> pages = DisplayPages(drawing, paper, kDotPadSize);
  ASSERT_EQ(pages, (std::vector<TDisplayPage>{{-28, -16}, {32, -16}}));

  // Page 1: the three dots at page columns 28, 29 and rows 16, 19: cell
  // column 14 of cell row 4 (index 4 x 30 + 14 = 134), dots bit 0 (left,
  // top), bit 4 (right, top) and bit 3 (left, fourth row): 0x19.
  std::vector<std::uint8_t> first(300, 0), second(300, 0);
  first[134] = 0x19;
  // Page 2: (63, 7) at page column 31, row 23: cell column 15 of cell row 5
  // (index 165), the right column's fourth row: bit 7.
  second[165] = 0x80;
  EXPECT_EQ(DisplayCells(PageDots(drawing, paper, pages[0], kDotPadSize), kDotPadSize), first);
  EXPECT_EQ(DisplayCells(PageDots(drawing, paper, pages[1], kDotPadSize), kDotPadSize), second);

  TDtmsDocument document;
  document.FileName = "plan.dtms";
  document.Title = "plan \"A\"";
  document.Language = "english";
  document.Pages = {{first, {0x07, 0x00, 0x3c}, "plan \"A\", page 1 of 2"},
                    {second, {0x0f}, "plan \"A\", page 2 of 2"}};
  const std::string firstHex = std::string(268, '0') + "19" + std::string(330, '0');
  const std::string secondHex = std::string(330, '0') + "80" + std::string(268, '0');
  EXPECT_EQ(DtmsText(document),
            "{\"title\":\"plan.dtms\",\"lang\":\"english\",\"lang_option\":\"1\",\"device\":\"dotpad320\",\"items\":["
            "{\"page\":1,\"title\":\"plan \\\"A\\\"\",\"graphic\":{\"name\":\"1.dtm\",\"data\":\"" + firstHex +
            "\"},\"text\":{\"name\":\"1.txt\",\"data\":\"07003c\",\"plain\":\"plan \\\"A\\\", page 1 of 2\"}},"
            "{\"page\":2,\"title\":\"plan \\\"A\\\"\",\"graphic\":{\"name\":\"2.dtm\",\"data\":\"" + secondHex +
            "\"},\"text\":{\"name\":\"2.txt\",\"data\":\"0f\",\"plain\":\"plan \\\"A\\\", page 2 of 2\"}}]}");
}

TEST(DtmsFile, ControlCharactersAreEscaped) {
  TDtmsDocument document;
  document.FileName = "a\nb\\c.dtms";
  document.Language = "english";
  EXPECT_EQ(DtmsText(document),
            "{\"title\":\"a\\u000ab\\\\c.dtms\",\"lang\":\"english\",\"lang_option\":\"1\",\"device\":\"dotpad320\","
            "\"items\":[]}");
}

TEST(DtmsFile, LanguageOfTheBrailleTable) {
  EXPECT_EQ(DotPadLanguage("en-ueb-g1.ctb"), "english");
  EXPECT_EQ(DotPadLanguage("de-g2.ctb"), "german");
  EXPECT_EQ(DotPadLanguage("ko-g1.ctb"), "korean");
  EXPECT_EQ(DotPadLanguage("sl-si-g1.utb"), "english");  // a language the DotPad does not name
}

}  // namespace
