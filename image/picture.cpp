/*
 * Shared ground of the picture readers: it picks the reader by format, skips rows by decoding
 * them, and gives the user at most one note of each kind per picture.
 */
#include "image/picture.h"

#include <vector>

#include "image/format_readers.h"
#include "image/picture_format.h"

TPicture::TPicture(const TPictureOpening& opening, int width, int height, std::int64_t lineBytes, bool bottomUp)
    : path_(opening.Path),
      notes_(opening.Notes),
      shape_(opening.Shape),
      width_(width),
      height_(height),
      lineBytes_(lineBytes),
      bottomUp_(bottomUp) {}

// The fallback decodes each row through the reader's own NextRow, so state such as a PCX run
// carried over a line's end stays right.
bool TPicture::SkipRows(int rows) {
  // One bit a pixel, rounded up: 9 pixels take 2 bytes.
  std::vector<std::uint8_t> row(static_cast<std::size_t>(width_ + 7) / 8);
  for (int i = 0; i < rows; ++i)
    if (!NextRow(row.data())) return false;
  return true;
}

void TPicture::NoteTruncation() {
  // Below 0, no end of data was met; the flag stays unset, so a call after HoldsRows can still
  // note it.
  if (truncationNoted_ || rowsHeld_ < 0) return;
  truncationNoted_ = true;
  if (notes_)
    notes_("Picture file \"" + path_ + "\" ends early: it holds " + std::to_string(rowsHeld_) + " of its " +
           std::to_string(height_) + " rows; the missing bytes read as zero.");
}

void TPicture::NotePaletteRule() {
  // A PCX may ask at opening and again at each rewind.
  if (paletteNoted_) return;
  paletteNoted_ = true;
  if (notes_)
    notes_("Picture file \"" + path_ +
           "\": its colours disagree with the pixels its palette rule counts as dark; -t5 judges each pixel by "
           "its colour.");
}

TOpenedPicture OpenPicture(TFileStream& in, const TPictureOpening& opening) {
  if (opening.Format == fmtPcx) return OpenPcx(in, opening);
  if (opening.Format == fmtBmp) return OpenBmp(in, opening);
  if (IsLibraryFormat(opening.Format)) return OpenLibraryPicture(opening);
  return Refused(4, "", "not a PCX or BMP picture");
}
