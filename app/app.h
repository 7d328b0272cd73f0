// The application object: every setting, the dot matrix, the conversion's
// buffers and the input stream. One lives in main; tests build their own.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "document/dot_matrix.h"
#include "document/paper_sizes.h"
#include "image/line_source.h"
#include "image/picture_fit.h"
#include "image/picture_limits.h"
#include "platform/file_stream.h"

class TextConsole;
class TDevices;
class TEditorInput;
struct TEditState;


enum ImageFormat : std::uint8_t {
  fmtUnknown = 0, fmtPcx = 1, fmtBmp = 2, fmtGra = 3,
  // Pictures that a library of the picture module decodes.
  fmtPng, fmtJpeg, fmtGif, fmtTiff, fmtWebp, fmtPnm, fmtSvg, fmtPdf,
};
constexpr bool IsLibraryFormat(std::uint8_t format) { return format >= fmtPng && format <= fmtPdf; }


// What failed and why, for the line "dudivizi: NAME: REASON" on standard
// error: a file's path (or an option, the window) and the system's words.
struct TReason {
  std::string Name;
  std::string Text;
};
// The system's text for the errno value error.
TReason SystemReason(const std::string& name, int error);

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
// (0 when it runs through).
int RunProgram(TGraphicApp& app);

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

  // --- the main sequence ---
  void Init();
  virtual void Done();
  virtual void Idle() {}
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
  std::array<std::uint8_t, kLineBufferBytes> LineBuffer{};
  std::uint8_t* Strip = nullptr;
  std::array<std::uint8_t, 128> PcxHeader{};
  std::array<std::uint8_t, 14> BmpFileHeader{};
  std::array<std::uint8_t, 36> BmpInfo{};
  std::array<std::uint8_t, 8> BmpCore{};
  std::uint32_t BmpHeaderSize = 0;  // the size field that opens the BMP information header
  std::array<std::uint8_t, 256> BrailleTable{};
  std::int16_t RunCarry = 0;
  std::uint8_t RunCarryValue = 0;
  std::int16_t ScanLineBytes = 0;
  std::uint16_t CursorCol = 0, CursorRow = 0, CursorMode = 0;
  // The size the picture is fitted into: the paper the switches, the form
  // or a braille graphic asked for. A lone -w or -h changes one side of it
  // and keeps the other from the size asked for before.
  std::uint16_t Width = 0, Height = 0;
  // The picture fitted into that size (by FitPicture).
  TFit Fit;
  std::uint16_t SrcWidth = 0, SrcHeight = 0;
  std::uint8_t Darkness = 0;
  // Lightness threshold of the -t switch, 1 to 9; 0 when none was given
  // (pictures with colours are then judged at 5, palette pictures of the old
  // formats by their palette rules).
  std::uint8_t Lightness = 0;
  std::uint8_t SizeIndex = 0;
  // A paper size was asked for (S, W or H, or a size chosen in the options
  // form); without one a braille graphic as input keeps its own size.
  bool SizeGiven = false;
  std::uint8_t Format = fmtUnknown;
  bool Resize = false;
  bool GraphicInterface = false;
  bool StartInterface = false;
  bool InvertBits = false;
  TFileStream InStream;
  std::string InputName;
  std::string OutputName;
  // OutputName is the one derived from InputName, not named by the user.
  bool OutputDerived = false;
  PaperSizeTable PaperSizes = DefaultPaperSizes;
  // The rows of a picture that are not read as PCX or BMP lines (see
  // image/line_source.h); null for those.
  std::unique_ptr<TLineSource> Lines;
  bool TopDown = false;          // rows stored top row first: no reversal
  std::int64_t LinesRead = 0;    // scan lines read since the last rewind
  std::int64_t RowsHeld = -1;    // rows a file cut short holds, -1 when whole
  bool TruncationNoted = false;  // the line about it has been written
  bool SawLightByte = false;     // an 8-bit PCX byte 255 was met
  bool PaletteNoted = false;     // the hint on the palette rule has been written

  // Editor view geometry, computed by Init from the paper size.
  std::int16_t ViewOriginX = 12, ViewOriginY = 12;
  std::uint8_t DotPitchX = 0, DotPitchY = 0;
  std::uint8_t CellDotGap = 1;
  std::uint8_t DotColour = 14;

  // State of the open editor, set afresh each time it starts.
  std::uint8_t Tool = 0;           // 0 pencil (raises dots), 1 eraser (lowers them)
  bool ExitRequested = false;      // leave the editor at the end of this pass
  bool RightArmed = false;         // the right button was seen down
  bool ToolPointerShown = true;    // the tool pointer, not the hand, is installed
  // Where the open editor takes its keys and mouse events from: set by
  // EditMatrix (or a test) for the editor's passes, null outside them.
  TEditorInput* EditorInput = nullptr;
  // The open editor's history, panel and stroke; null outside it.
  TEditState* Edit = nullptr;
  // The user left the editor without writing (F10): Run writes no file.
  bool LeaveWithoutWriting = false;

  // The paper size in use.
  std::uint16_t PaperWidth() const { return PaperSizes[SizeIndex].Width; }
  std::uint16_t PaperHeight() const { return PaperSizes[SizeIndex].Height; }

  // --- start-up (app/) ---
  std::string LetterTablePath() const;
  void LoadBrailleTable();
  // The words that begin with "--", before everything else: --help and
  // --version end the program (0), any other one is refused (10).
  void ReadLongOptions();
  void ReadCommandLine();
  // One side of a typed size: side 'W' or 'H' of paper row `row` becomes
  // dots, and that row the paper in use.
  void SetCustomSide(std::uint8_t row, char side, std::uint16_t dots);
  void WriteUsage();
  void ShowUsage();
  void CheckGraphicInput();
  // The paper the braille graphic open in InStream was written on, when no
  // size was asked for; InStream is left at the file's start.
  void TakeGraphicSize();
  // Refuses to write the braille graphic back over itself when dots of it
  // lie outside the paper in use.
  void CheckGraphicFits();
  void CompleteNames();
  void DetectFormat();
  void OptionsForm();
  void WriteBanner();
  // A block of bytes from the heap, or nullptr when none that large is free.
  std::uint8_t* TakeBlock(std::size_t bytes);

  // --- picture input and conversion (image/) ---
  void ReadImageHeader();
  void SetUpPicture();
  void SetUpLibraryPicture();
  // A line for the user on standard error; the run goes on.
  void Note(const std::string& text);
  void NoteTruncation();
  void NotePaletteRule();
  void DecodePcxLine();
  void ReadBmpLine();
  // Mind the order: the getter takes the row first, the setter the column.
  std::uint8_t GetStripPixel(std::uint16_t row, std::uint16_t column) const;
  void SetStripPixel(std::uint16_t column, std::uint16_t row, std::uint16_t value);
  void PcxLineToStrip(std::uint16_t row);
  void BmpLineToStrip(std::uint16_t row);
  void BitLineToStrip(std::uint16_t row);
  // Fits the picture into Width x Height; a picture whose dots would not
  // fit the strip ends the program (error 6).
  void FitPicture();
  void CheckOutputSize();
  void ConvertPicture();
  void ConvertDirect();
  void ConvertResized();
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

  // --- editor (editor/) ---
  struct TScreenPoint {
    std::int16_t X, Y;
  };
  struct TDotPlace {
    std::int16_t Column, Row;
  };
  enum TDirection : std::uint8_t { dirUp, dirDown, dirLeft, dirRight };

  void ComputeViewGeometry();
  TScreenPoint DotCentre(std::int16_t column, std::int16_t row) const;
  // The dot under the mouse pointer; may lie outside the matrix.
  TDotPlace PointerDot() const;
  bool InsideMatrix(TDotPlace dot) const;
  void DrawDot(std::int16_t column, std::int16_t row);
  void DrawMatrix();

  void EditMatrix();
  // The editor's screen, or the end of the program: a refusal is one line of
  // text and exit code 1, a screen that cannot be opened is error 8.
  void OpenEditorScreen();
  void LeaveGraphics();
  // One pass of the editor loop: wait, then the mouse, then one key.
  void EditorPass();
  void HandleMouse();
  void DispatchKey(std::uint8_t c, std::uint8_t e);
  void ToggleTool();
  void ToggleCursorMode();
  // The dots from the stroke's last position to dot, with the tool; the
  // first position of a stroke sets its own dot only.
  void ExtendStroke(TDotPlace dot);
  // Takes every change since the last one into the history as one change.
  void CommitChange();
  void UndoChange();
  void RedoChange();
  // F2: writes the output file now; the editor goes on.
  void SaveWithoutLeaving();
  // F10: leaves without writing, after asking when something would be lost.
  void AskToLeave();
  // Draws what changed in the status panel.
  void ShowStatus();

  void SetDot(std::int16_t row, std::int16_t column);
  void MoveCursor(TDirection direction);
  void RereadDarker();
  void RereadLighter();
  void RereadResized();
  void ClearPicture();
  void Reconvert();
  void ChangeDotColour();
  void InvertPicture();
  void ShiftPicture(TDirection direction);
  void EnterBrailleCell(std::uint8_t c);
  void ErasePreviousCell();
  void ShowHelp();

  // Header fields as the picture set-up reads them.
  std::uint16_t PcxBitsPerPlane() const { return PcxHeader[3]; }
  std::uint16_t BmpBitCount() const { return static_cast<std::uint16_t>(BmpInfo[10] | BmpInfo[11] << 8); }
  std::uint32_t BmpDataOffset() const {
    return static_cast<std::uint32_t>(BmpFileHeader[10] | BmpFileHeader[11] << 8 |
                                      BmpFileHeader[12] << 16 | BmpFileHeader[13] << 24);
  }
  // Bits per pixel of the picture's first plane (PCX) or of its rows (BMP).
  // A picture read through Lines gives 1-bit lines.
  std::uint16_t PictureDepth() const {
    if (Lines) return 1;
    return Format == fmtPcx ? PcxBitsPerPlane() : BmpBitCount();
  }
};
