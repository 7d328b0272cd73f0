// What the tests of the editor share, whether they run the editor object
// (tests/editor) or the whole program with it (tests/app): the keys they
// press, a headless display that runs their steps whenever the program waits
// for input with everything injected so far handled, the input they inject,
// and what they read back from the screen.
#pragma once

#include <gtest/gtest.h>

#include <array>
#include <algorithm>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "devices/devices.h"
#include "editor/status_panel.h"
#include "editor/view_geometry.h"
#include "platform/font8x8.h"
#include "platform/headless_display.h"

// PC scan codes (set 1) of the keys the tests press.
enum TestScan : std::uint8_t {
  scEsc = 0x01, scBackspace = 0x0E, scTab = 0x0F, scI = 0x17, scEnter = 0x1C,
  scA = 0x1E, scB = 0x30, scX = 0x2D, scL = 0x26, scSpace = 0x39,
  scF1 = 0x3B, scF2 = 0x3C, scF3 = 0x3D, scF4 = 0x3E, scF5 = 0x3F, scF6 = 0x40, scF7 = 0x41,
  scF8 = 0x42, scF9 = 0x43, scF10 = 0x44, scF12 = 0x58, scS = 0x1F, scY = 0x15, scZ = 0x2C, scN = 0x31,
  scUp = 0x48, scLeft = 0x4B, scRight = 0x4D, scDown = 0x50,
  // The drawing tools' keys.
  sc0 = 0x0B, sc1 = 0x02, sc3 = 0x04, sc5 = 0x06, scP = 0x19, scR = 0x13, scE = 0x12, scF = 0x21, scD = 0x20,
  scH = 0x23, scV = 0x2F, scO = 0x18, scIns = 0x52, scDel = 0x53,
};

// Thrown when the program waits on after the window's close button.
struct SessionStuck {};

// Steps run in order, one each time the program waits in the display with
// no event left to hand out: every event injected so far has been handled
// (the editor waits here only when nothing it took is pending). A step may
// check state and inject the next events. After the last step the window's
// close button ends the session (as Alt+X does).
class ScriptedDisplay : public THeadlessDisplay {
 public:
  void Then(std::function<void()> step) { steps_.push_back(std::move(step)); }
  bool AllStepsRan() const { return next_ == steps_.size(); }

  void WaitEvents(int timeoutMs, InputSink& sink) override {
    if (PendingEvents() == 0) AtQuietPoint();
    THeadlessDisplay::WaitEvents(timeoutMs, sink);
  }

 private:
  void AtQuietPoint() {
    if (next_ < steps_.size()) {
      steps_[next_++]();
    } else if (!closed_) {
      InjectClose();
      closed_ = true;
    } else if (++waitsAfterClose_ > 10000) {
      ADD_FAILURE() << "the editor did not end";
      throw SessionStuck{};
    }
  }

  std::vector<std::function<void()>> steps_;
  std::size_t next_ = 0;
  bool closed_ = false;
  long waitsAfterClose_ = 0;
};

// The devices on a scripted display, and the test's hands and eyes on them.
// View gives where the editor shows the paper's dots.
class EditorScreen {
 public:
  EditorScreen() { StartDevices(devices, 80, 25); }
  virtual ~EditorScreen() { StopDevices(devices); }
  EditorScreen(const EditorScreen&) = delete;
  EditorScreen& operator=(const EditorScreen&) = delete;

  virtual TViewGeometry View() const = 0;

  ScriptedDisplay display;
  TDevices devices{&display};

  EditorScreen& Then(std::function<void()> step) {
    display.Then(std::move(step));
    return *this;
  }
  bool AllStepsRan() const { return display.AllStepsRan(); }

  // --- input ---
  void Key(std::uint8_t scan, std::uint8_t shift = 0, bool grey = false) { display.InjectKey(scan, grey, shift); }
  void Arrow(std::uint8_t scan, std::uint8_t shift = 0) { Key(scan, shift, true); }
  void MoveTo(int x, int y) { display.InjectMove(x, y); }
  void MoveToDot(int column, int row) {
    const TScreenPoint c = Centre(column, row);
    MoveTo(c.X, c.Y);
  }
  void Press(MouseButton b) { display.InjectButton(b, true); }
  void Release(MouseButton b) { display.InjectButton(b, false); }
  void ClickDot(int column, int row, MouseButton b = mbLeft) {
    MoveToDot(column, row);
    Press(b);
    Release(b);
  }

  // --- what is seen ---
  TScreenPoint Centre(int column, int row) const {
    return View().DotCentre(static_cast<std::int16_t>(column), static_cast<std::int16_t>(row));
  }
  std::uint8_t Pixel(int x, int y) const {
    return devices.Graphics.GetPixel(static_cast<std::int16_t>(x), static_cast<std::int16_t>(y));
  }
  std::uint8_t DotPixel(int column, int row) const {
    const TScreenPoint c = Centre(column, row);
    return Pixel(c.X, c.Y);
  }
  // The colour a dot is drawn in: its centre at small pitches, else the top of its circle.
  std::uint8_t DotColourSeen(int column, int row) const {
    const TViewGeometry view = View();
    const TScreenPoint c = Centre(column, row);
    if (view.PitchY <= 3) return Pixel(c.X, c.Y);
    return Pixel(c.X, c.Y - (view.PitchY / 2 - 1));
  }
  const PointerShape* Shape() const { return devices.Mouse.Overlay().Shape; }
};

// Pixels of one colour inside a rectangle.
inline int CountColour(const EditorScreen& s, std::uint8_t colour, int x1, int y1, int x2, int y2) {
  int n = 0;
  for (int y = y1; y <= y2; ++y) {
    for (int x = x1; x <= x2; ++x) n += s.Pixel(x, y) == colour;
  }
  return n;
}

inline int GlyphBits(std::string_view text) {
  int bits = 0;
  for (char c : text) {
    for (std::uint8_t row : Font8x8[static_cast<std::uint8_t>(c)]) bits += __builtin_popcount(row);
  }
  return bits;
}

// A label seen at (599, y): only its own text in its colour, at size 1.
inline void ExpectLabel(const EditorScreen& s, int y, std::string_view text, std::uint8_t colour) {
  const int half = static_cast<int>(text.size()) * 4;
  EXPECT_EQ(CountColour(s, colour, 599 - half, y - 4, 599 + half, y + 4), GlyphBits(text)) << text;
  // Nothing else is left around it (the old label erased, no size-2 text).
  int others = 0;
  for (int c = 1; c < 16; ++c) {
    if (c != colour) others += CountColour(s, static_cast<std::uint8_t>(c), 559, y - 9, 639, y + 9);
  }
  EXPECT_EQ(others, 0) << text;
  EXPECT_EQ(CountColour(s, colour, 559, y - 9, 639, y + 9), GlyphBits(text)) << text;
}

// The n glyphs of the font at text size 1 whose top-left corner is (left,
// top), read back from the screen as character codes (blank cells read as
// spaces); nothing when a cell holds no glyph.
inline std::optional<std::string> GlyphsSeen(const EditorScreen& s, int left, int top, int n,
                                             std::uint8_t background = 0) {
  std::string text;
  for (int k = 0; k < n; ++k) {
    std::array<std::uint8_t, 8> rows{};
    for (int y = 0; y < 8; ++y) {
      for (int x = 0; x < 8; ++x) {
        rows[y] |= static_cast<std::uint8_t>((s.Pixel(left + 8 * k + x, top + y) != background) << (7 - x));
      }
    }
    int found = rows == std::array<std::uint8_t, 8>{} ? ' ' : -1;
    for (int c = 33; c < 255 && found < 0; ++c) found = Font8x8[c] == rows ? c : -1;
    if (found < 0) return std::nullopt;
    text += static_cast<char>(found);
  }
  return text;
}

// The text of status panel line i as the screen shows it, read back glyph by
// glyph (blank cells read as spaces), with its colour; "?" when the line's
// pixels are no text centred where the panel centres it.
inline std::string PanelTextSeen(const EditorScreen& s, int i, std::uint8_t* colour = nullptr) {
  const int top = kPanelY[i] - 4;
  std::uint8_t seen = 0;
  for (int y = top - 2; y < top + 10; ++y) {
    for (int x = 568; x < kScreenWidth; ++x) {
      const std::uint8_t c = s.Pixel(x, y);
      if (c == 0) continue;
      if ((seen && c != seen) || y < top || y >= top + 8) return "?";
      seen = c;
    }
  }
  if (colour) *colour = seen;
  if (!seen) return "";
  for (int n = 1; n <= 9; ++n) {
    const int left = kPanelX - 4 * n;
    const std::optional<std::string> text = GlyphsSeen(s, left, top, n);
    int outside = 0;
    for (int y = top; y < top + 8; ++y) {
      for (int x = 568; x < kScreenWidth; ++x) outside += (x < left || x >= left + 8 * n) && s.Pixel(x, y) != 0;
    }
    if (text && outside == 0) return *text;
  }
  return "?";
}

// The lines of the editor's message window (TEditor::ShowMessage), read
// back; none when no window is shown. The window is the grey left of the
// status panel; its lines, black on it, are centred on x 319, 14 pixels
// apart from 14 below its top edge.
inline std::vector<std::string> MessageSeen(const EditorScreen& s) {
  constexpr std::uint8_t kFace = 7, kText = 0;
  int top = kScreenHeight, bottom = -1, left = kScreenWidth, right = -1;
  for (int y = 0; y < kScreenHeight; ++y) {
    for (int x = 0; x < 560; ++x) {
      if (s.Pixel(x, y) != kFace) continue;
      top = std::min(top, y), bottom = std::max(bottom, y), left = std::min(left, x), right = std::max(right, x);
    }
  }
  std::vector<std::string> lines;
  for (int i = 1; bottom >= 0; ++i) {
    const int glyphTop = top - 2 + 14 * i - 4;
    if (glyphTop + 8 > bottom) break;
    bool found = false;
    for (int n = 1; n <= 60 && !found; ++n) {
      const int glyphLeft = 319 - 4 * n;
      const std::optional<std::string> text = GlyphsSeen(s, glyphLeft, glyphTop, n, kFace);
      int outside = 0;
      for (int y = glyphTop; y < glyphTop + 8; ++y) {
        for (int x = left; x <= right; ++x) {
          outside += (x < glyphLeft || x >= glyphLeft + 8 * n) && s.Pixel(x, y) == kText;
        }
      }
      if (text && outside == 0 && text->find_first_not_of(' ') != std::string::npos) {
        lines.push_back(*text);
        found = true;
      }
    }
    if (!found) break;
  }
  return lines;
}
