// The proof tool's command line:
//   dudivizi-proof FILE.gra [OUT] [-sN | -wNNNhNNN] [--pitch MM] [--dot MM] [--margin LEFT,TOP]
//                  [--display WxH]
// Switch groups mean what they mean to the converter (only the paper size
// matters here); the long options are the proof's own.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/proof/display_pages.h"
#include "app/proof/page_layout.h"
#include "document/paper_switches.h"

struct TProofRequest {
  std::string InputName;
  std::string OutputName;  // empty: the braille text to standard output
  std::vector<std::string> SizeSwitches;
  // What the switch groups do not take as written, as the converter says it.
  std::vector<SwitchNote> SwitchNotes;
  std::optional<double> Pitch, Dot;
  std::optional<TMargin> Margin;
  // The pages of a tactile display: PNG and text proofs of one page each
  // (the .dtms is always the DotPad's 60 x 40).
  std::optional<TDisplaySize> Display;
  // The program's own file, by which its braille module is found.
  std::string ProgramPath;
  bool Usage = false;   // -? or --help
  bool Version = false;  // --version
  std::string Problem;  // a word that could not be read, for the user
};

TProofRequest ReadProofWords(const std::vector<std::string>& words);

extern const std::string_view kProofUsage;
