// The editor's message window (TEditor::ShowMessage): a message's words
// wrapped to the window's lines.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

// UTF-8 text in lines of at most width characters, broken after blanks
// where it can be, in PC characters ("?" for a character the set lacks).
std::vector<std::string> WrapMessage(std::string_view text, std::size_t width);
