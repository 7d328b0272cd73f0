// Where a braille graphic's dots lie on the sheet, in millimetres from the
// sheet's top-left corner, so that a proof printed at 100 % lies over the
// embossed page dot for dot.
#pragma once

#include <optional>
#include <string>

struct TSheet {
  const char* Name;  // "A4 portrait" ...
  double Width, Height;
};

struct TPageLayout {
  TSheet Sheet;
  double Pitch = 0;  // distance of neighbouring dots
  double Dot = 0;    // diameter of a dot
  int Columns = 0, Rows = 0;
  double FirstX = 0, FirstY = 0;  // centre of dot column 0, row 0

  double CentreX(int column) const { return FirstX + column * Pitch; }
  double CentreY(int row) const { return FirstY + row * Pitch; }
  // The dot area: every dot in its square of the dot distance.
  double AreaLeft() const { return FirstX - Pitch / 2; }
  double AreaTop() const { return FirstY - Pitch / 2; }
  double AreaWidth() const { return Columns * Pitch; }
  double AreaHeight() const { return Rows * Pitch; }
};

struct TMargin {
  double Left, Top;  // to the centre of the first dot
};

struct TLayoutRequest {
  int SizeIndex = 0;  // 0..8 a predefined size, 9 the custom one
  int Columns = 0, Rows = 0;
  std::optional<double> Pitch;  // only for the custom size
  std::optional<double> Dot;
  std::optional<TMargin> Margin;  // none: the dot area centred on the sheet
};

constexpr double kDefaultCustomPitch = 2.5;
constexpr double kDefaultDot = 1.5;
// A smaller dot would not show in the 300 dpi picture, nor swell on paper; a
// larger distance is no braille graphic any more.
constexpr double kMinDot = 0.5;
constexpr double kMinPitch = 1.0, kMaxPitch = 10.0;

// The layout, or the reason there is none (a text for the user, in words that
// say what to change).
struct TLayoutResult {
  std::optional<TPageLayout> Layout;
  std::string Problem;
};

TLayoutResult LayOutPage(const TLayoutRequest& request);
