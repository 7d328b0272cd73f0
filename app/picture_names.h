// Which of the command line's file names are pictures to convert and which
// one is the output. The first name is always an input. A later name is
// never an output when it ends as the name of a picture the program reads
// does (".png", ".pcx", ...), nor when writing it would replace a file that
// holds no braille graphic: it is one more picture, converted to its own
// .gra. With no picture among the later names the last of them is the
// output, as a second name has always been; so is "-" (standard output).
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

// Names that cannot be taken together, and nothing is done with any of them.
enum class TNameRefusal : std::uint8_t {
  None,
  // An output name beside several pictures: each has a file of its own.
  OutputBesidePictures,
  // A braille graphic (an input ending in ".gra") beside pictures: it
  // opens in the editor on its own.
  GraphicBesidePictures,
  // Standard input ("-" as the input) beside pictures: its picture is
  // converted on its own.
  StandardInputBesidePictures,
};

struct TNamePlan {
  // The inputs in the order given, the first name first, as given.
  std::vector<std::string> Pictures;
  // The output name as given; empty when there is none.
  std::string Output;
  TNameRefusal Refusal = TNameRefusal::None;
  std::string RefusedName;  // the name the refusal is about
};

// names: the file names in command-line order (at least one).
// replacesOtherFile(name): writing the output name would replace a file that
// holds something else than a braille graphic.
TNamePlan PlanNames(const std::vector<std::string>& names,
                    const std::function<bool(const std::string&)>& replacesOtherFile);

// replacesOtherFile on the file system: the name as an output is completed
// (CompletedOutputName) names a regular file that is not empty and does not
// begin with a braille graphic's opening bytes. A device or a pipe holds
// nothing that writing would lose.
bool ReplacesOtherFile(const std::string& name);
