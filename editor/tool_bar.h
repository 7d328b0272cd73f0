// The tool bar in the screen's right column, below the status panel and
// above its "F1 Help" line (x 568..639, y 284..425, clear of the matrix frame,
// which can reach x 567): a button for each drawing tool, the one in use
// sunken; below them the three line styles and the six fill patterns as
// small swatches, the chosen one framed in yellow. Clicking a button or a
// swatch chooses it, as the Alt keys do.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

#include "devices/start_graphics.h"
#include "editor/region_fill.h"
#include "editor/shapes.h"

class TGraphics;

// Pencil is the editor's pencil and eraser (F3 and the right button say
// which); the shapes and the fill take that choice as well.
// Label places a braille label typed in the panel (editor/label_line.h).
enum class TDrawTool : std::uint8_t { Pencil, Line, Rectangle, Ellipse, Fill, Select, Label };
inline constexpr int kDrawTools = 7;
inline constexpr int kToolButtonSlots = kDrawTools;

// The tool's name on its button and in the status panel.
std::string_view ToolName(TDrawTool tool, bool eraser);

struct TToolBarState {
  TDrawTool Tool = TDrawTool::Pencil;
  bool Eraser = false;
  TLineStyle Style = TLineStyle::Solid;
  int FillPattern = kSolidFill;
  bool operator==(const TToolBarState&) const = default;
};

TButtonRect ToolButtonRect(int slot);
TButtonRect StyleSwatchRect(TLineStyle style);
TButtonRect PatternSwatchRect(int pattern);

// What a click at a screen point chose on the bar.
struct TToolBarHit {
  enum class TKind : std::uint8_t { Nothing, Tool, Style, Pattern } Kind = TKind::Nothing;
  int Index = 0;  // the tool, style or pattern, in the order of its enum or number
  bool operator==(const TToolBarHit&) const = default;
};
TToolBarHit ToolBarHit(int x, int y);

class TToolBar {
 public:
  // Draws the parts of the bar that differ from what it shows.
  void Show(TGraphics& g, const TToolBarState& state);
  bool Differs(const TToolBarState& state) const { return !shown_ || *shown_ != state; }

 private:
  std::optional<TToolBarState> shown_;
};
