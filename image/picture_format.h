// The kinds of input file, told by the name's ending.
#pragma once

#include <cstdint>

enum ImageFormat : std::uint8_t {
  fmtUnknown = 0, fmtPcx = 1, fmtBmp = 2, fmtGra = 3,
  // Pictures that a library of the picture module decodes.
  fmtPng, fmtJpeg, fmtGif, fmtTiff, fmtWebp, fmtPnm, fmtSvg, fmtPdf,
};
constexpr bool IsLibraryFormat(std::uint8_t format) { return format >= fmtPng && format <= fmtPdf; }
constexpr bool IsPictureFormat(std::uint8_t format) {
  return format == fmtPcx || format == fmtBmp || IsLibraryFormat(format);
}
