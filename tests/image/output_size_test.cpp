// Fitting the paper size to the picture, and the limits of the dot matrix.
#include <gtest/gtest.h>

#include "picture_files.h"

namespace {

// Flat copy of what a fit gives, so that expected rows can be written in braces. The code is 6
// where TooLargeForTheStrip refuses the fit and 0 otherwise.
struct Fitted {
  int code;
  double scale;
  int width, height;
};

Fitted Fit(int srcWidth, int srcHeight, PaperSize paper) {
  const TFit fit = FitToPaper(paper, srcWidth, srcHeight);
  return {TooLargeForTheStrip(fit) ? 6 : 0, fit.Scale, fit.Width, fit.Height};
}

// The scale is the larger of the two side ratios, and both sizes are rounded up to whole dots: 100
// x 300 on 76 x 112 gives 300 / 112 = 2.68, and 100 / 2.68 = 37.3 becomes 38. The rows of width
// 6000 and height 10 bracket the strip's limit: scale 80 passes, 6000 / 74 = 81.1 does not.
TEST(FitToPaper, KeepsThePictureAspect) {
  const struct {
    int srcWidth, srcHeight;
    PaperSize paper;
    Fitted expected;
  } rows[] = {
      {152, 100, {76, 112}, {0, 2.0, 76, 50}},
      {38, 56, {76, 112}, {0, 0.5, 76, 112}},
      {76, 112, {76, 112}, {0, 1.0, 76, 112}},
      // 155 / (155 / 76) is a hair above 76 in binary: one more dot.
      {155, 155, {76, 112}, {0, 155.0 / 76, 76, 77}},
      {100, 300, {76, 112}, {0, 300.0 / 112, 38, 112}},
      {6000, 100, {76, 112}, {0, 6000.0 / 76, 76, 2}},
      {6000, 10, {75, 112}, {0, 80.0, 75, 1}},
      {5000, 6000, {70, 70}, {6, 6000.0 / 70, 59, 70}},
      {6000, 10, {74, 112}, {6, 6000.0 / 74, 74, 1}},
      {640, 480, {2, 2}, {6, 320.0, 2, 2}},
  };
  for (const auto& row : rows) {
    const Fitted got = Fit(row.srcWidth, row.srcHeight, row.paper);
    EXPECT_EQ(got.code, row.expected.code) << row.srcWidth << "x" << row.srcHeight;
    // Compared without tolerance, as the expected scales are written as the same divisions.
    EXPECT_EQ(got.scale, row.expected.scale) << row.srcWidth << "x" << row.srcHeight;
    EXPECT_EQ(got.width, row.expected.width) << row.srcWidth << "x" << row.srcHeight;
    EXPECT_EQ(got.height, row.expected.height) << row.srcWidth << "x" << row.srcHeight;
  }
}

// A side of 0 must not be divided by: the fit comes back with scale 0, the paper's own sides and
// no refusal, and CheckOutputSize then refuses the paper.
TEST(FitToPaper, LeavesAZeroSizeToTheSizeCheck) {
  for (PaperSize paper : {PaperSize{0, 0}, PaperSize{0, 50}, PaperSize{50, 0}}) {
    const Fitted got = Fit(100, 100, paper);
    EXPECT_EQ(got.code, 0);
    EXPECT_EQ(got.scale, 0);
    EXPECT_EQ(got.width, paper.Width);
    EXPECT_EQ(got.height, paper.Height);
  }
}

// Both sides must be at least 2, and at most 175 x 270. An accepted size shows as -1000 with
// nothing printed, a refused one as 7 with the message. The hint about the missing switch comes
// only when exactly one side is 0; 0 x 0 gets the plain message.
TEST(CheckOutputSize, RefusesWhatTheMatrixCannotHold) {
  const struct {
    PaperSize paper;
    bool accepted;
    std::string extra = "";  // one side alone: the switch is named
  } rows[] = {
      {{175, 270}, true}, {{2, 2}, true}, {{76, 112}, true}, {{176, 270}, false}, {{175, 271}, false},
      {{1, 100}, false},  {{100, 1}, false}, {{0, 0}, false},
      {{0, 300}, false, "Switch -h300 needs -w too: a custom size takes both (-wNNNh300). "},
      {{60, 0}, false, "Switch -w60 needs -h too: a custom size takes both (-w60hNNN). "},
  };
  for (const auto& row : rows) {
    // The answer must not depend on the format. Each round has its own app and console, so the
    // output compared is that of one check.
    for (std::uint8_t format : {fmtUnknown, fmtPcx, fmtBmp, fmtGra}) {
      TGraphicApp app;
      RecordingConsole console;
      app.Con = &console;
      app.Format = format;
      app.Settings.Paper.Sizes[9] = row.paper;
      app.Settings.Paper.SizeIndex = 9;
      const int code = EndCode([&] { app.CheckOutputSize(); });
      EXPECT_EQ(code, row.accepted ? -1000 : 7) << row.paper.Width << "x" << row.paper.Height;
      EXPECT_EQ(console.Output, row.accepted ? "" : ErrorText(row.extra + "Output image dimentions out of range"));
    }
  }
}

// Both the asked size and the fit are out of range here, yet the check passes because the chosen
// paper is within the limits.
TEST(CheckOutputSize, LooksAtThePaperNotTheFittedSize) {
  TGraphicApp app;
  app.Settings.Paper.SizeIndex = 2;  // 118 x 176
  app.Settings.Paper.Asked.Width = 500;
  app.Settings.Paper.Asked.Height = 1;
  app.Fit = {500, 1, 1.0};
  EXPECT_EQ(EndCode([&] { app.CheckOutputSize(); }), -1000);
}

}  // namespace
