// The limits of the pictures the conversion reads, and of the strip that
// holds the source rows of one dot row.
#pragma once

#include <cstddef>
#include <cstdint>

// The longest stored line of a PCX, or of a BMP row read as it is.
constexpr int kLineBufferBytes = 6001;
constexpr int kMaxPictureSide = 6000;
// A PCX or BMP with a longer side or line is reduced as it is read (as a
// picture of a library is), up to this many pixels a side, a PNG's limit
// too: its rows then need a few MiB.
constexpr std::int64_t kMaxReducedSide = std::int64_t{1} << 20;
constexpr int kStripRowBytes = 750;
// 81 rows: a dot of up to 80 pixels can touch 81 source rows.
constexpr int kStripRows = 81;
constexpr int kStripBytes = kStripRows * kStripRowBytes;
// The fitting's largest scale: a dot of 80 pixels fills the strip.
constexpr double kMaxScale = kStripRows - 1;
// The most a picture on standard input may hold: it is copied to a
// temporary file first. The largest that the readers take whole fit (a BMP
// of 6000 x 6000 at 32 bits is 137 MiB, a grey PNM of 30000 x 30000, which
// is reduced as it is read, 858 MiB).
constexpr std::uint64_t kMaxPipedPictureBytes = std::uint64_t{1} << 30;
