// The braille letter table file: line k holds the six-dot pattern of
// character code k as a decimal number; lines end with CR LF.
#pragma once

#include <array>
#include <cstdint>

class TFileStream;

// Reads the table from an open stream into table (zeroed first). Reading ends
// at the end of the file or after the 256th line end. A number beyond 255 is
// kept modulo 256; only its low six bits are dots anyway.
void ParseBrailleTable(TFileStream& stream, std::array<std::uint8_t, 256>& table);
