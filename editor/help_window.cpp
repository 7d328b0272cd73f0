#include <array>
#include <span>
#include <string_view>

#include <memory>
#include <new>

#include "devices/devices.h"
#include "devices/raised_panel.h"
#include "editor/editor.h"

namespace {

// Two pages of eleven lines of 21 characters: the editor's keys, then the
// drawing tools' keys. F1 shows them in turn, each in the same window. Code
// 29 is the font's double-headed arrow, code 248 its degree sign.
using THelpPage = std::array<std::string_view, 11>;
constexpr std::array<THelpPage, kHelpPages> HelpPages = {{
    {
        "F3 - Pencil \x1d Eraser ",
        "F4 - Move \x1d Draw     ",
        "F5 - Reread & darken ",
        "F6 - Reread & lighten",
        "F7 - Reread & resize ",
        "F8 - Change color    ",
        "^I - Invert picture  ",
        "A-Z - Enter braille  ",
        "arrows - Move/Draw   ",
        "^arrows - Shift pic. ",
        "^X, <Enter> - Exit   ",
    },
    {
        "Alt+P Pencil  L Line ",
        "Alt+R Rect  E Ellipse",
        "Alt+F Fill  S Select ",
        "Alt+0-5 Fill pattern ",
        "Alt+D Style  T Label ",
        "Shift - 45\xf8 / square ",
        "Alt+H,V,O - Flip/turn",
        "Sh+Del Cut  ^Ins Copy",
        "Sh+Ins Paste Del Wipe",
        "<Enter> - Put down   ",
        "Esc - Put back/Cancel",
    },
}};

}  // namespace

void TEditor::ShowHelp() {
  TGraphics& g = devices_.Graphics;
  TMouse& mouse = devices_.Mouse;
  mouse.HidePointer();
  g.SetTextFont(0, 0, 2);
  g.SetTextAlign(1, 1);

  const THelpPage& lines = HelpPages[state_.HelpPage];
  state_.HelpPage = (state_.HelpPage + 1) % kHelpPages;
  const int textWidth = g.TextWidth(lines[0]);
  const int textHeight = g.TextHeight("H");
  // The window sits 12 pixels below the exact middle: its top is centred
  // with 4 pixels a line, its height made with 6.
  const int left = (g.MaxX() - textWidth - 26) / 2;
  const int top = (g.MaxY() - (textHeight + 4) * 12) / 2;
  const int width = textWidth + 26;
  const int height = (textHeight + 6) * 12;
  const auto x1 = static_cast<std::int16_t>(left), y1 = static_cast<std::int16_t>(top);
  const auto x2 = static_cast<std::int16_t>(left + width), y2 = static_cast<std::int16_t>(top + height);

  // The screen under the window, when there is memory to keep it.
  const std::uint16_t size = g.AreaSize(x1, y1, x2, y2);
  std::unique_ptr<std::uint8_t[]> saved(size && size <= setup_.HeapLimit ? new (std::nothrow) std::uint8_t[size]
                                                                        : nullptr);
  if (saved) g.SaveArea(x1, y1, x2, y2, std::span<std::uint8_t>(saved.get(), size));

  DrawRaisedPanel(g, left, top, width, height);
  g.SetColor(0);
  for (int i = 0; i < 11; ++i) {
    g.DrawText(static_cast<std::int16_t>(g.MaxX() / 2), static_cast<std::int16_t>(top + (textHeight + 6) * (i + 1)),
               lines[i]);
  }
  g.SetColor(15);

  // Any key closes the window and does nothing else; an extended key is read whole.
  if (input_.ReadKey() == 0) input_.ReadKey();

  if (saved) {
    g.RestoreArea(x1, y1, std::span<const std::uint8_t>(saved.get(), size), 0);
  } else {
    // Nothing was kept: clear the window's place and draw the matrix again.
    g.SetFill(1, 0);
    g.FillRect(x1, y1, x2, y2);
    DrawMatrix();
  }
  mouse.ShowPointer();
}
