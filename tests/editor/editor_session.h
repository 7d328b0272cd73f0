// A scripted editor session on the headless display. Steps run in order at
// quiet points of the editor (every event injected so far handled, nothing
// waiting); a step may check state and inject the next events. After the last
// step the window's close button ends the session (as Alt+X does).
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "app/app.h"
#include "devices/devices.h"
#include "devices/keyboard.h"
#include "editor/edit_state.h"
#include "editor/editor_input.h"
#include "platform/font8x8.h"
#include "platform/headless_display.h"
#include "support/recording_console.h"

// PC scan codes (set 1) of the keys the tests press.
enum TestScan : std::uint8_t {
  scEsc = 0x01, scBackspace = 0x0E, scTab = 0x0F, scI = 0x17, scEnter = 0x1C,
  scA = 0x1E, scB = 0x30, scX = 0x2D, scL = 0x26, scSpace = 0x39,
  scF1 = 0x3B, scF2 = 0x3C, scF3 = 0x3D, scF4 = 0x3E, scF5 = 0x3F, scF6 = 0x40, scF7 = 0x41,
  scF8 = 0x42, scF9 = 0x43, scF10 = 0x44, scS = 0x1F, scY = 0x15, scZ = 0x2C, scN = 0x31,
  scUp = 0x48, scLeft = 0x4B, scRight = 0x4D, scDown = 0x50,
};

// The source tree, found from the letter table beside the program's sources.
inline std::string SourceRoot() {
  const std::string table = LETTER_TABLE_FILE;
  return table.substr(0, table.rfind("/app/"));
}

// An application set up by Init from a command line, as main does it.
inline void InitFrom(TGraphicApp& app, RecordingConsole& console, std::vector<std::string> params) {
  app.Con = &console;
  app.ProgramPath = SourceRoot() + "/app/dudivizi";
  app.Params = std::move(params);
  app.Init();
}

class ScriptedApp : public TGraphicApp {
 public:
  std::function<void()> OnIdle;
  long IdleCalls = 0;
  void Idle() override {
    ++IdleCalls;
    if (OnIdle) OnIdle();
  }
};

struct EditorSession {
  THeadlessDisplay display;
  TDevices devices{&display};
  RecordingConsole console;
  ScriptedApp app;
  std::vector<std::function<void()>> steps;
  std::size_t nextStep = 0;
  bool closed = false;
  bool RunWhole = false;  // Run as the program does (the editor, then the file), not just the editor
  long idleAtClose = 0;

  // Paper size index 0..8, or 9 with a custom width and height.
  explicit EditorSession(std::uint8_t sizeIndex = 0, std::uint16_t width = 0, std::uint16_t height = 0) {
    StartDevices(devices, 80, 25);
    app.Con = &console;
    app.Devices = &devices;
    app.SizeIndex = sizeIndex;
    if (sizeIndex == 9) app.PaperSizes[9] = {width, height};
    app.ComputeViewGeometry();
    app.Darkness = 3;
    app.Resize = true;
    app.OnIdle = [this] { OnIdle(); };
  }
  ~EditorSession() { StopDevices(devices); }

  // Everything injected so far has been handled. While the help window is
  // open (pointer hidden) a mouse event waits for the loop's next pass.
  bool Quiet() const {
    return display.PendingEvents() == 0 && (!app.EditorInput || app.EditorInput->Pending() == 0) &&
           !devices.Keyboard.KeyWaiting() && (!MouseEvent.load() || !devices.Mouse.PointerVisible());
  }
  void OnIdle() {
    if (!Quiet()) return;
    if (nextStep < steps.size()) {
      steps[nextStep++]();
    } else if (!closed) {
      display.InjectClose();
      closed = true;
      idleAtClose = app.IdleCalls;
    } else if (app.IdleCalls - idleAtClose > 10000) {
      ADD_FAILURE() << "the editor did not end";
      throw ProgramEnd{99};
    }
  }

  EditorSession& Then(std::function<void()> step) {
    steps.push_back(std::move(step));
    return *this;
  }
  // Runs the editor to its end; the exit code when it stopped, -1 when it returned.
  int Run() {
    return ExitCodeOf(
        [&] {
          if (RunWhole) {
            app.Run();
          } else {
            app.EditMatrix();
          }
        },
        -1);
  }
  bool AllStepsRan() const { return nextStep == steps.size(); }

  // --- input ---
  void Key(std::uint8_t scan, std::uint8_t shift = 0, bool grey = false) { display.InjectKey(scan, grey, shift); }
  void Arrow(std::uint8_t scan, std::uint8_t shift = 0) { Key(scan, shift, true); }
  void MoveTo(int x, int y) { display.InjectMove(x, y); }
  void MoveToDot(int column, int row) {
    const auto c = app.DotCentre(static_cast<std::int16_t>(column), static_cast<std::int16_t>(row));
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
  std::uint8_t Pixel(int x, int y) const {
    return devices.Graphics.GetPixel(static_cast<std::int16_t>(x), static_cast<std::int16_t>(y));
  }
  std::uint8_t DotPixel(int column, int row) const {
    const auto c = app.DotCentre(static_cast<std::int16_t>(column), static_cast<std::int16_t>(row));
    return Pixel(c.X, c.Y);
  }
  // The colour a dot is drawn in: its centre at small pitches, else the top of its circle.
  std::uint8_t DotColourSeen(int column, int row) const {
    const auto c = app.DotCentre(static_cast<std::int16_t>(column), static_cast<std::int16_t>(row));
    if (app.DotPitchY <= 3) return Pixel(c.X, c.Y);
    return Pixel(c.X, c.Y - (app.DotPitchY / 2 - 1));
  }
  const PointerShape* Shape() const { return devices.Mouse.Overlay().Shape; }
  // The raised dots of the paper, row by row.
  std::vector<std::pair<int, int>> RaisedDots() const {
    std::vector<std::pair<int, int>> dots;
    for (int row = 0; row < app.PaperHeight(); ++row) {
      for (int column = 0; column < app.PaperWidth(); ++column) {
        if (app.Matrix[row][column]) dots.emplace_back(column, row);
      }
    }
    return dots;
  }
};

// Pixels of one colour inside a rectangle.
inline int CountColour(const EditorSession& s, std::uint8_t colour, int x1, int y1, int x2, int y2) {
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
inline void ExpectLabel(const EditorSession& s, int y, std::string_view text, std::uint8_t colour) {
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

// The text of status panel line i as the screen shows it, read back glyph by
// glyph (blank cells read as spaces), with its colour; "?" when the line's
// pixels are no text centred where the panel centres it.
inline std::string PanelTextSeen(const EditorSession& s, int i, std::uint8_t* colour = nullptr) {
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
    std::string text;
    for (int k = 0; k < n; ++k) {
      std::array<std::uint8_t, 8> rows{};
      for (int y = 0; y < 8; ++y) {
        for (int x = 0; x < 8; ++x) rows[y] |= static_cast<std::uint8_t>((s.Pixel(left + 8 * k + x, top + y) != 0) << (7 - x));
      }
      int found = rows == std::array<std::uint8_t, 8>{} ? ' ' : -1;
      for (int c = 33; c < 127 && found < 0; ++c) found = Font8x8[c] == rows ? c : -1;
      if (found < 0) break;
      text += static_cast<char>(found);
    }
    int outside = 0;
    for (int y = top; y < top + 8; ++y) {
      for (int x = 568; x < kScreenWidth; ++x) outside += (x < left || x >= left + 8 * n) && s.Pixel(x, y) != 0;
    }
    if (text.size() == static_cast<std::size_t>(n) && outside == 0) return text;
  }
  return "?";
}
