// The file-name part of a path, which the program's name rules look at, so
// that folders with dots in their names do not matter.
#pragma once

#include <cstddef>
#include <string_view>

// The part after the last "/" (all of the path without one).
inline std::string_view FileNamePart(std::string_view path) {
  const std::size_t slash = path.rfind('/');
  return slash == std::string_view::npos ? path : path.substr(slash + 1);
}
