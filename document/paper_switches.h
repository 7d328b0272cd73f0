// The switch groups of a command line (-s2, /w60h80, -gd5) and the paper they
// ask for. The converter reads every letter of them; the proof tool, which
// takes the same switches, only the paper's. Both read them here, so that a
// group means the same paper to both.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "document/paper_sizes.h"

// A command-line word that is a switch group rather than a file name: it starts
// with one of "/", "_", "-", "\"; but "/" followed later by another "/" is an
// absolute path, and "-" alone is standard input or output.
bool IsSwitchGroup(std::string_view word);

// One letter of a switch group with what it takes along: S, D and T the
// character after them (whatever it is), H and W the decimal digits after
// them; every other letter stands alone.
struct SwitchLetter {
  char Letter;              // in upper case
  char Next = 0;            // S, D, T: the character taken along; 0 at the group's end
  std::uint16_t Number = 0; // H, W: the number (0 without digits, at most 65535)
  std::string_view Text{};  // the letter and what it took along, as typed
};

// The letters of a switch group, after its first character, in order.
std::vector<SwitchLetter> SwitchLetters(std::string_view group);

// What a switch group does not take as written, a line each: a letter that
// is no switch, a value out of range (read as ever: -s10 is -s1, -d12 is
// -d1, -s0 changes nothing). Both programs say them, as "NAME: SWITCH: TEXT".
struct SwitchNote {
  std::string Switch;  // as typed, with the group's first character: "-s10"
  std::string Text;    // "paper sizes are 1 to 9; -s1 taken"
};
std::vector<SwitchNote> SwitchGroupNotes(std::string_view group);

// The words with each value that stands in a word of its own joined to its
// switch: a group that ends in S, D or T with nothing after it takes a next
// word of one digit ("-d" "0" is "-d0"), one that ends in W or H without
// digits a next word of digits ("-w" "60" is "-w60"). Other words stay; a
// long option ("--pitch" "2") is never a group.
std::vector<std::string> JoinedSwitchValues(const std::vector<std::string>& words);

// The paper as the switches leave it.
struct PaperSwitches {
  bool Given = false;  // S, W or H was met
  std::uint8_t SizeIndex = 0;
  PaperSizeTable Sizes = DefaultPaperSizes;  // W and H set the custom row's sides
  // The size asked for last: -s1 ... -s9 set both sides to that paper's, -w
  // and -h one side each, the other kept from before.
  PaperSize Asked = DefaultPaperSizes[0];

  PaperSize Paper() const { return Sizes[SizeIndex]; }
};

// Takes the letter into the paper when it is one of the paper's: -s1 ... -s9
// choose a predefined size (any other character after S is ignored), -wNNN
// and -hNNN a side of the custom size, which becomes the one in use. False
// for the other letters, which leave the paper as it was.
bool TakePaperSwitch(const SwitchLetter& letter, PaperSwitches& paper);

// The paper that the switch groups among words ask for, letter by letter
// from start; the other words (file names) are passed over.
PaperSwitches ReadPaperSwitches(const std::vector<std::string>& words, PaperSwitches start = {});

// A custom size given one side alone (-w60 without -h) leaves the other at 0:
// the switch as given, the one it needs and the two together, for a refusal
// that names them. Nothing for any other paper.
struct LoneCustomSide {
  std::string Given;   // "-w60"
  std::string Needed;  // "-h"
  std::string Both;    // "-w60hNNN"
  // "Switch -w60 needs -h too: a custom size takes both (-w60hNNN). "
  std::string Message() const;
};
std::optional<LoneCustomSide> LoneCustomSideOf(const PaperSwitches& paper);
