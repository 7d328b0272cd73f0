// The application object: every setting, the dot matrix, the conversion's
// buffers and the input stream. One lives in main; tests build their own.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <type_traits>
#include <vector>

#include "app/label_settings.h"
#include "app/settings.h"
#include "app/text_settings.h"
#include "document/braille_label.h"
#include "document/braille_translation.h"
#include "document/dot_matrix.h"
#include "document/paper_sizes.h"
#include "editor/editor_host.h"
#include "image/conversion.h"
#include "image/picture.h"
#include "image/picture_fit.h"
#include "image/picture_format.h"
#include "image/picture_limits.h"
#include "image/strip.h"
#include "image/tactile_conversion.h"
#include "image/text_dots.h"
#include "image/text_finder.h"
#include "image/text_labels.h"
#include "platform/file_stream.h"
#include "platform/print_queue.h"
#include "platform/standard_input_copy.h"

class TextConsole;
class TDevices;
struct TDotBlock;
enum class TEditorEnd : std::uint8_t;




// What failed and why, for the line "dudivizi: NAME: REASON" on standard
// error: a file's path (or an option, the window) and the system's words.
struct TReason {
  std::string Name;
  std::string Text;
};
// The system's text for the errno value error.
TReason SystemReason(const std::string& name, int error);
// Memory that could not be had (error 5).
inline const TReason kNoMemoryReason{"", "memory ran out"};

// Thrown to end the program; main turns it into the exit code after the
// chain of exit procedures has run.
struct ProgramEnd {
  int ExitCode;
};

// Runs steps of the program and gives the exit code they end it with: what a
// ProgramEnd carried, or else what the steps return (an int), or returned.
template <class Steps>
int ExitCodeOf(Steps&& steps, int returned = 0) {
  try {
    if constexpr (std::is_void_v<std::invoke_result_t<Steps&>>) {
      steps();
    } else {
      return steps();
    }
  } catch (const ProgramEnd& end) {
    return end.ExitCode;
  }
  return returned;
}

class TGraphicApp;
// The program's sequence, Init, Run and Done, and the exit code it ends with
// (0 when it runs through); with several pictures, the request read once and
// the work of each picture (app/many_pictures.h).
int RunProgram(TGraphicApp& app);
// The work of a request read: PrepareWork, Run and Done, and the exit code.
int RunWork(TGraphicApp& app);

// What the conversions of the picture keep for the next one, in the
// editor: the plain conversion's and the tactile modes'.
struct TKeptConversions {
  TKeptConversion Plain;
  TKeptTactile Tactile;
};

class TGraphicApp {
 public:
  TGraphicApp();
  virtual ~TGraphicApp();

  // --- host seams, set by main or by a test before Init ---
  TextConsole* Con = nullptr;
  // The graphics screen, mouse and keyboard (devices/devices.h); null when
  // the program runs without them.
  TDevices* Devices = nullptr;
  std::string ProgramPath;          // the program file's full path
  std::vector<std::string> Params;  // command-line words after the program name
  std::size_t HeapLimit = SIZE_MAX; // blocks larger than this cannot be had
  // The folder of the picture modules; empty: the program's own.
  std::string PictureModuleFolder;
  // The clipboard of the editor's selection tool, kept for the whole run (the
  // editors of several pictures share it); none: each editor keeps its own.
  TDotBlock* Clipboard = nullptr;

  // --- the main sequence ---
  // ReadRequest, then PrepareWork: the preparation of a run of one picture.
  void Init();
  // What the user asks for: the long options, the letter table, the command
  // line, the banner, the names and the options form (Init's steps 1 to 8).
  void ReadRequest();
  // The work asked for made ready: the names completed, the input opened and
  // checked, the paper and the labels (Init's steps 9 to 17).
  void PrepareWork();
  virtual void Done();
  virtual void Run();
  [[noreturn]] void ReportError(int code, const std::string& extra);
  // The same, with the reason the standard-error line gives.
  [[noreturn]] void ReportError(int code, const std::string& extra, const TReason& reason);
  // "dudivizi: NAME: REASON" (or "dudivizi: REASON" without a name) on standard error.
  void WriteReason(const TReason& reason);
  // The same way out with a whole message of the caller's own.
  [[noreturn]] void ReportMessage(int exitCode, const std::string& text);
  [[noreturn]] void ReportMessage(int exitCode, const std::string& text, const TReason& reason);

  // --- fields ---
  TDotMatrix Matrix{};
  // The strip the picture is converted through; none without a picture.
  std::optional<TStrip> Strip;
  std::array<std::uint8_t, 256> BrailleTable{};
  // What the user asked for: made by the command line, the options form and
  // a braille graphic's own size.
  TSettings Settings;
  // The picture fitted into the size asked for (by FitPicture).
  TFit Fit;
  std::uint8_t Format = fmtUnknown;
  TFileStream InStream;
  // What the command line did not take as written (app/command_line.cpp),
  // told after the banner.
  std::vector<TReason> SwitchNotes;
  // Every file name of the command line, in its order.
  std::vector<std::string> Names;
  // "-" for either is standard input or output (app/standard_streams.cpp).
  std::string InputName;
  std::string OutputName;
  // The pictures after the first (InputName) when the names are several
  // pictures: each is converted to its own file (app/many_pictures.h).
  std::vector<std::string> MorePictures;
  // This run is one picture's of several: a failure's line on standard error
  // names the picture even when it is not the picture's own (memory, say).
  bool AmongPictures = false;
  // OutputName is the one derived from InputName, not named by the user.
  bool OutputDerived = false;
  // The copy of a picture that came on standard input, read in its place.
  std::unique_ptr<TStandardInputCopy> InputCopy;
  // The open picture, read by the conversion; null for a braille graphic
  // and for no input.
  std::unique_ptr<TPicture> Picture;
  // Braille labels: as asked for, then translated by PrepareLabels; the
  // translator loads its module on first use (Braille()).
  TLabelSettings Labels;
  std::vector<TBrailleLabel> LabelCells;
  std::optional<std::vector<TBrailleCell>> TitleCells;
  std::optional<TBrailleTranslator> Translator;
  // What the last tactile conversion found (Settings.Tactile).
  TTactileResult TactileFound;
  // The key page of the textures, when they have one (PrepareTextureKey),
  // and its number of swatches.
  std::optional<TDotMatrix> TextureKeyPage;
  int TextureKeyEntries = 0;
  // The printed text of the picture (app/text_steps.cpp): as asked for; the
  // words found and those that count, before the first conversion; the
  // labels and key of the last conversion.
  TTextSettings Text;
  std::vector<TTextLine> FoundText, TakenText;
  TTextLabels TextLabels;
  // The print queue of --print: a batch run sends the file it wrote there;
  // the editor's F12 sends the drawing there, or to DUDIVIZI_QUEUE's.
  std::string PrintQueue;

  // The paper size in use.
  std::uint16_t PaperWidth() const { return Settings.Paper.Paper().Width; }
  std::uint16_t PaperHeight() const { return Settings.Paper.Paper().Height; }

  // --- start-up (app/) ---
  std::string LetterTablePath() const;
  void LoadBrailleTable();
  // The words that begin with "--" (app/long_options.h), before everything
  // else, and their values; they leave Params with the other words only.
  // --help and --version end the program (0), an unknown one is refused (10).
  void ReadLongOptions();
  void ReadCommandLine();
  // One side of a typed size: side 'W' or 'H' of paper row `row` becomes
  // dots, and that row the paper in use.
  void SetCustomSide(std::uint8_t row, char side, std::uint16_t dots);
  // The banner and the usage screen; with everyOption the long options too.
  void WriteUsage(bool everyOption);
  void ShowUsage();
  void CheckGraphicInput();
  // Which names are pictures and which the output (app/picture_names.h):
  // with several pictures, MorePictures and no output name; names that
  // cannot be taken together are refused (3, 10).
  void SortNames();
  // The paper the braille graphic open in InStream was written on, when no
  // size was asked for; InStream is left at the file's start.
  void TakeGraphicSize();
  // Without a paper asked for: a braille graphic's own (open in InStream),
  // for any other input the first paper.
  void TakeUnaskedPaper();
  // Refuses to write the braille graphic back over itself when dots of it
  // lie outside the paper in use.
  void CheckGraphicFits();
  void CompleteNames();
  void DetectFormat();

  // --- standard input and output (app/standard_streams.cpp) ---
  // Before anything may wait for a key: a command line whose input is "-"
  // keeps the console off standard input.
  void KeepKeysOffThePicture();
  // After the command line: a picture on standard input skips the options
  // form and, without an output name, writes to standard output unless that
  // is a terminal; the console's text leaves standard output when the
  // graphic goes there.
  void TakeStandardStreams();
  // Copies the picture on standard input and takes its format from its first
  // bytes; ends the program when it cannot be had or is of no known format.
  void CopyStandardInput();
  // After the names are complete (the form may have named standard output):
  // the console's text leaves standard output when the graphic goes there,
  // and the editor, which saves again and again, is refused a stream that
  // takes one graphic.
  void CheckStandardOutput();
  // The graphic is written to standard output ("-", or a name of the pipe or
  // file it is open on).
  bool GraphicOnStandardOutput() const;
  // The file the input is read from: its name, or the copy of standard input.
  std::string InputFile() const;
  void OptionsForm();
  TBrailleTranslator& Braille();
  // The table list of --braille-table or the options form, else the user's
  // language's (asked of liblouis, which loads the braille module).
  std::string BrailleTableInUse();
  // Checks the table and translates and fits the labels and the title;
  // refuses (10) before the picture is converted or anything written.
  void PrepareLabels();
  // Places them on the converted drawing (or the braille graphic read), on
  // the batch path or for the editor to open with; a title with the drawing
  // in its way is refused (10).
  void PlaceLabels();
  // Finds the picture's words with the text-finding module, whose pixels
  // every conversion then leaves light; a module, language data or braille
  // table that cannot be had is refused (10) before any work.
  void FindPictureText();
  // With --text braille, the lines of the words as braille labels on the
  // converted drawing, and the key of those without room.
  void PlaceTextLabels();
  // The words found and what became of them, on standard output.
  void ListPictureText();
  // Where the conversion in use lays the picture's pixels.
  TDotLayout TextLayout() const;
  // The key sheet beside the output (KeySheetName): the textures' page, if
  // any, and below it the picture's text lines that went into the key.
  void WriteKeySheet();
  void WriteBanner();
  // A block of bytes from the heap, or nullptr when none that large is free.
  std::uint8_t* TakeBlock(std::size_t bytes);

  // --- picture input and conversion (image/) ---
  // Opens the input picture (with the strip it is converted through), or
  // ends the program with what stopped it.
  void SetUpPicture();
  // The same picture opened again from its start, with the settings as they
  // now are (another lightness).
  void ReopenPicture();
  // Ends the program with what stopped a picture.
  [[noreturn]] void ReportFailure(const TPictureFailure& failure);
  // A line for the user on standard error; the run goes on.
  void Note(const std::string& text);
  // Fits the picture into Width x Height; a picture whose dots would not
  // fit the strip ends the program (error 6).
  void FitPicture();
  void CheckOutputSize();
  // The open picture converted into Matrix with the settings in use, or
  // the end of the program when it cannot be read on. With `keep`, from
  // what the conversions before kept there when that is enough (the
  // editor's rereads of the darkness and the resizing), and what this one
  // finds is kept there.
  void ConvertPicture(TKeptConversions* keep = nullptr);
  // The tactile modes' part of ConvertPicture (app/tactile_steps.cpp):
  // the outline and textures conversion, then thinning and cleaning.
  void ConvertTactileModes(TKeptTactile* keep);
  void ThinAndClean();
  // After the first conversion: the key of the textures on standard output,
  // and its page for NAME-key.gra (TextureKeyPage, written by WriteKeySheet).
  void PrepareTextureKey();
  // The tactile check of the dots, a line on standard error a finding.
  void CheckTactileGraphic();
  void WriteGraphicFile();
  // Writes the paper's dots to OutputName as WriteGraphicFile does, without
  // closing the input; the stream's status, stOk when the file is in place.
  std::int16_t WriteMatrixFile();
  // The same to a file of the given name, created in the given mode.
  std::int16_t WriteMatrixAs(const std::string& name, StreamMode mode);
  // Writes the dots to a new file beside the output, else in the user's
  // temporary folder, for when the output cannot be written; its name, or
  // empty when no such file could be written either.
  std::string RescueDrawing();
  // Refuses, as writing would, an output that cannot be created: checked
  // before the editor opens, so that no drawing is made in vain.
  void CheckOutputCreatable();
  void ReadGraphicFile();
  // The line after the work: the file written, its size and its raised dots;
  // for a converted picture with no dot or every dot raised, a hint as well.
  void WriteSummary();

  // --- printing (app/print_job.cpp) ---
  // The dots of the paper sent to the queue as a raw job, named after the
  // output file.
  TPrintOutcome PrintDots(const TDotMatrix& dots, const std::string& queue);
  // After a batch run has written the file: sends it to PrintQueue and says
  // so; a failure ends the program (9), the file written staying in place.
  void PrintGraphicFile();
  // The editor's F12: the dots sent to PrintQueue, else to DUDIVIZI_QUEUE's
  // queue; a failure is also said on standard error.
  TPrintNote PrintFromEditor(const TDotMatrix& dots);

  // --- the editor (app/editor_host.cpp) ---
  // Opens the editor's screen on the dots of the input (a picture converted,
  // a braille graphic read, or none), lets the user edit them into Matrix,
  // and says whether the drawing is to be written.
  TEditorEnd EditMatrix();
  // The editor's screen, or the end of the program: a refusal is one line of
  // text and exit code 1, a screen that cannot be opened is error 8.
  void OpenEditorScreen();
  void LeaveGraphics();
};
