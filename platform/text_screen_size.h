// The size, in character cells, of the text screen the program starts on.
#pragma once

#include <cstdint>

struct TTextScreenSize {
  std::uint8_t Columns, Rows;
};

// The terminal's size; 80 x 25 when the output is not a terminal.
TTextScreenSize TextScreenSize();
