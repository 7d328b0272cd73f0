#include <array>
#include <memory>
#include <new>
#include <span>
#include <string>
#include <string_view>

#include "devices/devices.h"
#include "devices/raised_panel.h"
#include "editor/editor.h"
#include "platform/key_codes.h"

namespace {

// Pages of eleven lines of 21 characters: the editor's keys, the drawing
// tools' keys, then the file, the history and the rest. F1 opens the first
// page, F1 again turns to the next one, any other key closes the window. A
// line under each page says so. Code 29 is the font's double-headed arrow,
// code 248 its degree sign.
constexpr int kHelpLines = 11;
using THelpPage = std::array<std::string_view, kHelpLines>;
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
        "^X,<Enter> Write+Exit",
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
    {
        "^Z Undo ^Y,Sh+^Z Redo",
        "F2, ^S - Write file  ",
        "F10 - Exit, no write ",
        "Alt+X - Write+Exit   ",
        "F11 - Full screen    ",
        "BkSp - Erase cell    ",
        "Space - Blank cell   ",
        "Right button = F3    ",
        "F9 - Tactile check   ",
        "Sh+F5/F6 - Lightness ",
        "F12 - Send to printer",
    },
}};

// The line under a page: how to go on from it.
std::string PageLine(int page) {
  const std::string of = "(" + std::to_string(page + 1) + "/" + std::to_string(kHelpPages) + ")";
  return page + 1 < kHelpPages ? "F1 - Next page " + of : "Any key - Close " + of;
}

}  // namespace

void TEditor::ShowHelp() {
  TGraphics& g = devices_.Graphics;
  TMouse& mouse = devices_.Mouse;
  mouse.HidePointer();
  g.SetTextFont(0, 0, 2);
  g.SetTextAlign(1, 1);

  // The keys' lines and the page line, each in a row of the window.
  constexpr int kRows = kHelpLines + 1;
  const int textWidth = g.TextWidth(HelpPages[0][0]);
  const int textHeight = g.TextHeight("H");
  // The window sits below the exact middle: its top is centred with 4
  // pixels a row and one row more, its height made with 6.
  const int left = (g.MaxX() - textWidth - 26) / 2;
  const int top = (g.MaxY() - (textHeight + 4) * (kRows + 1)) / 2;
  const int width = textWidth + 26;
  const int height = (textHeight + 6) * (kRows + 1);
  KeepScreenUnder(left, top, width, height, [&] {
    for (int page = 0;; ++page) {
      DrawRaisedPanel(g, left, top, width, height);
      g.SetColor(0);
      for (int i = 0; i < kRows; ++i) {
        const std::string line = i < kHelpLines ? std::string(HelpPages[page][i]) : PageLine(page);
        g.DrawText(static_cast<std::int16_t>(g.MaxX() / 2),
                   static_cast<std::int16_t>(top + (textHeight + 6) * (i + 1)), line);
      }
      g.SetColor(15);
      // A key does nothing else here; an extended key is read whole.
      const std::uint8_t c = input_.ReadKey();
      const std::uint8_t e = c == 0 ? input_.ReadKey() : 0;
      if (c != 0 || e != kxF1 || page + 1 == kHelpPages) break;
    }
  });
  mouse.ShowPointer();
}

void TEditor::KeepScreenUnder(int left, int top, int width, int height, const std::function<void()>& shown) {
  TGraphics& g = devices_.Graphics;
  const auto x1 = static_cast<std::int16_t>(left), y1 = static_cast<std::int16_t>(top);
  const auto x2 = static_cast<std::int16_t>(left + width), y2 = static_cast<std::int16_t>(top + height);

  // The screen under the window, when there is memory to keep it.
  const std::uint16_t size = g.AreaSize(x1, y1, x2, y2);
  std::unique_ptr<std::uint8_t[]> saved(size && size <= setup_.HeapLimit ? new (std::nothrow) std::uint8_t[size]
                                                                        : nullptr);
  if (saved) g.SaveArea(x1, y1, x2, y2, std::span<std::uint8_t>(saved.get(), size));

  shown();

  if (saved) {
    g.RestoreArea(x1, y1, std::span<const std::uint8_t>(saved.get(), size), 0);
  } else {
    // Nothing was kept: clear the window's place and draw the matrix again.
    g.SetFill(1, 0);
    g.FillRect(x1, y1, x2, y2);
    DrawMatrix();
  }
}
