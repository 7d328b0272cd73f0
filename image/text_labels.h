// The words of a picture put back as braille labels: each line's label at
// the dot of its box's top-left corner, moved to the nearest place with room
// (document/label_room.h); a line that finds no room on the paper goes into
// the key, and a numbered marker stands at its place instead.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "document/label_room.h"
#include "image/text_dots.h"
#include "image/text_finder.h"

// The confidence a word needs, unless the user asks for another: Tesseract
// gives the words it read well 90 and more, the blots and lines it took
// for letters mostly less than 50.
constexpr int kDefaultTextConfidence = 60;

// Whether a word counts as text: a confidence above `threshold` (0 to 100)
// and a letter or a digit in it (Tesseract reads the edges of boxes and
// pieces of lines as "|", "_" or "[").
bool CountsAsText(const TFoundWord& word, int threshold);
// The words that count as text, lines left without words dropped. A line
// is cut where the gap between two words is wider than kLabelGap times the
// line's height: Tesseract reads the labels of a diagram that stand on one
// level as one line, while each is a label of its own.
constexpr int kLabelGap = 2;
std::vector<TTextLine> TakenLines(const std::vector<TTextLine>& found, int threshold);

// The line's words joined by single blanks.
std::string LineText(const TTextLine& line);
// The dots of the line's words together; empty when none lies on the dots.
TDotBox LineDots(const TTextLine& line, const TDotLayout& layout);

// The braille cells of a text.
using TTranslate = std::function<std::vector<TBrailleCell>(const std::string& text)>;

struct TLineLabel {
  bool InKey = false;
  TBrailleLabel Label;       // the line's label, or its marker when it is in the key
  int KeyNumber = 0;  // from 1, for a line in the key
  // A marker that found no room either stands at the line's corner, over
  // the drawing.
  bool OverDrawing = false;
};

struct TTextKeyEntry {
  int Number = 0;
  std::string Text;
};

struct TTextLabels {
  std::vector<TLineLabel> Lines;  // one a taken line, in their order
  std::vector<TTextKeyEntry> Key;
};

// Where the labels of the taken lines go on `drawing` (the picture
// converted without its text), each kept apart from the ones before it.
// Lines wholly off the dots get a label at no place: they are left out
// (InKey false, no cells).
TTextLabels PlanTextLabels(const TDotMatrix& drawing, PaperSize paper, int gap, const std::vector<TTextLine>& taken,
                           const TDotLayout& layout, const TTranslate& translate);
