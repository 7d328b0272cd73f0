// PCX judged by colour (with the -t switch): 8 bits in one plane (or two) by the
// 256-colour palette at the file's end (grey when it has none), 8 bits in
// three or four planes as red, green, blue (and alpha), 1 bit in several
// planes as an index into the header's 16-colour palette, plane 0 its
// lowest bit.
#include <algorithm>
#include <cstring>
#include <vector>

#include "app/app.h"
#include "image/lightness.h"
#include "image/pcx_colours.h"

namespace {

class PcxColourRows : public TLineSource {
 public:
  PcxColourRows(TGraphicApp& app, const TPcxColours& colours)
      : app_(app), colours_(colours), line_(static_cast<std::size_t>(app.ScanLineBytes)) {}

  bool NextRow(std::uint8_t* bits) override {
    app_.DecodePcxLine();
    // The decoder inverts every byte; the colours are those of the file.
    for (std::size_t i = 0; i < line_.size(); ++i) line_[i] = app_.LineBuffer[i] ^ 0xFF;
    const int plane = colours_.BytesPerPlane;
    std::memset(bits, 0, static_cast<std::size_t>(app_.SrcWidth + 7) / 8);
    // A header may declare a line wider than its planes' bytes hold: the
    // pixels no byte of the line holds are light, never read past the line.
    const int width = std::min<int>(app_.SrcWidth, colours_.Bits == 8 ? plane : plane * 8);
    const std::uint8_t* p = line_.data();
    for (int x = 0; x < width; ++x) {
      bool dark;
      if (colours_.Bits == 8 && colours_.Planes >= 3) {
        const unsigned alpha = colours_.Planes >= 4 ? p[3 * plane + x] : 255;
        dark = DarkColour(p[x], p[plane + x], p[2 * plane + x], alpha, colours_.Lightness);
      } else if (colours_.Bits == 8) {
        dark = colours_.Dark[p[x]];
      } else {
        int index = 0;
        for (int k = 0; k < colours_.Planes && k < 4; ++k) index |= (p[k * plane + x / 8] >> (7 - x % 8) & 1) << k;
        dark = colours_.Dark[index];
      }
      if (dark) SetDarkBit(bits, x);
    }
    return true;
  }

  bool Rewind() override {
    app_.InStream.Seek(kPcxFirstLine);
    app_.RunCarry = 0;
    return true;
  }

 private:
  TGraphicApp& app_;
  TPcxColours colours_;
  std::vector<std::uint8_t> line_;
};

}  // namespace

std::unique_ptr<TLineSource> MakePcxColourRows(TGraphicApp& app, const TPcxColours& colours) {
  return std::make_unique<PcxColourRows>(app, colours);
}
