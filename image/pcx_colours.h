// The colours of a PCX picture, for judging it by lightness.
#pragma once

#include <array>
#include <memory>

#include "image/line_source.h"

class TGraphicApp;

constexpr std::int64_t kPcxFirstLine = 128;

struct TPcxColours {
  int Bits = 0, Planes = 0, BytesPerPlane = 0;
  int Lightness = 0;
  // By palette index (8 bits in one plane, or 1 bit in several planes).
  std::array<bool, 256> Dark{};
};

std::unique_ptr<TLineSource> MakePcxColourRows(TGraphicApp& app, const TPcxColours& colours);
