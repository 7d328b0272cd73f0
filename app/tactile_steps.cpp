// The tactile modes on the application's way: the outline and textures
// conversion in place of the plain one, thinning and cleaning after any
// conversion, the key of the textures, and the tactile check.
#include "app/app.h"
#include "app/error_messages.h"
#include "document/cleaning.h"
#include "document/tactile_check.h"
#include "document/thinning.h"
#include "image/texture_key_sheet.h"
#include "platform/text_console.h"

void TGraphicApp::ConvertTactileModes(TKeptTactile* keep) {
  const std::uint8_t sizeIndex = Settings.Paper.SizeIndex;
  const int gap = EmptyDotsNeeded(sizeIndex);
  std::optional<TTactileResult> kept;
  if (keep) kept = ConvertTactileKept(*keep, Settings.Tactile, Settings.Resize, Settings.Paper.Paper(), Fit, gap, Matrix);
  TactileFound = kept ? *kept
                      : ConvertTactile(*Picture, Settings.Tactile, Settings.Resize, Settings.Paper.Paper(), Fit, gap,
                                       Matrix, keep);
  if (TactileFound.Failure.Code != 0) ReportFailure(TactileFound.Failure);
  if (!TactileFound.ColoursRead)
    Note("Picture file \"" + InputName + "\": --colours reads the colours of PNG, JPEG, TIFF, PNM and " +
         "uncompressed BMP pictures; this one's classes are its dark and light pixels.");
  // Colour classes are found from the colours themselves: which pixels
  // would be the shape plays no part in them.
  else if (Settings.Tactile.Colours > 0 && Settings.Shape != TShapeRule::DarkPixels)
    Note("Picture file \"" + InputName + "\": --colours finds its classes from the picture's colours; " +
         (Settings.Shape == TShapeRule::LightPixels ? "--negative" : "--opaque") + " plays no part in them.");
}

void TGraphicApp::ThinAndClean() {
  const int width = PaperWidth(), height = PaperHeight();
  // Thinning first: cleaning then also takes the specks it may leave.
  if (Settings.Tactile.Thin) ThinMatrix(Matrix, width, height);
  if (Settings.Tactile.Clean > 1) CleanMatrix(Matrix, width, height, Settings.Tactile.Clean);
}

void TGraphicApp::PrepareTextureKey() {
  if (!Settings.Tactile.Textures || !Picture || TactileFound.Key.empty()) return;
  for (const TKeyEntry& entry : TactileFound.Key)
    if (Con) Con->WriteLine("Key: " + KeyLine(entry));

  // The names in braille as the labels are translated; a name that cannot
  // be is left out of the page, and the user told why.
  std::vector<TKeySwatch> swatches;
  const std::string table = BrailleTableInUse();
  for (const TKeyEntry& entry : TactileFound.Key) {
    TBrailleTranslation name = Braille().Translate(entry.Name, table);
    if (!name.Ok()) Note("Key: the name \"" + entry.Name + "\" is not written: " + name.Failure);
    swatches.push_back({entry.Texture, std::move(name.Cells), entry.Name});
  }
  TDotMatrix page;
  const PaperSize paper = Settings.Paper.Paper();
  const std::uint8_t sizeIndex = Settings.Paper.SizeIndex;
  for (const std::string& line : DrawTextureKey(page, paper, EmptyDotsNeeded(sizeIndex), CellDotGapOf(sizeIndex), swatches))
    Note(line);
  // Written with the key of the picture's text lines, if any, below it
  // (WriteKeySheet).
  TextureKeyPage = page;
  TextureKeyEntries = static_cast<int>(swatches.size());
}

void TGraphicApp::CheckTactileGraphic() {
  if (!Settings.Tactile.Check) return;
  const int wanted = Settings.Tactile.Textures ? TactileFound.TexturesWanted : 0;
  for (const TCheckFinding& finding : CheckTactile(Matrix, PaperWidth(), PaperHeight(), EmptyDotsNeeded(Settings.Paper.SizeIndex),
                                                   wanted))
    Note(FindingText(finding));
}
