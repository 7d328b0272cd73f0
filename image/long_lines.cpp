#include "image/long_lines.h"

#include <algorithm>

namespace {

// A picture seen along rows (across = false) or along columns: position
// `along` of line `line`.
struct TView {
  const TBitPicture& Picture;
  bool Across;
  int Lines() const { return Across ? Picture.Width() : Picture.Height(); }
  int Length() const { return Across ? Picture.Height() : Picture.Width(); }
  bool Dark(int line, int along) const { return Across ? Picture.Dark(line, along) : Picture.Dark(along, line); }
};

// The dark pixels in a row at right angles to the run through (line,
// along): the run's thickness there, counted up to `limit`.
int Thickness(const TView& view, int line, int along, int limit) {
  int count = 1;
  for (int l = line - 1; l >= 0 && count <= limit && view.Dark(l, along); --l) ++count;
  for (int l = line + 1; l < view.Lines() && count <= limit && view.Dark(l, along); ++l) ++count;
  return count;
}

// Whether the run of `length` pixels from `first` on is a line: long, and
// thin at its thinnest among a few places spread along it.
bool IsLine(const TView& view, int line, int first, int length) {
  if (length < kMinLineLength) return false;
  constexpr int kSamples = 5;
  const int limit = length / kLineAspect;
  int thinnest = limit + 1;
  for (int s = 0; s < kSamples; ++s) {
    const int along = first + static_cast<int>((static_cast<long>(2 * s + 1) * length) / (2 * kSamples));
    thinnest = std::min(thinnest, Thickness(view, line, along, limit));
  }
  return thinnest <= limit;
}

void ClearLines(const TView& view, TBitPicture& copy) {
  for (int line = 0; line < view.Lines(); ++line) {
    int along = 0;
    while (along < view.Length()) {
      if (!view.Dark(line, along)) {
        ++along;
        continue;
      }
      const int first = along;
      while (along < view.Length() && view.Dark(line, along)) ++along;
      if (!IsLine(view, line, first, along - first)) continue;
      for (int a = first; a < along; ++a) view.Across ? copy.Set(line, a, false) : copy.Set(a, line, false);
    }
  }
}

}  // namespace

void ClearLongLines(const TBitPicture& picture, TBitPicture& copy) {
  ClearLines(TView{picture, false}, copy);
  ClearLines(TView{picture, true}, copy);
}
