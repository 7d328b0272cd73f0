// The printed text of a picture: found once, before the first conversion,
// by the text-finding module (FindPictureText); its words' pixels then count
// as light in every conversion, and with --text braille each line comes back
// as a braille label on every converted drawing (PlaceTextLabels). A batch
// run lists the words (ListPictureText); lines without room go to the key
// sheet, written beside the output (WriteKeySheet, app/graphic_file.cpp).
#include <array>
#include <cstdlib>
#include <utility>

#include "app/app.h"
#include "image/bit_picture.h"
#include "image/long_lines.h"
#include "image/text_language.h"
#include "image/text_listing.h"
#include "image/text_module.h"
#include "image/word_pixels.h"
#include "platform/program_files.h"
#include "platform/text_console.h"

namespace {

constexpr std::array<std::pair<std::string_view, TTextMode>, 3> kTextModes{{
    {"keep", TTextMode::Keep}, {"remove", TTextMode::Remove}, {"braille", TTextMode::Braille}}};

}  // namespace

std::optional<TTextMode> ParseTextMode(std::string_view value) {
  for (const auto& [name, mode] : kTextModes)
    if (name == value) return mode;
  return std::nullopt;
}

std::string_view TextModeName(TTextMode mode) {
  for (const auto& [name, known] : kTextModes)
    if (known == mode) return name;
  return "keep";
}

std::string UserLocale() {
  // LC_ALL overrides LANG, as for every other program of the user's.
  const char* all = std::getenv("LC_ALL");
  const char* lang = std::getenv("LANG");
  return all && *all ? all : lang ? lang : "";
}

void TGraphicApp::FindPictureText() {
  FoundText.clear();
  TakenText.clear();
  if (Text.Mode == TTextMode::Keep || !Picture) return;
  // The labels' table is checked, as the labels' own are, before any work.
  if (Text.Mode == TTextMode::Braille) {
    if (const std::string failure = Braille().CheckTable(BrailleTableInUse()); !failure.empty())
      ReportMessage(10, failure);
  }
  const std::string module = PictureModuleFolder.empty()
                                 ? ProgramFile(ProgramPath, "lib/dudivizi", kTextFinderModuleFile)
                                 : PictureModuleFolder + "/" + kTextFinderModuleFile;
  std::string failure;
  std::unique_ptr<TTextFinder> finder =
      OpenTextFinder(module, TextLanguagesToTry(Text.Language, LanguageOfLocale(UserLocale())), failure);
  if (!finder) ReportMessage(10, failure);

  // The picture whole, once; the finder reads a copy without the long
  // lines, which it would take for letters or which would hide them.
  TBitPicture picture(Picture->Width(), Picture->Height());
  if (!ReadWholePicture(*Picture, Picture->BottomUp(), picture)) ReportFailure(Picture->Failure());
  {
    TBitPicture copy = picture;
    ClearLongLines(picture, copy);
    const std::vector<std::uint8_t> grey = GreyOf(copy);
    FoundText = finder->FindText({copy.Width(), copy.Height(), grey.data()});
  }
  TakenText = TakenLines(FoundText, Text.Confidence);
  Picture = WithoutText(std::move(Picture), TextPixels(picture, TakenText));
}

TDotLayout TGraphicApp::TextLayout() const {
  if (Settings.Resize) return ResizedLayout(Fit, Picture->Height(), Picture->BottomUp());
  return DirectLayout({PaperWidth(), PaperHeight()}, Picture->Width(), Picture->Height());
}

void TGraphicApp::PlaceTextLabels() {
  TextLabels = {};
  if (Text.Mode != TTextMode::Braille || TakenText.empty() || !Picture) return;
  const PaperSize paper{PaperWidth(), PaperHeight()};
  const int gap = CellDotGapOf(Settings.Paper.SizeIndex);
  const std::string table = BrailleTableInUse();
  const TTranslate translate = [&](const std::string& text) {
    TBrailleTranslation translation = Braille().Translate(text, table);
    if (!translation.Ok()) ReportMessage(10, "Text \"" + text + "\" of the picture: " + translation.Failure);
    return std::move(translation.Cells);
  };
  TextLabels = PlanTextLabels(Matrix, paper, gap, TakenText, TextLayout(), translate);
  for (const TLineLabel& line : TextLabels.Lines)
    if (!line.Label.Cells.empty()) PlaceLabel(Matrix, paper, gap, line.Label);
}

void TGraphicApp::ListPictureText() {
  if (Text.Mode == TTextMode::Keep || !Picture || !Con) return;
  Con->Write(TextListing(FoundText, Text.Confidence, TextLayout(),
                         Text.Mode == TTextMode::Braille ? &TextLabels : nullptr));
}
