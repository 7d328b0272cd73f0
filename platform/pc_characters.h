// The PC character set (code page 437): the characters the keyboard
// delivers and the 8 x 8 font draws, each one byte, and the Unicode
// character of each.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// The Unicode code point of a character code; codes below 80h are ASCII.
char32_t PcCharacterPoint(std::uint8_t code);
// The character code of a code point, when the set holds it.
std::optional<std::uint8_t> PcCharacterCode(char32_t point);
// Text of character codes as UTF-8.
std::string PcTextToUtf8(std::string_view codes);
