#pragma once

#include <string_view>

// The title line; it ends with its own line feed and carriage return.
inline constexpr std::string_view kBanner =
    "Dudivizi v1.0 2000   braille graphics from pictures\n\r";

// The version --version gives; the package built from this tree carries the
// same number (the project's version in CMakeLists.txt).
inline constexpr std::string_view kVersion = "1.0";
