// Everything that prepares the work, in its fixed order; every check that can
// refuse the work stops here, before anything is written.
#include <cstring>

#include "app/app.h"
#include "app/banner.h"
#include "app/error_messages.h"
#include "app/file_names.h"
#include "platform/standard_output.h"
#include "platform/text_console.h"

void TGraphicApp::WriteBanner() { Con->Write(kBanner); }

void TGraphicApp::Init() {
  ReadRequest();
  PrepareWork();
}

void TGraphicApp::ReadRequest() {
  // 1. The defaults are those of the settings (app/settings.h).

  // Long options first: --help and --version need no letter table, and an
  // unknown one stops before anything is read or written.
  ReadLongOptions();
  // A picture on standard input: no key is read from there, not even the
  // one the letter table's message waits for.
  KeepKeysOffThePicture();

  // 2. Letter table; 3. no names yet; 4. the command line.
  LoadBrailleTable();
  Names.clear();
  InputName.clear();
  OutputName.clear();
  MorePictures.clear();
  OutputDerived = false;
  Settings.Paper.Given = false;
  ReadCommandLine();
  TakeStandardStreams();

  // 5. The banner; the screen is cleared only for the form, so that a batch
  // run leaves what the terminal showed before it.
  if (Settings.ShowForm) Con->ClearScreen();
  WriteBanner();
  // Several pictures, or an input and its output.
  SortNames();

  // 6. Output name from the input name given on the command line.
  if (!InputName.empty() && OutputName.empty()) {
    if (InputName == kStandardStreamName) {
      ReportError(3, "Standard output is a terminal: the graphic is not written there. ",
                  {InputName, "standard output is a terminal; name an output file (or - to write there all the same)"});
    }
    OutputName = DeriveOutputName(InputName);
    OutputDerived = true;
  }

  // 7. A braille graphic as input opens the editor.
  CheckGraphicInput();

  // 8. The options form; then what the command line did not take as
  // written, below the form (which would cover it) or the banner.
  if (Settings.ShowForm) OptionsForm();
  for (const TReason& note : SwitchNotes) WriteReason(note);
}

void TGraphicApp::PrepareWork() {
  // 9, 10. Names.
  if (InputName.empty() && OutputName.empty()) ReportError(2, "", {"", "no input or output file name given"});
  CompleteNames();
  CheckStandardOutput();

  // 11. Input format and file.
  if (!InputName.empty()) {
    // A picture on standard input has its format from its first bytes
    // (step 7), when "-" was the command line's input.
    if (InputName != kStandardStreamName) {
      DetectFormat();
    } else if (!InputCopy) {
      ReportError(stInitError, InputFileError(InputName),
                  {InputName, "a picture is read from standard input when - is the input on the command line"});
    }
    // A large picture is read whole: a larger buffer than the letter
    // table's means fewer system calls.
    InStream.Init(InputFile(), StreamMode::ReadExisting, 65536);
    if (InStream.Status != stOk) {
      ReportError(InStream.Status, InputFileError(InputName),
                  SystemReason(InputName, InStream.ErrorInfo));
    }
    if (Format != fmtGra && InStream.IsSameFile(OutputName)) {
      ReportError(3, "Output file \"" + OutputName + "\" would overwrite the input picture. ",
                  {OutputName, "is the input picture; name another output file"});
    }
  }
  // The paper, when none was asked for: decided here, after the form, which
  // may have named another input than the braille graphic it showed.
  TakeUnaskedPaper();

  // 12. Picture header, strip and the fitting of the output size.
  if (!InputName.empty() && IsPictureFormat(Format)) {
    SetUpPicture();
    FitPicture();
  }

  // 13, 14. The paper size, and a braille graphic against it.
  CheckOutputSize();
  CheckGraphicFits();
  PrepareLabels();
  FindPictureText();

  // 15. A clean matrix.
  for (auto& row : Matrix) row.fill(0);

  // 17. A drawing is not begun on an output that cannot be written.
  if (Settings.OpenEditor) CheckOutputCreatable();
}
