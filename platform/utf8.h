// UTF-8, the encoding of the command line's texts, of the window's typed
// text and of liblouis' tables, to and from code points.
#pragma once

#include <optional>
#include <string>
#include <string_view>

// The code points of UTF-8 text; nothing when it is not UTF-8 (a stray
// continuation byte, a sequence cut short, an overlong form, a surrogate).
std::optional<std::u32string> DecodeUtf8(std::string_view text);
// Appends the UTF-8 bytes of a code point (up to 10FFFFh) to text.
void AppendUtf8(std::string& text, char32_t point);
std::string EncodeUtf8(std::u32string_view points);
