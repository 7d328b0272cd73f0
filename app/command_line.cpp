// The command line: file names and switch groups, in the order given.
#include <cerrno>
#include <string_view>

#include "app/app.h"
#include "app/banner.h"
#include "app/error_messages.h"
#include "app/file_names.h"
#include "app/long_options.h"
#include "app/picture_names.h"
#include "app/usage_screen.h"
#include "document/paper_switches.h"
#include "platform/standard_output.h"
#include "platform/text_console.h"

// Sorts the words by position: the first file name fills InputName, and each later one overwrites
// OutputName, so the last name stands as the output until SortNames decides whether the names are
// several pictures. Names keeps the words as typed. With "a b c", InputName is "a.pcx", OutputName
// is "c" and Names holds all three.
void TGraphicApp::ReadCommandLine() {
  // A value may stand in the word after its switch: "-d 0", "-w 60".
  Params = JoinedSwitchValues(Params);
  for (const std::string& word : Params) {
    if (!IsSwitchGroup(word)) {
      Names.push_back(word);
      if (InputName.empty()) {
        InputName = CompletedInputName(word);
      } else {
        OutputName = word;
      }
      continue;
    }
    for (SwitchNote& note : SwitchGroupNotes(word)) SwitchNotes.push_back({std::move(note.Switch), std::move(note.Text)});
    for (const SwitchLetter& s : SwitchLetters(word)) {
      // The paper switches get the first look at each letter; one they take never reaches the
      // cases below.
      if (TakePaperSwitch(s, Settings.Paper)) continue;
      switch (s.Letter) {
        case '?': ShowUsage(); break;
        case 'I': Settings.ShowForm = false; break;
        case 'G': Settings.OpenEditor = true; break;
        case 'R': Settings.Resize = false; break;
        // Darkness 0 raises a dot under any dark pixel.
        case 'D':
          // Without a digit after the letter the darkness stays as it was. '5' - '0' gives 5.
          if (s.Next >= '0' && s.Next <= '9') Settings.Darkness = static_cast<std::uint8_t>(s.Next - '0');
          break;
        case 'T':
          // Unlike the darkness, 0 is not accepted here: it leaves the lightness unchanged.
          if (s.Next >= '1' && s.Next <= '9') Settings.Lightness = static_cast<std::uint8_t>(s.Next - '0');
          break;
        default: break;
      }
    }
  }
}

// Applies each long option as it is met, so of two that set the same thing the later one wins.
// Params is replaced only after the loop, which keeps the reference "word" valid while the values
// are picked out.
void TGraphicApp::ReadLongOptions() {
  // The words left are the file names and switch groups.
  std::vector<std::string> rest;
  for (std::size_t i = 0; i < Params.size(); ++i) {
    const std::string& word = Params[i];
    if (!word.starts_with("--")) {
      rest.push_back(word);
      continue;
    }
    const std::size_t equals = word.find('=');
    // Without an equals sign, find gives npos and substr returns the whole word. For
    // "--print=office" the sign is at 7, so "--print" is looked up, dashes included, and "office"
    // becomes the value.
    const TLongOption* option = FindLongOption(std::string_view(word).substr(0, equals));
    if (!option || (equals != std::string::npos && !option->TakesValue)) {
      ReportError(10, "Unknown option \"" + word + "\". Try dudivizi --help.", {word, "unknown option"});
    }
    std::string value;
    if (equals != std::string::npos) {
      value = word.substr(equals + 1);
    } else if (option->TakesValue) {
      // The next word is taken as the value whatever it looks like, even if it begins with "--";
      // only the end of the line is refused here.
      if (i + 1 == Params.size()) {
        ReportMessage(10, "Option " + word + " needs a value. Try dudivizi --help.", {word, "needs a value"});
      }
      // Stepping i past the value keeps it out of rest, where it would be read as a file name.
      value = Params[++i];
    }
    option->Apply(*this, value);
  }
  Params = std::move(rest);
}

void TGraphicApp::WriteUsage(bool everyOption) {
  Con->Write(kBanner);
  // The banner ends its own line, so this leaves an empty line below it.
  Con->WriteLine();
  for (const std::string& line : UsageLines(everyOption)) Con->WriteLine(line);
}

// Any side other than 'H' sets the width. The typed side goes both into Asked and into the size
// table, while the row's other side keeps its value. The row must be a valid index into Sizes.
void TGraphicApp::SetCustomSide(std::uint8_t row, char side, std::uint16_t dots) {
  Settings.Paper.SizeIndex = row;
  if (side == 'H') {
    Settings.Paper.Asked.Height = dots;
    Settings.Paper.Sizes[row].Height = dots;
  } else {
    Settings.Paper.Asked.Width = dots;
    Settings.Paper.Sizes[row].Width = dots;
  }
}

// Returns only after Y or y, and ReadCommandLine then goes on with the remaining switches; any
// other key ends the program with exit code 0.
void TGraphicApp::ShowUsage() {
  // The letters only, so that the question stays on the screen with them.
  WriteUsage(false);
  Con->Write("Press Y to run Dudivizi, any key to exit... ");
  std::uint8_t key = Con->ReadKey();
  // Control keys such as Enter or Escape have codes below 32 and are not echoed.
  if (key >= 32) Con->Write(std::string_view(reinterpret_cast<const char*>(&key), 1));
  Con->WriteLine();
  if (key != 'Y' && key != 'y') throw ProgramEnd{0};
}

// Returns early for anything but a braille graphic. A graphic always opens the editor; if its file
// does not exist, its name becomes the output of a new drawing.
void TGraphicApp::CheckGraphicInput() {
  // Standard input's format is known only from its first bytes.
  const bool standardInput = InputName == kStandardStreamName;
  if (standardInput) CopyStandardInput();
  // CopyStandardInput has set Format by now; for a named file only the ending is looked at.
  if (standardInput ? Format != fmtGra : NameEnding(InputName) != "GRA") return;
  Settings.OpenEditor = true;
  InStream.Init(InputFile(), StreamMode::ReadExisting, 4096);
  if (InStream.Status == stOk) {
    // Found before the options form, so that the form shows it.
    TakeGraphicSize();
    InStream.Done();
    return;
  }
  // Only a file that does not exist yet starts a new drawing; one that exists
  // but cannot be read must not be replaced by an empty graphic.
  if (InStream.ErrorInfo != ENOENT) {
    ReportError(InStream.Status, InputFileError(InputName),
                SystemReason(InputName, InStream.ErrorInfo));
  }
  // For a missing "new.gra" the name moves to the output, replacing an output name given before.
  // The empty InputName makes EditMatrix start without reading anything.
  OutputName = InputName;
  OutputDerived = false;
  InputName.clear();
}

// An output name given by the user is only completed; otherwise the input name is completed first
// and the output derived from it: "map" becomes "map.pcx", which gives "map.gra".
void TGraphicApp::CompleteNames() {
  if (InputName.empty()) Settings.OpenEditor = true;
  OutputName = CompletedOutputName(OutputName);
  if (OutputName.empty()) {
    InputName = CompletedInputName(InputName);
    OutputName = DeriveOutputName(InputName);
  }
}

// Goes by the name alone and opens nothing. LibraryFormatOf gives 0 for no match, which leads to
// the refusal with exit code 10.
void TGraphicApp::DetectFormat() {
  std::string ending = NameEnding(InputName);
  if (ending == "PCX") {
    Format = fmtPcx;
  } else if (ending == "BMP") {
    Format = fmtBmp;
  } else if (ending == "GRA") {
    Format = fmtGra;
  } else if (const std::uint8_t library = LibraryFormatOf(InputName)) {
    Format = library;
  } else {
    ReportError(10, "Unable detect input file \"" + InputName + "\" format. ", {InputName, UnknownEndingReason(InputName)});
  }
}

void TGraphicApp::SortNames() {
  if (Names.size() < 2) return;
  const TNamePlan plan = PlanNames(Names, ReplacesOtherFile);
  const std::string& name = plan.RefusedName;
  // ReportMessage does not return, so the refusing cases need no break and only None gets past the
  // switch.
  switch (plan.Refusal) {
    case TNameRefusal::None: break;
    case TNameRefusal::OutputBesidePictures:
      ReportMessage(3, "Output file \"" + name + "\" named with several pictures: each picture is written to a .gra of its own; name no output file.",
                    {name, "an output name beside several pictures, which are each written to their own .gra"});
    case TNameRefusal::GraphicBesidePictures:
      ReportMessage(10, "Input file \"" + name + "\" is a braille graphic, which opens in the editor on its own; name the pictures without it.",
                    {name, "a braille graphic beside pictures; open it on its own"});
    case TNameRefusal::StandardInputBesidePictures:
      ReportMessage(10, "Standard input named with other pictures: a picture from standard input is converted on its own.",
                    {name, "standard input beside other pictures; convert its picture on its own"});
  }
  // With a single picture, the input and output names set by ReadCommandLine stand.
  if (plan.Pictures.size() < 2) return;
  // ReadCommandLine put the last picture's name here; left in place, it would be taken for the
  // output.
  OutputName.clear();
  // Starts at 1 because the first picture is already InputName. A non-empty MorePictures is what
  // makes RunProgram choose RunPictures.
  for (std::size_t i = 1; i < plan.Pictures.size(); ++i) MorePictures.push_back(CompletedInputName(plan.Pictures[i]));
}
