// The editor's graphics screen: StartGraphics opens it with the Exit button,
// the tool and cursor-mode labels and the pencil pointer, or says why it
// cannot; what that means for the program is the editor's to decide.
#pragma once

#include <cstdint>

#include "platform/display.h"
#include "platform/pointer_shape.h"

class TDevices;

// A button's place on the screen, from (X, Y) to (X + Width, Y + Height),
// both corners included.
struct TButtonRect {
  std::uint16_t X, Y, Width, Height;
  constexpr bool Contains(int x, int y) const { return x >= X && x <= X + Width && y >= Y && y <= Y + Height; }
};

// The bottom-right corner of the screen: right edge 639, bottom edge 479.
inline constexpr TButtonRect ExitButtonRect{559, 449, 80, 30};

// The editor's tool pointers, both installed with the hot spot (3, 16).
extern const PointerShape PencilPointer;
extern const PointerShape EraserPointer;

// The labels to the right of the matrix, centred above the Exit button: the
// tool (pencil 0, eraser 1) and the cursor mode (move 0, draw 1). The screen
// opens with the first of each.
struct TLabel {
  const char* Text;
  std::uint8_t Colour;
};
inline constexpr TLabel ToolLabels[2] = {{"Pencil", 14}, {"Eraser", 9}};
inline constexpr TLabel ModeLabels[2] = {{"Move", 9}, {"Draw", 14}};
inline constexpr std::int16_t kLabelX = ExitButtonRect.X + ExitButtonRect.Width / 2;
inline constexpr std::int16_t kToolLabelY = 40;
inline constexpr std::int16_t kModeLabelY = 60;

enum class TGraphicsStart : std::uint8_t {
  Started,
  DriverRefused,     // no display driver could be registered (DriverStatus says why)
  CardNotSupported,  // no display that can show 640 x 480 in 16 colours
  ScreenFailed,      // the display is there, but its screen could not be opened
};

struct TGraphicsOutcome {
  TGraphicsStart Result = TGraphicsStart::Started;
  // The graphics status of a refused driver (grNoDriver, ...).
  std::int16_t DriverStatus = 0;
  // For CardNotSupported and ScreenFailed: the display's own reason.
  TDisplayFailure Failure;
};

TGraphicsOutcome StartGraphics(TDevices& devices);
