// A picture that comes on standard input and a graphic that goes to standard
// output: "-" as the input or the output name, as Unix tools take it.
#include <cerrno>
#include <cstring>
#include <unistd.h>

#include "app/app.h"
#include "app/error_messages.h"
#include "document/paper_switches.h"
#include "image/picture_signature.h"
#include "platform/standard_output.h"
#include "platform/text_console.h"

namespace {

// The formats a picture on standard input is told by, for the message
// when it is none of them.
constexpr char kFormatsRead[] = "PNG, JPEG, GIF, TIFF, WebP, PNM, SVG, PDF, BMP, PCX or a braille graphic";

bool IsStandardStream(const std::string& name) { return name == kStandardStreamName; }

}  // namespace

void TGraphicApp::KeepKeysOffThePicture() {
  // The input is the first word that is no switch group, as the command
  // line reads it.
  for (const std::string& word : JoinedSwitchValues(Params)) {
    if (IsSwitchGroup(word)) continue;
    if (IsStandardStream(word) && Con) Con->KeepStandardInputFree();
    return;
  }
}

void TGraphicApp::TakeStandardStreams() {
  if (IsStandardStream(InputName)) {
    if (Settings.ShowForm) {
      Settings.ShowForm = false;
      SwitchNotes.push_back({InputName, "the options form reads its keys from standard input, which holds the "
                                        "picture; it is skipped, as with -i"});
    }
    // A picture from a pipe goes on down the pipe; a terminal gets no bytes
    // of a graphic it cannot show (Init asks for a name then).
    if (OutputName.empty() && !StandardOutputIsTerminal()) {
      OutputName = kStandardStreamName;
      OutputDerived = true;
    }
  }
  if (GraphicOnStandardOutput() && Con) Con->KeepStandardOutputFree();
}

void TGraphicApp::CopyStandardInput() {
  if (isatty(STDIN_FILENO)) {
    ReportError(stInitError, InputFileError(InputName),
                {InputName, "standard input is a terminal, not a picture; send one down a pipe "
                            "(cat pic.png | dudivizi - out.gra -i) or name its file"});
  }
  auto copy = std::make_unique<TStandardInputCopy>();
  const std::string folder = TemporaryFolder();
  const TCopyOutcome made = copy->Make(STDIN_FILENO, folder, kMaxPipedPictureBytes);
  const std::string why = std::strerror(made.Error ? made.Error : EIO);
  switch (made.Step) {
    case TCopyStep::Done: break;
    case TCopyStep::Reading: ReportError(stError, InputFileError(InputName), SystemReason(InputName, made.Error));
    case TCopyStep::Making:
      ReportError(stInitError, InputFileError(InputName),
                  {folder, why + "; a picture on standard input is copied there first: set TMPDIR to a folder "
                                 "where files can be made"});
    case TCopyStep::Writing:
      ReportError(stWriteError, InputFileError(InputName),
                  {folder, why + "; a picture on standard input is copied there first: set TMPDIR to a folder "
                                 "with room for it"});
    case TCopyStep::TooLarge:
      ReportError(6, "",
                  {InputName, "more than " + std::to_string(kMaxPipedPictureBytes >> 20) +
                                  " MiB came on standard input, more than a picture read from there may hold; "
                                  "save it to a file and name the file"});
    case TCopyStep::Opening:
      ReportError(stInitError, InputFileError(InputName),
                  {"/proc/self/fd", why + "; a picture on standard input is read from its copy through /proc: "
                                          "save it to a file and name the file"});
  }
  InputCopy = std::move(copy);
  Format = FormatOfFirstBytes(InputCopy->FirstBytes(kSignatureBytes));
  if (Format == fmtUnknown) {
    ReportError(10, "Unable detect input file \"" + InputName + "\" format. ",
                {InputName, std::string("its first bytes are those of no format it reads (") + kFormatsRead + ")"});
  }
}

void TGraphicApp::CheckStandardOutput() {
  if (!GraphicOnStandardOutput()) return;
  if (Con) Con->KeepStandardOutputFree();
  if (!Settings.OpenEditor) return;
  ReportError(3, "The editor writes its drawing at every save; standard output takes one graphic. ",
              {OutputName, "the editor saves to a file: name an output file"});
}

bool TGraphicApp::GraphicOnStandardOutput() const {
  // A terminal or /dev/null named by its own name keeps the text beside the
  // graphic, as it always has: neither is a file the text could spoil.
  return IsStandardStream(OutputName) || (IsStandardOutput(OutputName) && !StandardOutputIsDevice());
}

std::string TGraphicApp::InputFile() const {
  return IsStandardStream(InputName) && InputCopy ? InputCopy->Path() : InputName;
}
