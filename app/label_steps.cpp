// Braille labels and the title asked for on the command line: the table is
// checked and the texts translated and fitted to the paper before the
// picture is converted (PrepareLabels), and the cells placed on the converted
// drawing (PlaceLabels): before it is written, or before the editor opens
// on it. Any refusal ends the program with exit code 10 and no file written.
#include <cstdlib>

#include "app/app.h"
#include "platform/program_files.h"

namespace {

// A whole number from 1 of at most a few digits, the whole of text.
std::optional<int> Coordinate(std::string_view text) {
  if (text.empty() || text.size() > 5) return std::nullopt;
  int value = 0;
  for (char c : text) {
    if (c < '0' || c > '9') return std::nullopt;
    value = value * 10 + (c - '0');
  }
  return value >= 1 ? std::optional<int>(value) : std::nullopt;
}

std::string Quoted(const std::string& text) { return "\"" + text + "\""; }

}  // namespace

bool IsBlankText(std::string_view text) { return text.find_first_not_of(" \t\n\v\f\r") == std::string_view::npos; }

std::optional<TLabelText> ParseLabelOption(std::string_view value) {
  const std::size_t colon = value.find(':');
  if (colon == std::string_view::npos) return std::nullopt;
  const std::string_view place = value.substr(0, colon);
  const std::size_t comma = place.find(',');
  if (comma == std::string_view::npos) return std::nullopt;
  const std::optional<int> column = Coordinate(place.substr(0, comma));
  const std::optional<int> row = Coordinate(place.substr(comma + 1));
  if (!column || !row) return std::nullopt;
  const std::string_view text = value.substr(colon + 1);
  if (IsBlankText(text)) return std::nullopt;
  return TLabelText{*column, *row, std::string(text)};
}

TBrailleTranslator& TGraphicApp::Braille() {
  if (!Translator) {
    // Beside the picture modules when a test or a fuzz target names their folder.
    Translator.emplace(PictureModuleFolder.empty() ? ProgramFile(ProgramPath, "lib/dudivizi", kBrailleModuleFile)
                                                   : PictureModuleFolder + "/" + kBrailleModuleFile);
  }
  return *Translator;
}

std::string TGraphicApp::BrailleTableInUse() {
  if (!Labels.BrailleTable.empty()) return Labels.BrailleTable;
  return Braille().TableForLocale(UserLocale());
}

void TGraphicApp::PrepareLabels() {
  // A table named but not needed is checked all the same: a script that
  // names a wrong one hears of it at once.
  if (!Labels.Any() && Labels.BrailleTable.empty()) return;
  const std::string table = BrailleTableInUse();
  if (const std::string failure = Braille().CheckTable(table); !failure.empty()) {
    ReportMessage(10, failure);
  }
  const PaperSize paper{PaperWidth(), PaperHeight()};
  const int gap = CellDotGapOf(Settings.Paper.SizeIndex);
  // A refusal names the label, then says why; standard error has the option and the reason.
  auto refuse = [&](const std::string& what, const std::string& text, const std::string& why) {
    ReportMessage(10, what + " " + Quoted(text) + " " + why + ".", {what == "Title" ? "--title" : "--label", why});
  };
  auto translated = [&](const std::string& what, const std::string& text) {
    TBrailleTranslation t = Braille().Translate(text, table);
    if (!t.Ok()) ReportMessage(10, what + " " + Quoted(text) + ": " + t.Failure);
    if (t.Undefined) refuse(what, text, UndefinedText(t.Undefined, table));
    return std::move(t.Cells);
  };
  auto refuseUnfit = [&](const std::string& what, const std::string& text, const TBrailleLabel& label) {
    const TLabelVerdict verdict = CheckLabel(label, paper, gap);
    if (verdict.Refusal != LabelRefusal::None) refuse(what, text, RefusalText(verdict, label, paper, gap));
  };
  LabelCells.clear();
  for (const TLabelText& text : Labels.Labels) {
    TBrailleLabel label{text.Column - 1, text.Row - 1, translated("Label", text.Text)};
    refuseUnfit("Label", text.Text, label);
    LabelCells.push_back(std::move(label));
  }
  if (Labels.Title) {
    TBrailleLabel title{0, 0, translated("Title", *Labels.Title)};
    refuseUnfit("Title", *Labels.Title, title);
    TitleCells = std::move(title.Cells);
  }
}

void TGraphicApp::PlaceLabels() {
  const PaperSize paper{PaperWidth(), PaperHeight()};
  const int gap = CellDotGapOf(Settings.Paper.SizeIndex);
  // Each label fits: PrepareLabels judged them on this paper.
  for (const TBrailleLabel& label : LabelCells) PlaceLabel(Matrix, paper, gap, label);
  if (!TitleCells) return;
  // After the labels, so that a label in the title's way refuses it too.
  const TLabelVerdict verdict = PlaceTitle(Matrix, paper, gap, *TitleCells);
  if (verdict.Refusal != LabelRefusal::None) {
    const std::string why = RefusalText(verdict, {0, 0, *TitleCells}, paper, gap);
    ReportMessage(10, "Title " + Quoted(*Labels.Title) + " " + why + ".", {"--title", why});
  }
}
