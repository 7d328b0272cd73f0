// A braille graphic cut into the pages of a refreshable tactile display: a
// DotPad or a Graphiti shows 60 x 40 dots at a time, a Monarch 96 x 40. The
// pages cover the drawing's raised dots in reading order (left to right,
// then down).
#pragma once

#include <optional>
#include <string_view>
#include <vector>

#include "document/dot_matrix.h"
#include "document/paper_sizes.h"

struct TDisplaySize {
  int Width = 60, Height = 40;
  bool operator==(const TDisplaySize&) const = default;
};

// The DotPad's graphic area.
inline constexpr TDisplaySize kDotPadSize{60, 40};

// A display's size from "WxH" ("96x40"): whole braille cells (an even width,
// a height of four rows a line), no larger than the dot matrix; nothing for
// any other text.
std::optional<TDisplaySize> ParseDisplaySize(std::string_view text);

// Where one page lies on the paper: its top-left dot, which may lie off the
// paper (the dots there are flat).
struct TDisplayPage {
  int Left = 0, Top = 0;
  bool operator==(const TDisplayPage&) const = default;
};

// The pages that cover every raised dot of the paper: as few as the raised
// dots' extent needs, the grid shifted within the room the pages leave over
// so that no page is empty (centred when several shifts do that). A page
// that every shift leaves empty is left out. A drawing without a raised dot
// is one page at the paper's top-left corner.
std::vector<TDisplayPage> DisplayPages(const TDotMatrix& matrix, PaperSize paper, TDisplaySize display);

// The page's dots, in the top-left display-size part of a matrix.
TDotMatrix PageDots(const TDotMatrix& matrix, PaperSize paper, TDisplayPage page, TDisplaySize display);
