// The conversion of an open picture into dots: pixel for dot (direct), or
// the picture fitted to the paper with each dot raised when the dark share
// of its area exceeds the darkness.
#pragma once

#include <cstdint>
#include <vector>

#include "document/dot_matrix.h"
#include "document/paper_sizes.h"
#include "image/picture.h"
#include "image/picture_fit.h"
#include "image/strip.h"

struct TConversionSettings {
  // A dot is raised when more than this many tenths of its area are dark;
  // 0: when any of it is.
  int Darkness = 3;
  // A pixel with colours is dark below this many tenths of white (-t, 1 to
  // 9); 0: none given (palette pictures keep their palette rules). Read when
  // the picture is opened.
  int Lightness = 0;
  // Fitted to the paper; false: one pixel a dot, the top-left part.
  bool Resize = true;
  // The paper in dots: the direct conversion's limit, the rows turned over.
  PaperSize Paper{76, 112};
};

// What conversions of one open picture keep for the next conversion of it
// with another darkness or resizing, so that the editor's rereads need not
// read the picture again: a resized conversion's dark area under each dot
// it decides, and the picture's top-left pixels of the paper's size as the
// direct conversion takes them (seen by a direct conversion, or by a resized
// one that read those rows). Memory of the paper's size, whatever the
// picture's. A conversion with another paper or lightness starts it afresh.
struct TKeptConversion {
  PaperSize Paper{0, 0};
  int Lightness = -1;
  bool BottomUp = false;

  // The dots of a resized conversion over the fit, row by row: the sum the
  // estimate gives, and the sum added term by term where the estimate lies
  // so near one of the darkness settings' thresholds that the two may fall
  // on its two sides (elsewhere the same).
  struct Areas {
    bool Kept = false;
    TFit Fit;
    int Columns = 0, Rows = 0;
    std::vector<double> Estimate, Exact;
  } Resized;

  // The direct conversion's pixels, rows in the order it reads them: from
  // row Skip of the picture's rows as they arrive, Rows x Columns of them.
  struct Pixels {
    int Columns = 0, Rows = 0, Skip = 0;
    int RowsSeen = 0;  // of the picture's rows, by the conversion that keeps them
    bool Kept = false;
    std::vector<std::uint8_t> Dots;
  } Direct;
};

// Converts the picture from its first row into `matrix` (the dots it
// decides; the rest are left as they were), through `strip`, and leaves the
// picture ready to be converted again. With Resize every row of the fit is
// decided, each over the fit's width (the last dot row's pixels past the
// picture's last row are light); without it only the rows of the paper are
// read. A failure to read the picture on stops it (Code 0 otherwise). With
// `keep`, what the conversion found is kept there too.
TPictureFailure ConvertToMatrix(TPicture& picture, const TConversionSettings& settings, const TFit& fit, TStrip& strip,
                                TDotMatrix& matrix, TKeptConversion* keep = nullptr);

// The dots a conversion with these settings gives, written as
// ConvertToMatrix writes them, from what earlier conversions kept: false,
// and `matrix` untouched, when they did not keep what it needs (the picture
// must be read).
bool ConvertKept(const TKeptConversion& kept, const TConversionSettings& settings, const TFit& fit,
                 TDotMatrix& matrix);
