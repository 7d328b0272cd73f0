// The start-up options form: names, a custom size and the
// braille table typed in, the other settings chosen by stepping through their choices. Leaving it by
// Enter or Esc writes every setting back; there is no cancel.
#include <algorithm>
#include <array>
#include <cctype>
#include <string>
#include <string_view>

#include "app/app.h"
#include "app/file_names.h"
#include "document/decimal_number.h"
#include "platform/key_codes.h"
#include "platform/pc_characters.h"
#include "platform/text_console.h"

namespace {

constexpr int kFormLineCount = 17;
// The value or the choices begin at this column of a line.
constexpr int kValueColumn = 27;
// The form's window on the screen.
constexpr int kFormLeft = 5, kFormTop = 5, kFormRight = 80, kFormBottom = 25;

enum FormLineIndex {
  flInputName, flOutputName, flResize, flDarkness, flLightness, flShape, flPaper, flDotDistance, flCustomSize, flEditor, flBrailleTable,
  flText, flTactile, flColours, flClean, flThin, flCheck,
};

constexpr std::array<std::string_view, kFormLineCount> FormLines = {
    "FILE     Input filename:  ",
    "        Output filename:  ",
    "INPUT    Input resizing:  On Off ",
    "         Input darkness:  0 1 2 3 4 5 6 7 8 9 ",
    "        Input lightness:  Auto 1 2 3 4 5 6 7 8 9 ",
    "            Input shape:  Dark Light Opaque ",
    "SIZE     printout paper:  A4-V A4-H A3-V ",
    "           dot distance:  2.5 2.0 1.6 ",
    "      Custom (wNNNhNNN):  ",
    "EDIT  Graphic interface:  On Off ",
    "LABELS    Braille table:  ",
    "TEXT    Text in picture:  Keep Remove Braille ",
    "TACTILE      Conversion:  Plain Outline Textures ",
    "         Colour classes:  Off 2 3 4 5 6 7 8 ",
    "     Clean groups under:  ",
    "             Thin lines:  On Off ",
    "          Tactile check:  On Off ",
};

struct FormField {
  bool Kind;            // true: a text line, false: a choice line
  std::uint8_t Limit;   // text: the most characters typing may reach; choice: their number
  std::uint8_t Choice;  // choice line: the selected one, 0 = the first
  std::string Text;     // text line
};

bool IsContinuationByte(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }

// Characters, not bytes: a name from the command line may be UTF-8, and the
// screen shows each of its characters in one cell.
std::size_t CharacterCount(const std::string& text) {
  return static_cast<std::size_t>(
      std::count_if(text.begin(), text.end(), [](char c) { return !IsContinuationByte(c); }));
}

void RemoveLastCharacter(std::string& text) {
  while (!text.empty() && IsContinuationByte(text.back())) text.pop_back();
  if (!text.empty()) text.pop_back();
}

// The last count characters of text.
std::string_view LastCharacters(const std::string& text, std::size_t count) {
  std::size_t at = text.size();
  for (std::size_t taken = 0; at > 0 && taken < count; ++taken) {
    --at;
    while (at > 0 && IsContinuationByte(text[at])) --at;
  }
  return std::string_view(text).substr(at);
}

// What a text line shows of its value in width cells: the whole value when it
// fits, otherwise a mark that it goes on to the left and its tail. The line
// then never reaches the window's last column, so it never wraps onto the
// next line's row, and the cursor after its last character stays on its row.
constexpr std::string_view kContinuesMark = "<";

std::string ShownValue(const std::string& text, std::size_t width) {
  if (CharacterCount(text) <= width) return text;
  return std::string(kContinuesMark).append(LastCharacters(text, width - kContinuesMark.size()));
}

// A letter beyond ASCII (ä, é, ñ, ß, Greek): the keyboard gives the PC
// character set's one-byte code of it, the name holds it in UTF-8.
bool IsLetterBeyondAscii(std::uint8_t c) {
  if (c < 0x80) return false;
  const char32_t point = PcCharacterPoint(c);
  const bool latin = point >= 0xC0 && point <= 0x24F && point != 0xD7 && point != 0xF7;
  return latin || (point >= 0x391 && point <= 0x3C9);
}

// The characters a name, a size or a table list may be typed with; "/" so
// that a path can be, "," between the tables of a list.
bool IsTypedCharacter(std::uint8_t c) {
  const bool letterOrDigit = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
  return letterOrDigit || IsLetterBeyondAscii(c) ||
         std::string_view("._-\\:/,").find(static_cast<char>(c)) != std::string_view::npos;
}

// Where a choice starts: its offset into the choice line's template.
std::size_t ChoiceStart(std::string_view line, int choice) {
  std::size_t at = kValueColumn - 1;
  for (int i = 0; i < choice && at < line.size(); ++i) {
    at = line.find(' ', at);
    if (at == std::string_view::npos) return line.size();
    ++at;
  }
  return at;
}

// The template with the selected choice in parentheses.
std::string DecoratedLine(std::string_view line, int choice) {
  const std::size_t start = ChoiceStart(line, choice);
  if (start >= line.size()) return std::string(line);
  std::size_t end = line.find(' ', start);
  if (end == std::string_view::npos) end = line.size();
  std::string text;
  text.reserve(line.size() + 2);
  text.append(line.substr(0, start)).append(1, '(');
  text.append(line.substr(start, end - start)).append(1, ')').append(line.substr(end));
  return text;
}

class Form {
 public:
  Form(TGraphicApp& app, TextConsole& con) : app_(app), con_(con) {}

  void Run() {
    Load();
    Show();
    while (!done_) HandleKey();
    Store();
  }

 private:
  void Load() {
    const bool custom = app_.Settings.Paper.SizeIndex == kCustomSizeIndex;
    const std::uint8_t paper = custom ? 0 : app_.Settings.Paper.SizeIndex / 3;
    const std::uint8_t distance = custom ? 0 : app_.Settings.Paper.SizeIndex % 3;
    const PaperSize& size = app_.Settings.Paper.Sizes[kCustomSizeIndex];
    // A custom size from the command line (or a braille graphic's own) is
    // shown the way it would be typed, so that leaving keeps it.
    const std::string customText =
        custom ? "w" + std::to_string(size.Width) + "h" + std::to_string(size.Height) : std::string();
    fields_[flInputName] = {true, 58, 0, app_.InputName};
    fields_[flOutputName] = {true, 58, 0, app_.OutputName};
    fields_[flResize] = {false, 2, static_cast<std::uint8_t>(app_.Settings.Resize ? 0 : 1), {}};
    fields_[flDarkness] = {false, 10, app_.Settings.Darkness, {}};
    // Choice 0, Auto: no threshold given (the picture's own rule); k: -tk.
    fields_[flLightness] = {false, 10, app_.Settings.Lightness, {}};
    // The choices in the order of TShapeRule: none given, --negative, --opaque.
    fields_[flShape] = {false, 3, static_cast<std::uint8_t>(app_.Settings.Shape), {}};
    fields_[flPaper] = {false, 3, paper, {}};
    fields_[flDotDistance] = {false, 3, distance, {}};
    fields_[flCustomSize] = {true, 8, 0, customText};
    fields_[flEditor] = {false, 2, static_cast<std::uint8_t>(app_.Settings.OpenEditor ? 0 : 1), {}};
    // The table the labels would be translated with, the user's language's
    // when none was named.
    fields_[flBrailleTable] = {true, 58, 0, app_.BrailleTableInUse()};
    // The choices in the order of TTextMode.
    fields_[flText] = {false, 3, static_cast<std::uint8_t>(app_.Text.Mode), {}};
    // The tactile modes: colour classes alone are the outline's.
    const TTactileModes& tactile = app_.Settings.Tactile;
    const int conversion = tactile.Textures ? 2 : tactile.Converts() ? 1 : 0;
    fields_[flTactile] = {false, 3, static_cast<std::uint8_t>(conversion), {}};
    fields_[flColours] = {false, 8, static_cast<std::uint8_t>(tactile.Colours ? tactile.Colours - 1 : 0), {}};
    fields_[flClean] = {true, 4, 0, tactile.Clean > 1 ? std::to_string(tactile.Clean) : std::string()};
    fields_[flThin] = {false, 2, static_cast<std::uint8_t>(tactile.Thin ? 0 : 1), {}};
    fields_[flCheck] = {false, 2, static_cast<std::uint8_t>(tactile.Check ? 0 : 1), {}};
    loaded_ = fields_;
    // An output not named yet is derived too.
    outputFollows_ = app_.OutputDerived || app_.OutputName.empty();
  }

  // While the output name is the one derived from the input, it follows the
  // input as it is typed; once the output line is edited it stays as typed.
  void TextChanged() {
    if (current_ == flOutputName) outputFollows_ = false;
    if (current_ != flInputName || !outputFollows_) return;
    std::string& output = fields_[flOutputName].Text;
    const std::size_t oldShown = CharacterCount(ShownValue(output, ValueWidth()));
    const std::string& input = fields_[flInputName].Text;
    output = input.empty() ? std::string() : DeriveOutputName(input);
    std::string shown = ShownValue(output, ValueWidth());
    shown.append(oldShown - std::min(oldShown, CharacterCount(shown)), ' ');
    con_.GotoXY(kValueColumn, flOutputName + 1);
    con_.Write(shown);
    PlaceCursor();
  }

  // The paper, dot distance or custom size was changed in the form.
  bool SizeChosen() const {
    for (int line : {flPaper, flDotDistance, flCustomSize}) {
      if (fields_[line].Choice != loaded_[line].Choice || fields_[line].Text != loaded_[line].Text) return true;
    }
    return false;
  }

  void Show() {
    con_.GotoXY(1, 3);
    con_.Write("Select and input options (press ENTER to continue).");
    con_.SetWindow(kFormLeft, kFormTop, kFormRight, kFormBottom);
    for (int i = 0; i < kFormLineCount; ++i) con_.WriteLine(LineText(i));
    current_ = 0;
    PlaceCursor();
  }

  // Cells a text line's value may take: from its column to the one before the
  // window's last, where the cursor waits after a value that fills them.
  std::size_t ValueWidth() const {
    const int windowColumns = std::min(kFormRight, con_.ScreenCols()) - kFormLeft + 1;
    return static_cast<std::size_t>(std::max(windowColumns - kValueColumn, 2));
  }

  std::string LineText(int line) const {
    const FormField& field = fields_[line];
    if (field.Kind) return std::string(FormLines[line]) + ShownValue(field.Text, ValueWidth());
    return DecoratedLine(FormLines[line], field.Choice);
  }

  void PlaceCursor() {
    const FormField& field = fields_[current_];
    const int column =
        field.Kind ? kValueColumn + static_cast<int>(CharacterCount(ShownValue(field.Text, ValueWidth())))
                   : static_cast<int>(ChoiceStart(FormLines[current_], field.Choice)) + 1;
    con_.GotoXY(column, current_ + 1);
  }

  // A value too long for its cells scrolls: each change writes its shown part
  // again, which then always takes all of them.
  bool Scrolls(const FormField& field) const { return CharacterCount(field.Text) > ValueWidth(); }

  void RewriteValue() {
    con_.GotoXY(kValueColumn, current_ + 1);
    con_.Write(ShownValue(fields_[current_].Text, ValueWidth()));
    PlaceCursor();
  }

  void ChangeChoice(bool forward) {
    FormField& field = fields_[current_];
    if (field.Kind) return;
    const int n = field.Limit;
    field.Choice = static_cast<std::uint8_t>(forward ? (field.Choice + 1) % n : (field.Choice + n - 1) % n);
    con_.GotoXY(1, current_ + 1);
    con_.Write(LineText(current_));
    PlaceCursor();
  }

  void MoveTo(int line) {
    current_ = line;
    PlaceCursor();
  }

  void HandleKey() {
    const std::uint8_t key = con_.ReadKey();
    if (key == 0) {
      switch (con_.ReadKey()) {
        case kxRight: ChangeChoice(true); break;
        case kxLeft: ChangeChoice(false); break;
        case kxDown: MoveTo((current_ + 1) % kFormLineCount); break;
        case kxShiftTab:
        case kxUp: MoveTo((current_ + kFormLineCount - 1) % kFormLineCount); break;
        default: break;
      }
      return;
    }
    FormField& field = fields_[current_];
    switch (key) {
      case kSpace:
        // A file name may hold blanks ("my map.png"); elsewhere Space steps a choice.
        if (current_ == flInputName || current_ == flOutputName) {
          Type(key);
        } else {
          ChangeChoice(true);
        }
        break;
      case kTab: MoveTo((current_ + 1) % kFormLineCount); break;
      case kEnter:
      case kEsc: done_ = true; break;
      case kBackspace:
        if (field.Kind && !field.Text.empty()) {
          const bool scrolled = Scrolls(field);
          RemoveLastCharacter(field.Text);
          if (scrolled) {
            RewriteValue();
          } else {
            con_.Write("\b \b");
          }
          TextChanged();
        }
        break;
      default:
        if (IsTypedCharacter(key)) Type(key);
    }
  }

  // A character typed on a text line that has room for it.
  void Type(std::uint8_t key) {
    FormField& field = fields_[current_];
    if (!field.Kind || CharacterCount(field.Text) >= field.Limit) return;
    const std::string typed = PcTextToUtf8(std::string(1, static_cast<char>(key)));
    field.Text += typed;
    if (Scrolls(field)) {
      RewriteValue();
    } else {
      con_.Write(typed);
    }
    TextChanged();
  }

  void Store() {
    // Names whole: the name rules that follow decide what is usable.
    app_.InputName = fields_[flInputName].Text;
    // A derived name is derived again from the input as it now stands.
    app_.OutputName = outputFollows_ ? std::string() : fields_[flOutputName].Text;
    app_.OutputDerived = outputFollows_;
    app_.Settings.OpenEditor = fields_[flEditor].Choice == 0;
    app_.Settings.Resize = fields_[flResize].Choice == 0;
    // A size left as the form showed it stays as it was, a custom one included.
    const bool chosen = SizeChosen();
    if (chosen) {
      app_.Settings.Paper.Given = true;
      app_.Settings.Paper.SizeIndex = static_cast<std::uint8_t>(fields_[flPaper].Choice * 3 + fields_[flDotDistance].Choice);
    }
    app_.Settings.Paper.Asked.Width = app_.Settings.Paper.Sizes[app_.Settings.Paper.SizeIndex].Width;
    app_.Settings.Paper.Asked.Height = app_.Settings.Paper.Sizes[app_.Settings.Paper.SizeIndex].Height;
    app_.Settings.Darkness = fields_[flDarkness].Choice;
    app_.Settings.Lightness = fields_[flLightness].Choice;
    app_.Settings.Shape = static_cast<TShapeRule>(fields_[flShape].Choice);
    // A custom size the form was opened with is a size left as shown: a paper
    // chosen beside it wins. Only a typed custom line is taken as typed.
    if (chosen && fields_[flCustomSize].Text != loaded_[flCustomSize].Text) StoreCustomSize(fields_[flCustomSize].Text);
    // A table left as shown stays the language's; one typed is checked.
    if (fields_[flBrailleTable].Text != loaded_[flBrailleTable].Text) {
      app_.Labels.BrailleTable = TidyTableList(fields_[flBrailleTable].Text);
    }
    app_.Text.Mode = static_cast<TTextMode>(fields_[flText].Choice);
    StoreTactile();
    con_.SetWindow(1, 1, 80, 25);
    con_.GotoXY(1, kFormTop + kFormLineCount);
  }

  void StoreTactile() {
    TTactileModes& tactile = app_.Settings.Tactile;
    const int conversion = fields_[flTactile].Choice;
    tactile.Outline = conversion == 1;
    tactile.Textures = conversion == 2;
    // Colour classes without an outline or textures to draw them would be
    // an outline all the same: Plain is plain.
    tactile.Colours = conversion == 0 || fields_[flColours].Choice == 0 ? 0 : fields_[flColours].Choice + 1;
    tactile.Thin = fields_[flThin].Choice == 0;
    tactile.Check = fields_[flCheck].Choice == 0;
    // Digits only: a line left empty cleans nothing, anything else typed
    // leaves the size as it was.
    const std::string& clean = fields_[flClean].Text;
    if (clean.empty()) {
      tactile.Clean = 0;
    } else if (std::all_of(clean.begin(), clean.end(), [](char c) { return c >= '0' && c <= '9'; })) {
      tactile.Clean = std::stoi(clean);
    }
  }

  // "w160h200", "h200" or "160x200" (width x height): the typed halves go
  // into the row of A4 horizontal at 2.0 mm, which becomes the one in use,
  // so that a half left out is that paper's. (The command line's -h and -w
  // use the custom row, 9.)
  void StoreCustomSize(std::string text) {
    if (text.empty()) return;
    for (char& c : text) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    if (const std::size_t x = text.find('X'); x != std::string::npos) {
      text[x] = 'H';
      text.insert(text.begin(), 'W');
    }
    constexpr std::uint8_t kTypedSizeRow = 4;
    std::size_t at = 0;
    while (at < text.size()) {
      const char letter = text[at++];
      if (letter == 'H' || letter == 'W') app_.SetCustomSide(kTypedSizeRow, letter, ReadDecimal(text, at));
    }
  }

  TGraphicApp& app_;
  TextConsole& con_;
  std::array<FormField, kFormLineCount> fields_{};
  std::array<FormField, kFormLineCount> loaded_{};  // as the form started
  bool outputFollows_ = false;
  int current_ = 0;
  bool done_ = false;
};

}  // namespace

void TGraphicApp::OptionsForm() {
  if (Con) Form(*this, *Con).Run();
}
