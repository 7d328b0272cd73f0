#include "app/proof/page_layout.h"

#include <algorithm>
#include <cstdio>

namespace {

constexpr TSheet kA4Portrait{"A4 portrait", 210, 297};
constexpr TSheet kA4Landscape{"A4 landscape", 297, 210};
constexpr TSheet kA3Portrait{"A3 portrait", 297, 420};
constexpr TSheet kA3Landscape{"A3 landscape", 420, 297};

// The predefined sizes go three to a sheet, at these distances (the rows of
// the paper size table).
constexpr TSheet kPredefinedSheets[3] = {kA4Portrait, kA4Landscape, kA3Portrait};
constexpr double kPredefinedPitches[3] = {2.5, 2.0, 1.6};
// A custom size goes on the first of these that holds it.
constexpr TSheet kCustomSheets[4] = {kA4Portrait, kA4Landscape, kA3Portrait, kA3Landscape};

// Millimetres computed from decimal inputs are not exact; a dot area that
// fills its sheet to a millionth of a millimetre still fits.
constexpr double kSlack = 1e-6;

std::string Millimetres(double value) {
  char text[32];
  std::snprintf(text, sizeof text, "%g mm", value);
  return text;
}

// Places the first dot: centred, or where the margin says.
TPageLayout Place(TSheet sheet, const TLayoutRequest& request, double pitch, double dot) {
  TPageLayout layout{sheet, pitch, dot, request.Columns, request.Rows, 0, 0};
  if (request.Margin) {
    layout.FirstX = request.Margin->Left;
    layout.FirstY = request.Margin->Top;
  } else {
    layout.FirstX = (sheet.Width - layout.AreaWidth()) / 2 + pitch / 2;
    layout.FirstY = (sheet.Height - layout.AreaHeight()) / 2 + pitch / 2;
  }
  return layout;
}

bool OnSheet(const TPageLayout& layout) {
  return layout.AreaLeft() >= -kSlack && layout.AreaTop() >= -kSlack &&
         layout.AreaLeft() + layout.AreaWidth() <= layout.Sheet.Width + kSlack &&
         layout.AreaTop() + layout.AreaHeight() <= layout.Sheet.Height + kSlack;
}

}  // namespace

TLayoutResult LayOutPage(const TLayoutRequest& request) {
  const bool custom = request.SizeIndex < 0 || request.SizeIndex > 8;
  if (!custom && request.Pitch) {
    const double own = kPredefinedPitches[request.SizeIndex % 3];
    return {std::nullopt, "--pitch is for a custom size: -s" + std::to_string(request.SizeIndex + 1) +
                              " has its dots " + Millimetres(own) + " apart (-w" + std::to_string(request.Columns) +
                              "h" + std::to_string(request.Rows) + " is the same size as a custom one). "};
  }
  const double pitch = custom ? request.Pitch.value_or(kDefaultCustomPitch) : kPredefinedPitches[request.SizeIndex % 3];
  if (!(pitch >= kMinPitch && pitch <= kMaxPitch)) {
    return {std::nullopt, "The dot distance " + Millimetres(pitch) + " is outside " + Millimetres(kMinPitch) +
                              " to " + Millimetres(kMaxPitch) + ". "};
  }
  // Dots closer than the usual diameter get dots as wide as their distance.
  const double dot = request.Dot.value_or(std::min(kDefaultDot, pitch));
  if (!(dot >= kMinDot && dot <= pitch)) {
    return {std::nullopt, "The dot diameter " + Millimetres(dot) + " is outside " + Millimetres(kMinDot) +
                              " to the dot distance " + Millimetres(pitch) + ". "};
  }
  if (request.Margin && !(request.Margin->Left >= 0 && request.Margin->Top >= 0)) {
    return {std::nullopt, "A margin cannot be negative. "};
  }

  if (!custom) {
    TPageLayout layout = Place(kPredefinedSheets[request.SizeIndex / 3], request, pitch, dot);
    if (OnSheet(layout)) return {layout, ""};
  } else {
    for (const TSheet& sheet : kCustomSheets) {
      TPageLayout layout = Place(sheet, request, pitch, dot);
      if (OnSheet(layout)) return {layout, ""};
    }
  }
  const TSheet largest = custom ? kA3Portrait : kPredefinedSheets[request.SizeIndex / 3];
  return {std::nullopt, std::to_string(request.Columns) + " x " + std::to_string(request.Rows) + " dots " +
                            Millimetres(pitch) + " apart" + (request.Margin ? ", with that margin," : "") +
                            " do not fit on " + (custom ? "A3, upright or across" : largest.Name) + " (" +
                            Millimetres(largest.Width) + " x " + Millimetres(largest.Height) + "). "};
}
