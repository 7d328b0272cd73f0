// The long options: whole words that begin with "--", read before
// everything else, in one table of their names, whether a value follows,
// and what they set or do. An option's value is the word after it, or what
// follows "=" in the same word ("--title=Plan"); it is taken as it is, even
// when it begins with "-".
#pragma once

#include <span>
#include <string_view>

class TGraphicApp;

struct TLongOption {
  std::string_view Name;  // with its "--"
  bool TakesValue;
  // Sets what the option asks for from its value (empty for an option
  // without one); --help and --version do their work and end the program.
  // A value it cannot take stops the program (exit code 10).
  void (*Apply)(TGraphicApp& app, std::string_view value);
  // The usage screen's line of the option: what its value is called ("N",
  // "COL,ROW:TEXT"; empty for an option without one) and what it does, in
  // a few words. Every option has one, so that none goes unlisted.
  std::string_view Value;
  std::string_view Help;
};

std::span<const TLongOption> LongOptions();
// The option of that name (with its "--"), or null.
const TLongOption* FindLongOption(std::string_view name);
