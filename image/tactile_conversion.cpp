#include "image/tactile_conversion.h"

#include <algorithm>
#include <cmath>

#include "image/dot_classes.h"
#include "image/outline.h"
#include "image/region_textures.h"

namespace {

// The dots the conversion decides and the picture rows it reads for them.
struct Layout {
  int Columns, Rows;  // dots decided
  int Turned;         // rows turned over when the picture is bottom-up
  double Scale;
  int Skipped;        // rows skipped first (the cut-off bottom of a direct BMP)
  int PictureRows;    // rows read after them
};

Layout LayoutOf(const TPicture& picture, bool resize, PaperSize paper, const TFit& fit) {
  if (resize) {
    const int rows = std::max(fit.Height - 1, 0);
    // Rows past the last decided dot row are not read, as the plain
    // conversion does not read them.
    const double end = static_cast<double>(rows) * fit.Scale;
    const int needed = static_cast<int>(std::min<double>(picture.Height(), std::ceil(end)));
    return {fit.Width, rows, fit.Height, fit.Scale, 0, needed};
  }
  const int rows = std::min<int>(picture.Height(), paper.Height);
  const int skipped = picture.BottomUp() ? picture.Height() - rows : 0;
  return {std::min<int>(picture.Width(), paper.Width), rows, rows, 1, skipped, rows};
}

}  // namespace

TTactileResult ConvertTactile(TPicture& picture, const TTactileModes& modes, bool resize, PaperSize paper,
                              const TFit& fit, int textureGap, TDotMatrix& matrix) {
  TTactileResult result;
  const Layout layout = LayoutOf(picture, resize, paper, fit);
  const bool colours = modes.Colours > 0;
  TDotClassAreas areas(layout.Columns, layout.Rows, layout.Scale, picture.Width(), layout.PictureRows,
                       colours ? kColourKeys : kLightnessKeys);
  bool read = layout.Skipped == 0 || picture.SkipRows(layout.Skipped);
  if (colours) {
    std::vector<std::uint16_t> keys(static_cast<std::size_t>(picture.Width()));
    for (int y = 0; read && y < layout.PictureRows; ++y)
      if ((read = picture.NextKeyRow(keys.data(), picture.Width()))) areas.AddRow(keys.data());
    result.ColoursRead = picture.GaveColours();
  } else {
    std::vector<std::uint8_t> bits(static_cast<std::size_t>(picture.Width() + 7) / 8);
    for (int y = 0; read && y < layout.PictureRows; ++y)
      if ((read = picture.NextRow(bits.data()))) areas.AddDarkBits(bits.data());
  }
  if (!read || !picture.Rewind()) {
    result.Failure = picture.Failure();
    return result;
  }

  TColourClasses classes =
      colours ? QuantiseColours(areas.KeyPixels(), modes.Colours) : LightnessClasses(areas.KeyPixels());
  TClassMatrix dots = areas.Classify(classes);
  // A class that is no dot's majority is no region (the blends along
  // edges): its pixels join the nearest class, which may win dots by them.
  for (;;) {
    std::vector<bool> owns(classes.Classes.size());
    for (int y = 0; y < layout.Rows; ++y)
      for (int x = 0; x < layout.Columns; ++x)
        if (dots[y][x] != kNoClass) owns[dots[y][x]] = true;
    if (std::find(owns.begin(), owns.end(), false) == owns.end()) break;
    classes = KeepClasses(classes, owns, areas.KeyPixels());
    dots = areas.Classify(classes);
  }
  if (picture.BottomUp())
    for (int i = 0; i < layout.Turned / 2; ++i) std::swap(dots[i], dots[layout.Turned - 1 - i]);
  const int background = BackgroundClass(classes, areas.BorderPixels());
  const int classCount = static_cast<int>(classes.Classes.size());

  // The area the conversion decides: its columns, and its rows with the
  // undecided one that turning over may have put at the top.
  const int width = layout.Columns, height = layout.Turned;
  TDotMatrix drawn{};
  OutlineClasses(dots, width, height, background, drawn);
  if (modes.Textures) {
    const std::vector<int> textures = TexturesOfClasses(classCount, background);
    const std::vector<bool> shown = FillRegionTextures(dots, width, height, textures, textureGap, drawn);
    result.Key = TextureKey(classes, textures, shown);
    result.TexturesWanted = classCount - 1;
  }
  for (int row = 0; row < height; ++row) std::copy_n(drawn[row].begin(), width, matrix[row].begin());
  return result;
}
