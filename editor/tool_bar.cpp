/*
 * Lays out the tool bar, draws it and tells which part a click hit. The three rectangle functions
 * serve both the drawing and ToolBarHit, so a part moved there moves on the screen and under the
 * mouse together. TToolBar::Show compares the wanted state with shown_, the state last drawn, and
 * repaints only the buttons and swatches whose look differs.
 */
#include "editor/tool_bar.h"

#include "devices/raised_panel.h"
#include "platform/graphics.h"

namespace {

constexpr int kBarLeft = 568, kBarWidth = 71;  // x 568..639
constexpr int kButtonsTop = 284, kButtonPitch = 15, kButtonHeight = 13;
constexpr int kStylesTop = kButtonsTop + kButtonPitch * kToolButtonSlots + 5;  // 394
constexpr int kPatternsTop = kStylesTop + 18;                                 // 412
constexpr int kSwatchHeight = 13;
// The bar runs from x 568 to 639 with both ends counted, 72 pixels, hence the added one: 72 / 3 =
// 24.
constexpr int kStylePitch = (kBarWidth + 1) / kLineStyles;     // 24
constexpr int kPatternPitch = (kBarWidth + 1) / kFillPatterns;  // 12

constexpr std::uint8_t kText = 0, kChosenText = 14, kChosenFace = 8, kSwatchFrame = 8, kChosenFrame = 14,
                       kSwatchDots = 15;

// Indexed by the value of TDrawTool, so the names must keep the order of that enum.
constexpr std::array<std::string_view, kDrawTools> ToolNames = {"Pencil", "Line", "Rect", "Ellipse", "Fill",
                                                                "Select", "Label"};

void DrawToolButton(TGraphics& g, TDrawTool tool, const TToolBarState& state) {
  const TButtonRect r = ToolButtonRect(static_cast<int>(tool));
  const bool chosen = tool == state.Tool;
  if (chosen) {
    DrawSunkenPanel(g, r.X, r.Y, r.Width, r.Height, kChosenFace);
  } else {
    DrawRaisedPanel(g, r.X, r.Y, r.Width, r.Height);
  }
  g.SetTextFont(0, 0, 1);
  g.SetTextAlign(1, 1);
  g.SetColor(chosen ? kChosenText : kText);
  // The middle is x 568 + 36 = 604, the same centre the status panel's texts use.
  g.DrawText(static_cast<std::int16_t>(r.X + (r.Width + 1) / 2), static_cast<std::int16_t>(r.Y + 1 + r.Height / 2),
             ToolName(tool, state.Eraser));
}

// A swatch: black inside a one-pixel frame, with what dot (x, y) of its
// inside shows drawn by raised(x, y).
template <class Raised>
void DrawSwatch(TGraphics& g, TButtonRect r, bool chosen, Raised&& raised) {
  // The black fill comes first because it wipes the dots of the previous drawing; only raised dots
  // are plotted afterwards.
  g.SetFill(1, 0);
  g.FillRect(static_cast<std::int16_t>(r.X + 1), static_cast<std::int16_t>(r.Y + 1),
             static_cast<std::int16_t>(r.X + r.Width - 1), static_cast<std::int16_t>(r.Y + r.Height - 1));
  g.SetColor(chosen ? kChosenFrame : kSwatchFrame);
  g.Rectangle(static_cast<std::int16_t>(r.X), static_cast<std::int16_t>(r.Y), static_cast<std::int16_t>(r.X + r.Width),
              static_cast<std::int16_t>(r.Y + r.Height));
  // One black pixel stays between dots and frame on each side: at height 13 the dots take rows 2
  // to 11, with the frame at 0 and 13.
  for (int y = 0; y < r.Height - 3; ++y) {
    for (int x = 0; x < r.Width - 3; ++x) {
      if (raised(x, y)) g.PutPixel(static_cast<std::int16_t>(r.X + 2 + x), static_cast<std::int16_t>(r.Y + 2 + y), kSwatchDots);
    }
  }
}

void DrawStyleSwatch(TGraphics& g, TLineStyle style, const TToolBarState& state) {
  // Nine dots of the style, two pixels each, across the middle.
  DrawSwatch(g, StyleSwatchRect(style), style == state.Style, [&](int x, int y) {
    // Columns 1 to 18 map in pairs to dots 0 to 8. Dashed, for instance, lights columns 1 to 6
    // (dots 0 to 2) and leaves 7 to 10 dark (dots 3 and 4).
    return (y == 4 || y == 5) && x >= 1 && x < 19 && StyleDraws(style, static_cast<std::size_t>((x - 1) / 2));
  });
}

void DrawPatternSwatch(TGraphics& g, int pattern, const TToolBarState& state) {
  // A pixel for each dot, as the pattern lies from the paper's top left.
  DrawSwatch(g, PatternSwatchRect(pattern), pattern == state.FillPattern,
             [&](int x, int y) { return FillRaises(pattern, x, y); });
}

}  // namespace

// The eraser renames the pencil alone; another tool keeps its name while the eraser is on.
std::string_view ToolName(TDrawTool tool, bool eraser) {
  if (tool == TDrawTool::Pencil && eraser) return "Eraser";
  return ToolNames[static_cast<std::size_t>(tool)];
}

TButtonRect ToolButtonRect(int slot) {
  return {kBarLeft, static_cast<std::uint16_t>(kButtonsTop + kButtonPitch * slot), kBarWidth, kButtonHeight};
}

TButtonRect StyleSwatchRect(TLineStyle style) {
  return {static_cast<std::uint16_t>(kBarLeft + kStylePitch * static_cast<int>(style)), kStylesTop,
          kStylePitch - 2, kSwatchHeight};
}

TButtonRect PatternSwatchRect(int pattern) {
  return {static_cast<std::uint16_t>(kBarLeft + kPatternPitch * pattern), kPatternsTop, kPatternPitch - 2,
          kSwatchHeight};
}

// Index counts within the group that was hit, so it means nothing without Kind. A point in a gap
// between the parts passes all three loops and gives Nothing.
TToolBarHit ToolBarHit(int x, int y) {
  using TKind = TToolBarHit::TKind;
  for (int tool = 0; tool < kDrawTools; ++tool) {
    if (ToolButtonRect(tool).Contains(x, y)) return {TKind::Tool, tool};
  }
  for (int style = 0; style < kLineStyles; ++style) {
    if (StyleSwatchRect(static_cast<TLineStyle>(style)).Contains(x, y)) return {TKind::Style, style};
  }
  for (int pattern = 0; pattern < kFillPatterns; ++pattern) {
    if (PatternSwatchRect(pattern).Contains(x, y)) return {TKind::Pattern, pattern};
  }
  return {};
}

void TToolBar::Show(TGraphics& g, const TToolBarState& state) {
  const bool all = !shown_;
  // On the first call the new state stands in for the old one; the comparisons then find no change
  // and `all` alone causes the drawing.
  const TToolBarState old = shown_.value_or(state);
  for (int i = 0; i < kDrawTools; ++i) {
    const auto tool = static_cast<TDrawTool>(i);
    // True for just two tools when the choice moves: from Line to Fill, Line is redrawn raised and
    // Fill sunken. The eraser alters only the pencil's label, so switching it redraws that button
    // alone.
    const bool changed = (tool == old.Tool) != (tool == state.Tool) ||
                         (tool == TDrawTool::Pencil && old.Eraser != state.Eraser);
    if (all || changed) DrawToolButton(g, tool, state);
  }
  for (int i = 0; i < kLineStyles; ++i) {
    const auto style = static_cast<TLineStyle>(i);
    if (all || (style == old.Style) != (style == state.Style)) DrawStyleSwatch(g, style, state);
  }
  for (int pattern = 0; pattern < kFillPatterns; ++pattern) {
    if (all || (pattern == old.FillPattern) != (pattern == state.FillPattern)) DrawPatternSwatch(g, pattern, state);
  }
  shown_ = state;
}
