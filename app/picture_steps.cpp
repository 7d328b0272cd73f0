// The application's steps on the way of a picture: fitting it to the paper
// and checking the paper against the dot matrix.
#include <cstdio>
#include <cstring>

#include "app/app.h"
#include "platform/text_console.h"

// Needs the Picture that SetUpPicture opens, as its width and height go into the fit; without one
// Fit keeps its earlier value.
void TGraphicApp::FitPicture() {
  if (!Picture) return;
  Fit = FitToPaper(Settings.Paper.Asked, Picture->Width(), Picture->Height());
  if (TooLargeForTheStrip(Fit)) {
    char scale[32];
    std::snprintf(scale, sizeof scale, "%.1f", Fit.Scale);
    ReportError(6, "",
                {InputName, "a dot of the paper would span " + std::string(scale) + " of its pixels; at most " +
                                std::to_string(static_cast<int>(kMaxScale)) + " fit"});
  }
}

void TGraphicApp::CheckOutputSize() {
  // Strictly less, so the matrix has at least one row and one column more than the largest paper
  // fills.
  static_assert(kMaxPaperHeight < kMatrixRows && kMaxPaperWidth < kMatrixCols);
  const PaperSize paper = Settings.Paper.Paper();
  if (PaperInLimits(paper)) return;
  // A lone -w or -h: the switch is named, with the one it needs.
  if (const std::optional<LoneCustomSide> lone = LoneCustomSideOf(Settings.Paper)) {
    // ReportError is counted on not to return here; otherwise the general message below would
    // follow this one.
    ReportError(7, lone->Message(), {lone->Given, "a custom size needs " + lone->Needed + " too (" + lone->Both + ")"});
  }
  ReportError(7, "",
              {"", "the paper is " + std::to_string(paper.Width) + " x " + std::to_string(paper.Height) +
                       " dots; " + std::to_string(kMinPaperSide) + " to " + std::to_string(kMaxPaperWidth) +
                       " wide and " + std::to_string(kMinPaperSide) + " to " + std::to_string(kMaxPaperHeight) +
                       " high are made"});
}

void TGraphicApp::Note(const std::string& text) {
  if (Con) Con->Note(text);
}

void TGraphicApp::SetUpPicture() {
  if (!IsPictureFormat(Format)) return;
  std::uint8_t* block = TakeBlock(kStripBytes);
  if (block == nullptr) ReportError(5, "", kNoMemoryReason);
  // The unique_ptr owns the block from here and releases it with delete[], so TakeBlock has to
  // hand out memory that suits that.
  Strip.emplace(std::unique_ptr<std::uint8_t[]>(block));
  // The earlier picture goes before the new one is opened, so a failed opening leaves Picture
  // empty, and FitPicture and ConvertPicture then do nothing.
  Picture.reset();
  TPictureOpening opening;
  opening.Path = InputName;
  opening.File = InputFile();
  opening.Format = Format;
  opening.Lightness = Settings.Lightness;
  opening.Shape = Settings.Shape;
  opening.Page = Settings.Page;
  opening.Paper = Settings.Paper.Asked;
  opening.ProgramPath = ProgramPath;
  opening.ModuleFolder = PictureModuleFolder;
  opening.Notes = [this](const std::string& text) { Note(text); };
  opening.Colours = Settings.Tactile.Colours > 0;
  TOpenedPicture opened = OpenPicture(InStream, opening);
  if (!opened.Picture) ReportFailure(opened.Failure);
  Picture = std::move(opened.Picture);
}

// The stream is rewound first because the opening reads from it, and the fit comes last because it
// is worked out from the new picture's size.
void TGraphicApp::ReopenPicture() {
  InStream.Seek(0);
  SetUpPicture();
  FitPicture();
}

void TGraphicApp::ReportFailure(const TPictureFailure& failure) {
  // Without a reason text only the code and the text are reported; a reason that lacks a name is
  // told of the input.
  if (failure.ReasonText.empty()) ReportError(failure.Code, failure.Text);
  ReportError(failure.Code, failure.Text,
              {failure.ReasonName.empty() ? InputName : failure.ReasonName, failure.ReasonText});
}

void TGraphicApp::ConvertPicture(TKeptConversions* keep) {
  if (!Picture) return;
  if (Settings.Tactile.Converts()) {
    ConvertTactileModes(keep ? &keep->Tactile : nullptr);
  } else {
    const TConversionSettings settings = ConversionSettings(Settings);
    // When ConvertKept returns true the matrix is not converted again; with keep null every plain
    // call converts anew.
    if (!keep || !ConvertKept(keep->Plain, settings, Fit, Matrix)) {
      const TPictureFailure failure =
          ConvertToMatrix(*Picture, settings, Fit, *Strip, Matrix, keep ? &keep->Plain : nullptr);
      if (failure.Code != 0) ReportFailure(failure);
    }
  }
  // Reached after a plain, a tactile or a kept conversion alike, so thinning and cleaning are
  // applied on each successful call.
  ThinAndClean();
}
