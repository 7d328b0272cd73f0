// The usage screen's text. The picture endings and the long options are
// listed from the tables the command line reads them by, so that the screen
// names every one the program takes and no other.
#pragma once

#include <string>
#include <vector>

// The widest line: 79 characters, so that no line wraps on a terminal of 80
// columns (a line of exactly 80 leaves an empty one after it on some).
inline constexpr std::size_t kUsageWidth = 79;

// The lines written after the banner, the last one empty. Without
// everyOption they are the file names and the switch letters, which -?
// shows above its question on one screen of 80 x 25; with it the long
// options follow them.
std::vector<std::string> UsageLines(bool everyOption);
