// The entries of the braille module (dudivizi-braille.so, document/louis/),
// which holds liblouis: the program finds them by these names.
#pragma once

#include <string>
#include <vector>

#include <cstdint>

// The cells of text by the table list: bit k - 1 for dot k, and undefined
// the first character the table list has no braille for (0 when it has
// braille for all). False with failure set to liblouis' own reason (its
// first error message) when the table list cannot be compiled.
using TTranslateBraille = bool (*)(const std::string& tableList, const std::u32string& text,
                                   std::vector<std::uint8_t>& cells, char32_t& undefined, std::string& failure);
constexpr char kTranslateBrailleSymbol[] = "DudiviziTranslateBraille";

// The best table for a metadata query ("language:sl type:literary"): its
// name, as liblouis finds it on its table path (empty when none matches),
// and what its metadata says of its language (the first it names) and of
// its dots ("6", "8"; empty when it does not say).
struct TFoundBrailleTable {
  std::string Name;
  std::string Language;
  std::string Dots;
};
using TFindBrailleTable = TFoundBrailleTable (*)(const std::string& query);
constexpr char kFindBrailleTableSymbol[] = "DudiviziFindBrailleTable";

struct TBrailleModuleEntries {
  TTranslateBraille Translate = nullptr;
  TFindBrailleTable FindTable = nullptr;
};
