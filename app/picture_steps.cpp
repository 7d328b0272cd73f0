// The application's steps on the way of a picture: fitting it to the paper
// and checking the paper against the dot matrix.
#include "app/app.h"

void TGraphicApp::FitPicture() {
  if (Format != fmtPcx && Format != fmtBmp && !IsLibraryFormat(Format)) return;
  Fit = FitToPaper({Width, Height}, SrcWidth, SrcHeight);
  if (TooLargeForTheStrip(Fit)) ReportError(6, "");
}

void TGraphicApp::CheckOutputSize() {
  static_assert(kMaxPaperHeight < kMatrixRows && kMaxPaperWidth < kMatrixCols);
  if (!PaperInLimits(PaperSizes[SizeIndex])) ReportError(7, "");
}
