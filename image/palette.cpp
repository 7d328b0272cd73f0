/*
 * Fills a zeroed table entry by entry, so colours from count on stay black; entryBytes must not
 * exceed 4.
 */
#include "image/palette.h"

#include "platform/file_stream.h"

TPalette ReadPalette(TFileStream& in, std::int64_t offset, int count, int entryBytes, bool rgbOrder) {
  TPalette palette{};
  in.Seek(offset);
  for (int i = 0; i < count; ++i) {
    std::uint8_t e[4] = {};
    in.Read(e, static_cast<std::size_t>(entryBytes));
    palette[i] = rgbOrder ? TRgb{e[0], e[1], e[2]} : TRgb{e[2], e[1], e[0]};
  }
  return palette;
}
