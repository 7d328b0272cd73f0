/*
 * Turns a picture into raised dots in two stages: its rows are summed into class areas for each
 * dot, and the classes, outlines and textures are then drawn from those areas alone.
 * ConvertTactile runs both stages and can leave the areas in a TKeptTactile; ConvertTactileKept
 * runs only the second on them, or gives nothing when the settings differ or the wanted layer is
 * absent. Both go through LayoutOf and DrawFromAreas, so the same areas and settings lead to the
 * same dots.
 */
#include "image/tactile_conversion.h"

#include <algorithm>

#include "image/conversion_layout.h"
#include "image/dot_classes.h"
#include "image/outline.h"
#include "image/region_textures.h"

namespace {

// The picture's size and order, as a kept conversion remembers them.
struct Shape {
  int Width, Height;
  bool BottomUp;
};

// The dots decided and the rows read as the plain conversion has them.
TConversionLayout LayoutOf(Shape picture, bool resize, PaperSize paper, const TFit& fit) {
  return resize ? ResizedConversionLayout(fit, picture.Height)
                : DirectConversionLayout(paper, picture.Width, picture.Height, picture.BottomUp);
}

Shape ShapeOf(const TPicture& picture) { return {picture.Width(), picture.Height(), picture.BottomUp()}; }

TDotClassAreas AreasOf(const TConversionLayout& layout, const TPicture& picture, bool colours) {
  // The height is the layout's count of picture rows, not the picture's own, because only those
  // rows are added.
  return TDotClassAreas(layout.Columns, layout.Rows, layout.Scale, picture.Width(), layout.PictureRows,
                        colours ? kColourKeys : kLightnessKeys);
}

bool SameFit(const TFit& a, const TFit& b) { return a.Width == b.Width && a.Height == b.Height && a.Scale == b.Scale; }

// Reads the layout's rows into `areas`; with `direct`, the rows of the
// direct layout among them into its areas too (complete when it was given
// all its rows).
bool ReadAreas(TPicture& picture, bool colours, const TConversionLayout& layout, TDotClassAreas& areas, const TConversionLayout* direct,
               TDotClassAreas* directAreas, bool& directComplete, bool& coloursRead) {
  bool read = layout.Skipped == 0 || picture.SkipRows(layout.Skipped);
  // Row y of the loops below is row Skipped + y in reading order. With layout.Skipped 0 and a
  // direct layout that skips 40 rows and takes 100, rows 40 to 139 are added to both areas.
  auto inDirect = [&](int y) {
    const int row = layout.Skipped + y;
    return direct && row >= direct->Skipped && row < direct->Skipped + direct->PictureRows;
  };
  if (colours) {
    std::vector<std::uint16_t> keys(static_cast<std::size_t>(picture.Width()));
    for (int y = 0; read && y < layout.PictureRows; ++y)
      if ((read = picture.NextKeyRow(keys.data(), picture.Width()))) {
        areas.AddRow(keys.data());
        if (inDirect(y)) directAreas->AddRow(keys.data());
      }
    // Only this branch sets coloursRead; reading bits leaves the caller's value, which starts as
    // true.
    coloursRead = picture.GaveColours();
  } else {
    std::vector<std::uint8_t> bits(static_cast<std::size_t>(picture.Width() + 7) / 8);
    for (int y = 0; read && y < layout.PictureRows; ++y)
      if ((read = picture.NextRow(bits.data()))) {
        areas.AddDarkBits(bits.data());
        if (inDirect(y)) directAreas->AddDarkBits(bits.data());
      }
  }
  // Compares where the two ranges end, whether or not the reading succeeded; the caller looks at
  // it only after a successful read.
  directComplete = direct && layout.Skipped + layout.PictureRows >= direct->Skipped + direct->PictureRows;
  return read;
}

// The classes, outlines and textures of the dots from their class areas.
TTactileResult DrawFromAreas(const TDotClassAreas& areas, const TConversionLayout& layout, bool bottomUp,
                             const TTactileModes& modes, int textureGap, TDotMatrix& matrix) {
  TTactileResult result;
  const bool colours = modes.Colours > 0;
  TColourClasses classes =
      colours ? QuantiseColours(areas.KeyPixels(), modes.Colours) : LightnessClasses(areas.KeyPixels());
  TClassMatrix dots = areas.Classify(classes);
  // A class that is no dot's majority is no region (the blends along
  // edges): its pixels join the nearest class, which may win dots by them.
  for (;;) {
    // Merging a class moves majorities, which can leave another class without a dot, so the dots
    // are classified and checked again until each class owns at least one.
    std::vector<bool> owns(classes.Classes.size());
    for (int y = 0; y < layout.Rows; ++y)
      for (int x = 0; x < layout.Columns; ++x)
        if (dots[y][x] != kNoClass) owns[dots[y][x]] = true;
    if (std::find(owns.begin(), owns.end(), false) == owns.end()) break;
    classes = KeepClasses(classes, owns, areas.KeyPixels());
    dots = areas.Classify(classes);
  }
  // The areas stay in the order the rows arrived, so the turn is made here on the dots, before
  // outlines and textures are placed by row. An odd middle row stays: of 5 rows, 0 swaps with 4
  // and 1 with 3.
  if (bottomUp)
    for (int i = 0; i < layout.Rows / 2; ++i) std::swap(dots[i], dots[layout.Rows - 1 - i]);
  const int background = BackgroundClass(classes, areas.BorderPixels());
  const int classCount = static_cast<int>(classes.Classes.size());

  const int width = layout.Columns, height = layout.Rows;
  // Drawn apart from `matrix`, whose earlier dots would otherwise count as outline when the
  // textures keep their gap. Only the layout's rows and columns are copied over at the end.
  TDotMatrix drawn{};
  OutlineClasses(dots, width, height, background, drawn);
  if (modes.Textures) {
    const std::vector<int> textures = TexturesOfClasses(classCount, background);
    const std::vector<bool> shown = FillRegionTextures(dots, width, height, textures, textureGap, drawn);
    result.Key = TextureKey(classes, textures, shown);
    // Each class but the background counts, even one that got no texture because they ran out or
    // whose texture shows nowhere.
    result.TexturesWanted = classCount - 1;
  }
  for (int row = 0; row < height; ++row) std::copy_n(drawn[row].begin(), width, matrix[row].begin());
  return result;
}

}  // namespace

TTactileResult ConvertTactile(TPicture& picture, const TTactileModes& modes, bool resize, PaperSize paper,
                              const TFit& fit, int textureGap, TDotMatrix& matrix, TKeptTactile* keep) {
  const TConversionLayout layout = LayoutOf(ShapeOf(picture), resize, paper, fit);
  const bool colours = modes.Colours > 0;
  TDotClassAreas areas = AreasOf(layout, picture, colours);
  // With equal settings the layers already kept survive, so a direct and a resized conversion can
  // fill one `keep` in turn. The picture's sides are not compared, so a `keep` must serve one open
  // picture only.
  if (keep && !(keep->Modes == modes && keep->Paper.Width == paper.Width && keep->Paper.Height == paper.Height &&
                SameFit(keep->Fit, fit))) {
    *keep = TKeptTactile{};
    keep->Modes = modes;
    keep->Paper = paper;
    keep->Fit = fit;
  }
  if (keep) {
    // ConvertTactileKept has no picture at hand and rebuilds the layout from these.
    keep->PictureWidth = picture.Width();
    keep->PictureHeight = picture.Height();
    keep->BottomUp = picture.BottomUp();
  }
  // A resized conversion reads the direct layout's rows as well.
  const TConversionLayout direct = LayoutOf(ShapeOf(picture), false, paper, fit);
  // A direct layer already kept is not gathered a second time.
  const bool alsoDirect = keep && resize && !keep->Direct.Areas;
  std::optional<TDotClassAreas> directAreas;
  if (alsoDirect) directAreas.emplace(AreasOf(direct, picture, colours));
  bool directComplete = false, coloursRead = true;
  const bool read = ReadAreas(picture, colours, layout, areas, alsoDirect ? &direct : nullptr,
                              alsoDirect ? &*directAreas : nullptr, directComplete, coloursRead);
  // Without resizing only the rows of the paper are read, as the plain
  // conversion reads them.
  if (!read || !(resize ? picture.Rewind() : picture.RewindSkippingRest())) {
    // A failed rewind counts as a failed conversion too. Layers kept by earlier conversions are
    // dropped as well, and `matrix` is still untouched because nothing has been drawn yet.
    if (keep) *keep = TKeptTactile{};
    TTactileResult failed;
    failed.Failure = picture.Failure();
    return failed;
  }
  TTactileResult result = DrawFromAreas(areas, layout, picture.BottomUp(), modes, textureGap, matrix);
  result.ColoursRead = coloursRead;
  if (keep) {
    // The areas are moved away only now, after the drawing has used them. Direct areas that missed
    // their last rows are not kept, so a later direct conversion reads the picture.
    if (alsoDirect && directComplete) keep->Direct = {std::move(directAreas), coloursRead};
    (resize ? keep->Resized : keep->Direct) = {std::move(areas), coloursRead};
  }
  return result;
}

std::optional<TTactileResult> ConvertTactileKept(const TKeptTactile& kept, const TTactileModes& modes, bool resize,
                                                 PaperSize paper, const TFit& fit, int textureGap,
                                                 TDotMatrix& matrix) {
  if (!(kept.Modes == modes && kept.Paper.Width == paper.Width && kept.Paper.Height == paper.Height &&
        SameFit(kept.Fit, fit)))
    return std::nullopt;
  const TKeptTactile::Layer& layer = resize ? kept.Resized : kept.Direct;
  if (!layer.Areas) return std::nullopt;
  // Paper and fit were found equal above, so this is the layout the kept areas were gathered with.
  const TConversionLayout layout = LayoutOf({kept.PictureWidth, kept.PictureHeight, kept.BottomUp}, resize, paper, fit);
  TTactileResult result = DrawFromAreas(*layer.Areas, layout, kept.BottomUp, modes, textureGap, matrix);
  result.ColoursRead = layer.ColoursRead;
  return result;
}
