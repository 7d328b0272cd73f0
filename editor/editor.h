// The editor: the dot matrix of one paper on the graphics screen, changed
// with the mouse and the keys. It owns what it shows and how (the view, the
// tool, the cursor, the stroke being drawn, the history, the status panel,
// the help window) and asks its host (editor/editor_host.h) for what only
// the program can do. The program opens the screen (devices/start_graphics.h),
// hands the editor the matrix to start from, runs it, and takes its dots and
// the way it was left.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "document/dot_matrix.h"
#include "document/paper_sizes.h"
#include "editor/editor_host.h"
#include "editor/editor_input.h"
#include "editor/label_line.h"
#include "editor/read_settings.h"
#include "editor/selection.h"
#include "editor/shapes.h"
#include "editor/status_panel.h"
#include "editor/tool_bar.h"
#include "editor/undo_history.h"
#include "editor/view_geometry.h"

class TDevices;

// The six-dot pattern of every character code (bits 0 to 5 are braille dots
// 1 to 6): the keys that enter a braille cell.
using TLetterTable = std::array<std::uint8_t, 256>;

// What the editor starts with besides its dots.
struct TEditorSetup {
  // The paper: its row of the paper table (for its name and its dot
  // distance) and its size.
  std::uint8_t SizeIndex = 0;
  PaperSize Paper{};
  // What the picture was read with; rereads change it.
  TReadSettings Reading{};
  // Blocks larger than this are not taken (the help window then keeps no
  // copy of the screen under it).
  std::size_t HeapLimit = SIZE_MAX;
  // The clipboard of the selection tool, which the program keeps for the
  // whole run; none: the editor keeps one of its own.
  TDotBlock* Clipboard = nullptr;
};

enum class TTool : std::uint8_t { Pencil, Eraser };

// The colour of the dots the tactile check (F9) finds fault with: light
// red, or light green when the raised dots are light red themselves (F8).
constexpr std::uint8_t CheckColour(std::uint8_t dotColour) { return dotColour == 12 ? 10 : 12; }
// The help window's pages: the editor's keys, the drawing tools' keys, the
// file, history and the rest.
inline constexpr int kHelpPages = 3;
enum class TDirection : std::uint8_t { Up, Down, Left, Right };

// How the user left: with the drawing to be written, or without (F10).
enum class TEditorEnd : std::uint8_t { Write, WithoutWriting };

// What the pressed left button is doing with a drawing tool.
enum class TDrag : std::uint8_t {
  None,
  Shape,     // a line, rectangle or ellipse follows the pointer
  Marking,   // a selection's rectangle follows the pointer
  Moving,    // the selected part follows the pointer
  Finished,  // done (a fill, a part put down, a drag cancelled): nothing more until the release
};

// Where the editor stands, for the program and for tests to read.
struct TEditorState {
  TTool Tool = TTool::Pencil;
  // F4: the cursor keys draw with the tool (Draw), or only move (Move).
  bool CursorDraws = false;
  std::uint16_t CursorColumn = 0, CursorRow = 0;
  std::uint8_t DotColour = 14;
  TReadSettings Reading{};
  bool ToolPointerShown = true;  // the tool pointer, not the hand, is installed
  bool RightArmed = false;       // the right button was seen down
  // The left button is down and was last at this dot (which may lie off the
  // paper): the next position is joined to it.
  bool StrokeJoins = false;
  TDotPlace Stroke{0, 0};
  // The history's state when the editor opened or when a save last
  // succeeded: the output file (or nothing written yet) holds what it shows.
  std::uint64_t SavedState = 0;
  bool EverSaved = false;
  bool SaveFailed = false;      // the last save did not reach the disk
  bool AskingToLeave = false;   // "Leave without writing? Y/N" is shown
  bool ExitRequested = false;   // leave at the end of this pass
  bool LeaveWithoutWriting = false;
  // What the last F12 came to, shown while the drawing is as it was sent
  // (the history in state PrintedState).
  std::optional<TPrintNote> Printed;
  std::uint64_t PrintedState = 0;

  // The drawing tools: the tool in use, the line style of the shapes and
  // the pattern of the fill.
  TDrawTool DrawTool = TDrawTool::Pencil;
  TLineStyle LineStyle = TLineStyle::Solid;
  int FillPattern = kSolidFill;
  bool LeftDown = false;  // the left button was down in the last pass
  TDrag Drag = TDrag::None;
  // Where the drag began and where it is now (a shape's two corners; for a
  // part moved, the dot under the pointer it was taken by, moved with it).
  TDotPlace DragFrom{}, DragTo{};
  bool DragConstrained = false;  // Shift was held: a straight line, a square
  // The label tool's input line (Alt+T), while it is open.
  TLabelLine Label;
  // The display's text input is on (while the line is open), and it gives
  // the characters typed in the user's keyboard layout.
  bool TextInputOn = false;
  bool TextGiven = false;
};

class TEditor {
 public:
  // letters must outlive the editor.
  TEditor(TDevices& devices, TEditorHost& host, const TLetterTable& letters, const TEditorSetup& setup,
          const TDotMatrix& dots);

  // Shows the dots on the open screen and edits them until the user leaves.
  TEditorEnd Run();

  const TDotMatrix& Dots() const { return dots_; }
  const TEditorState& State() const { return state_; }
  const TUndoHistory& History() const { return history_; }
  const TSelection& Selection() const { return selection_; }
  const TDotBlock& Clipboard() const { return clipboard_; }
  // The dots of the shape being dragged, drawn over the matrix.
  const TDotPath& Preview() const { return preview_; }
  // The dot the screen shows at a place of the paper: the matrix, with a
  // floating part and the shape being dragged over it.
  std::uint8_t ShownDot(int column, int row) const;
  // The colour the view paints that dot in.
  std::uint8_t ShownColour(int column, int row) const;
  // The tactile check's spots while F9 shows them, else null.
  const TDotMatrix* CheckShown() const { return checkShown_ ? &checkSpots_ : nullptr; }

 private:
  // --- the loop (editor_loop.cpp) ---
  // One pass: wait, then the mouse, then one key.
  void Pass();
  void HandleMouse();
  void DispatchKey(std::uint8_t c, std::uint8_t e);
  void ToggleTool();
  void ToggleCursorDraws();
  // Draws what changed in the status panel.
  void ShowStatus();

  // --- the view (matrix_view.cpp) ---
  void DrawDot(std::int16_t column, std::int16_t row);
  void DrawMatrix();
  // The dot under the mouse pointer; may lie off the paper.
  TDotPlace PointerDot() const;

  // --- commands (editing_commands.cpp) ---
  // What the tool writes: 1 (raised) for the pencil, 0 for the eraser.
  std::uint8_t ToolValue() const { return state_.Tool == TTool::Pencil ? 1 : 0; }
  // Sets the dot to what the tool writes, and shows it.
  void SetDot(std::int16_t column, std::int16_t row);
  // The dots from the stroke's last position to dot, with the tool; the
  // first position of a stroke sets its own dot only.
  void ExtendStroke(TDotPlace dot);
  void MoveCursor(TDirection direction);
  // The cursor follows the mouse once the pointer has been moved onto the paper.
  void TakePointerAsCursor();
  void PointerToCursor();
  // Reads the picture again with these settings: the hand-made changes go.
  void Reread(TReadSettings settings);
  void ChangeDotColour();
  void InvertPicture();
  void ShiftPicture(TDirection direction);
  void EnterBrailleCell(std::uint8_t c);
  void ErasePreviousCell();

  // --- the label tool (label_tool.cpp) ---
  // The label tool (Alt+T, or its button and a click): opens the input line
  // for a label at the cursor, or at the dot clicked; a click on the paper
  // moves its place, Enter places it, Esc drops it.
  void OpenLabelLine();
  void OpenLabelLine(TDotPlace dot);
  void LabelKey(std::uint8_t c, std::uint8_t e);
  // The left button while the line is open: the dot under the pointer
  // becomes the place of the first cell's dot 3.
  void MoveLabelPlace();
  void PlaceLabelLine();
  // A character the display typed, for the line.
  void LabelText(char32_t point);
  // Refuses the line's label: the panel's short reason, and the whole of
  // why in a window until a key is pressed.
  void RefuseLabel(TLabelProblem problem, const std::string& why);
  // Text input on while the line is open, off otherwise.
  void FollowTextInput();

  // --- history (undo_commands.cpp) ---
  // Takes every change since the last one into the history as one change.
  void CommitChange();
  void StepHistory(bool undo);

  // --- leaving and saving (leave_and_save.cpp) ---
  // F2: writes the output file now; the editor goes on.
  void SaveWithoutLeaving();
  // F10: leaves without writing, after asking when something would be lost.
  void AskToLeave();
  // F12: sends the drawing to the print queue; the panel says what came of it.
  void PrintDrawing();

  // --- help (help_window.cpp) ---
  void ShowHelp();
  // Runs shown, which draws a window over the rectangle (corners included)
  // and waits; then the screen under it is as it was.
  void KeepScreenUnder(int left, int top, int width, int height, const std::function<void()>& shown);
  // A message of the editor's in a raised window in the middle of the
  // screen, its words wrapped to lines, up until a key is pressed, which
  // does nothing else (message_window.cpp). UTF-8; a character without a
  // glyph in the PC character set shows as "?".
  void ShowMessage(std::string_view text);

  // --- the tactile check (check_spots.cpp) ---
  // F9: the dots the tactile check finds fault with drawn in another colour,
  // until the next key.
  void ShowCheck();
  void HideCheck();
  void RedrawSpots();

  // --- the drawing tools (drawing_tools.cpp) ---
  // The left button with a tool other than the pencil: pressed is its first
  // pass down, released its first pass up.
  void DragTool(bool pressed, bool released);
  void PressTool(TDotPlace dot);
  // Takes a click on the tool bar; false when it missed the bar.
  bool ClickToolBar(int x, int y);
  // A key of the drawing tools; false when the key is none of theirs.
  bool ToolKey(std::uint8_t c, std::uint8_t e);
  void ChooseTool(TDrawTool tool);
  // Esc: a drag cancelled, a floating part put back, a mark forgotten;
  // false when there was none of them.
  bool CancelTool();
  // Shows the shape between the drag's corners in place of the one shown.
  void ShowPreview();
  void ClearPreview();
  // Puts the shape being dragged into the matrix as it is shown.
  void PutShapeDown();
  // The rectangle a shape or a mark being dragged takes (a square or a
  // straight line's box with Shift held), as the panel measures it.
  TDotRect DragBox() const;
  // Puts a floating part down as one change of the history.
  void PlaceSelection();
  // Redraws what a change of the selection from before changed on the screen.
  void ShowSelectionChange(const TSelection& before);
  void DrawSelectionFrame(const TSelection& selection, bool erase);
  void RedrawDots(TDotRect rect);
  void ShowToolBar();

  TDevices& devices_;
  TEditorHost& host_;
  const TLetterTable& letters_;
  const TEditorSetup setup_;
  TViewGeometry view_;
  TDotMatrix dots_;
  TEditorState state_;
  TUndoHistory history_;
  TStatusPanel panel_;
  TEditorInput input_;
  TToolBar toolBar_;
  TSelection selection_;
  TDotBlock ownClipboard_;
  TDotBlock& clipboard_;
  TDotPath preview_;
  TDotMatrix inPreview_{};  // 1 where preview_ has a dot
  TDotMatrix checkSpots_{};  // the check's spots while checkShown_
  bool checkShown_ = false;
};
