// PCX run-length decoding, one scan line (all planes) per call.
#include <algorithm>
#include <cstring>

#include "app/app.h"

void TGraphicApp::DecodePcxLine() {
  const int lineBytes = ScanLineBytes;
  const std::uint8_t flip = InvertBits ? 0xFF : 0x00;
  // A run may cross the end of a line: its remainder opens this one.
  int position = RunCarry;
  if (RunCarry > 0) std::memset(LineBuffer.data(), RunCarryValue, std::min(position, lineBytes));
  while (position < lineBytes) {
    std::uint8_t code = InStream.ReadByte();
    if ((code & 0xC0) == 0xC0) {
      const int count = code & 0x3F;
      const std::uint8_t value = InStream.ReadByte() ^ flip;
      std::memset(LineBuffer.data() + position, value, std::min(count, lineBytes - position));
      position += count;
      RunCarryValue = value;
    } else {
      LineBuffer[position++] = code ^ flip;
    }
  }
  RunCarry = static_cast<std::int16_t>(position - lineBytes);
}
