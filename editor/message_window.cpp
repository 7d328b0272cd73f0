// The editor's messages that the status panel's nine characters a line
// cannot hold (why a label was refused): a window over the drawing, as the
// help window is, with the message's words wrapped to its lines.
#include <algorithm>
#include <string>
#include <vector>

#include "devices/devices.h"
#include "devices/raised_panel.h"
#include "editor/editor.h"
#include "editor/message_window.h"
#include "platform/pc_characters.h"
#include "platform/utf8.h"

namespace {

// Characters a line holds at text size 1: the window then stays clear of
// the status panel (x 568 on).
constexpr std::size_t kLineCharacters = 56;

// The text as PC characters, "?" for those the set lacks.
std::string PcText(std::u32string_view points) {
  std::string text;
  for (char32_t point : points) text += static_cast<char>(PcCharacterCode(point).value_or('?'));
  return text;
}

}  // namespace

std::vector<std::string> WrapMessage(std::string_view text, std::size_t width) {
  const std::u32string points = DecodeUtf8(text).value_or(U"?");
  std::vector<std::string> lines;
  std::size_t start = 0;
  while (start < points.size()) {
    std::size_t end = std::min(points.size(), start + width);
    if (end < points.size()) {
      // Broken after the last blank that fits; a word longer than a line
      // (a module's path) is broken where the line ends.
      const std::size_t blank = points.rfind(U' ', end);
      if (blank != std::u32string::npos && blank > start) end = blank;
    }
    lines.push_back(PcText(std::u32string_view(points).substr(start, end - start)));
    start = end;
    while (start < points.size() && points[start] == U' ') ++start;
  }
  return lines;
}

void TEditor::ShowMessage(std::string_view text) {
  TGraphics& g = devices_.Graphics;
  TMouse& mouse = devices_.Mouse;
  const std::vector<std::string> lines = WrapMessage(text, kLineCharacters);
  mouse.HidePointer();
  g.SetTextFont(0, 0, 1);
  g.SetTextAlign(1, 1);
  int textWidth = 0;
  for (const std::string& line : lines) textWidth = std::max<int>(textWidth, g.TextWidth(line));
  const int textHeight = g.TextHeight("H");
  const int rows = static_cast<int>(lines.size()) + 1;
  // Placed as the help window is, in its smaller text.
  const int left = (g.MaxX() - textWidth - 26) / 2;
  const int top = (g.MaxY() - (textHeight + 4) * rows) / 2;
  const int width = textWidth + 26;
  const int height = (textHeight + 6) * rows;
  // The key that closes the window types nothing into the label line.
  const bool textOn = state_.TextInputOn && devices_.Display;
  if (textOn) devices_.Display->SetTextInput(false);
  KeepScreenUnder(left, top, width, height, [&] {
    DrawRaisedPanel(g, left, top, width, height);
    g.SetColor(0);
    for (int i = 0; i < static_cast<int>(lines.size()); ++i) {
      g.DrawText(static_cast<std::int16_t>(g.MaxX() / 2), static_cast<std::int16_t>(top + (textHeight + 6) * (i + 1)),
                 lines[static_cast<std::size_t>(i)]);
    }
    g.SetColor(15);
    if (input_.ReadKey() == 0) input_.ReadKey();
  });
  if (textOn) devices_.Display->SetTextInput(true);
  devices_.TypedText.clear();
  mouse.ShowPointer();
}
