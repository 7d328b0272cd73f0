// The editor's graphics screen: StartGraphics opens it with the Exit button,
// the tool and cursor-mode labels and the pencil pointer, or ends the program
// when it cannot.
#pragma once

#include <cstdint>

#include "platform/pointer_shape.h"

class TGraphicApp;

struct TButtonRect {
  std::uint16_t X, Y, Width, Height;
};

// The bottom-right corner of the screen: right edge 639, bottom edge 479.
inline constexpr TButtonRect ExitButtonRect{559, 449, 80, 30};

// The editor's tool pointers, both installed with the hot spot (3, 16).
extern const PointerShape PencilPointer;
extern const PointerShape EraserPointer;

// Needs app.Devices. Failures: "Error registering driver: <text>" or "This
// video card is not supported." through app.Con and ProgramEnd{1}; a screen
// that cannot be opened is ReportError(8).
void StartGraphics(TGraphicApp& app);
