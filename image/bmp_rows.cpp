// BMP scan lines: one stored row (padding included) per call, bottom row first.
#include "app/app.h"

void TGraphicApp::ReadBmpLine() {
  const auto lineBytes = static_cast<std::size_t>(ScanLineBytes);
  InStream.Read(LineBuffer.data(), lineBytes);
  // Only 1-bit rows carry the palette's sense in their bits; deeper rows hold
  // palette indices that are judged as they are.
  if (InvertBits && BmpBitCount() == 1)
    for (std::size_t i = 0; i < lineBytes; ++i) LineBuffer[i] ^= 0xFF;
}
