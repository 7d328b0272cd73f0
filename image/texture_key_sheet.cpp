#include "image/texture_key_sheet.h"

#include <algorithm>

#include "document/textures.h"
#include "image/dot_classes.h"
#include "image/outline.h"
#include "image/region_textures.h"

namespace {

// Side of a swatch: large enough for two periods of the coarsest texture
// inside its outline and gap where the paper allows.
constexpr int kLargestSide = 16;
constexpr int kSmallestSide = 8;
// Empty rows between two swatches and columns between a swatch and its name.
constexpr int kSpacing = 3;

}  // namespace

std::vector<std::string> DrawTextureKey(TDotMatrix& matrix, PaperSize paper, int emptyDots, int cellGap,
                                        const std::vector<TKeySwatch>& swatches) {
  std::vector<std::string> refused;
  for (auto& row : matrix) row.fill(0);
  const int count = static_cast<int>(swatches.size());
  if (count == 0) return refused;
  const int labelHeight = 2 * cellGap + 1;
  const int fitting = (paper.Height - kSpacing * (count - 1)) / count;
  const int side = std::clamp(fitting, std::max(kSmallestSide, labelHeight), kLargestSide);

  // The swatches as regions of their own classes on a background class.
  const int background = count;
  TClassMatrix classes;
  for (auto& row : classes) row.fill(static_cast<std::uint8_t>(background));
  std::vector<int> textures(static_cast<std::size_t>(count) + 1, kNoTexture);
  std::vector<TBrailleLabel> labels;
  std::vector<const std::string*> names;  // of the labels
  for (int i = 0; i < count; ++i) {
    const int top = i * (side + kSpacing);
    if (top + side > paper.Height || side > paper.Width) {
      refused.push_back("Key: no room on the paper for the swatch of \"" + swatches[i].Text + "\".");
      continue;
    }
    for (int r = top; r < top + side; ++r)
      for (int c = 0; c < side; ++c) classes[r][c] = static_cast<std::uint8_t>(i);
    textures[i] = swatches[i].Texture;
    labels.push_back({side + kSpacing, top + (side - labelHeight) / 2, swatches[i].Name});
    names.push_back(&swatches[i].Text);
  }
  OutlineClasses(classes, paper.Width, paper.Height, background, matrix);
  FillRegionTextures(classes, paper.Width, paper.Height, textures, emptyDots, matrix);
  for (std::size_t i = 0; i < labels.size(); ++i) {
    const TLabelVerdict verdict = PlaceLabel(matrix, paper, cellGap, labels[i]);
    if (verdict.Refusal != LabelRefusal::None)
      refused.push_back("Key: the name \"" + *names[i] + "\" " + RefusalText(verdict, labels[i], paper, cellGap) + ".");
  }
  return refused;
}
