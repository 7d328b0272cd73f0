// The numbers of the command line and of the options form (-h160, w160h200).
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

// Reads the decimal digits from text[at] on and leaves at past them (no
// digit: 0). A number beyond 16 bits is kept at 65535: no size that large
// is in range anyway.
std::uint16_t ReadDecimal(std::string_view text, std::size_t& at);
