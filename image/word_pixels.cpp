#include "image/word_pixels.h"

#include <algorithm>

namespace {

// The box within the picture.
TPixelBox Clipped(const TPixelBox& box, const TBitPicture& picture) {
  return {std::max(box.Left, 0), std::max(box.Top, 0), std::min(box.Right, picture.Width()),
          std::min(box.Bottom, picture.Height())};
}

// For every pixel of the box: whether a dark path leads from it out of the
// box, a step at a time in direction `step` (-1 or 1) along the rows
// (horizontal) or the columns, each step going straight on or one pixel
// aside towards `aside` (-1 or 1) and never back: a straight line of any
// slope between level and diagonal runs so, while a path that turns into a
// letter's curved or upright stroke soon ends. Bit (row - Top) * width +
// (column - Left).
std::vector<bool> Reach(const TBitPicture& picture, const TPixelBox& box, bool horizontal, int step, int aside) {
  const int width = box.Right - box.Left;
  // Along: the coordinate the path advances in; across: the other one.
  const int alongFirst = horizontal ? box.Left : box.Top, alongEnd = horizontal ? box.Right : box.Bottom;
  const int acrossFirst = horizontal ? box.Top : box.Left, acrossEnd = horizontal ? box.Bottom : box.Right;
  auto index = [&](int along, int across) {
    const int x = horizontal ? along : across, y = horizontal ? across : along;
    return static_cast<std::size_t>(y - box.Top) * width + (x - box.Left);
  };
  auto dark = [&](int along, int across) {
    return horizontal ? picture.Dark(along, across) : picture.Dark(across, along);
  };
  std::vector<bool> reach(static_cast<std::size_t>(width) * (box.Bottom - box.Top));
  // A pixel's value is known once those a step further are: the sweep
  // starts at the side the paths leave by.
  const int first = step < 0 ? alongFirst : alongEnd - 1, end = step < 0 ? alongEnd : alongFirst - 1;
  for (int along = first; along != end; along -= step) {
    const int next = along + step;
    const bool nextOutside = next < alongFirst || next >= alongEnd;
    for (int across = acrossFirst; across < acrossEnd; ++across) {
      if (!dark(along, across)) continue;
      bool leads = false;
      for (const int to : {across, across + aside}) {
        const bool outside = nextOutside || to < acrossFirst || to >= acrossEnd;
        leads = leads || (outside ? dark(next, to) : reach[index(next, to)]);
      }
      reach[index(along, across)] = leads;
    }
  }
  return reach;
}

// Whether a straight path runs through each pixel of the box and out of it
// on both sides, along the rows (horizontal) or the columns: one half
// going back and to one side, the other on and to the other side.
std::vector<bool> Through(const TBitPicture& picture, const TPixelBox& box, bool horizontal) {
  std::vector<bool> through = Reach(picture, box, horizontal, -1, -1);
  const std::vector<bool> onward = Reach(picture, box, horizontal, 1, 1);
  for (std::size_t i = 0; i < through.size(); ++i) through[i] = through[i] && onward[i];
  const std::vector<bool> back = Reach(picture, box, horizontal, -1, 1), on = Reach(picture, box, horizontal, 1, -1);
  for (std::size_t i = 0; i < through.size(); ++i) through[i] = through[i] || (back[i] && on[i]);
  return through;
}

class TWithoutText : public TPicture {
 public:
  TWithoutText(std::unique_ptr<TPicture> picture, TBitPicture mask)
      : TPicture(TPictureOpening{}, picture->Width(), picture->Height(), picture->StoredLineBytes(),
                 picture->BottomUp()),
        picture_(std::move(picture)),
        mask_(std::move(mask)) {}

  bool NextRow(std::uint8_t* bits) override {
    if (!picture_->NextRow(bits)) return false;
    if (const std::uint8_t* text = NextMaskRow())
      for (std::size_t i = 0; i < mask_.RowBytes(); ++i) bits[i] &= static_cast<std::uint8_t>(~text[i]);
    return true;
  }
  // The words' pixels white among the colours.
  bool NextKeyRow(std::uint16_t* keys, std::int64_t width) override {
    if (!picture_->NextKeyRow(keys, width)) return false;
    if (const std::uint8_t* text = NextMaskRow())
      for (std::int64_t x = 0; x < std::min<std::int64_t>(width, mask_.Width()); ++x)
        if (text[x >> 3] >> (7 - (x & 7)) & 1) keys[x] = kWhiteKey;
    return true;
  }
  bool GaveColours() const override { return picture_->GaveColours(); }
  bool SawTransparency() const override { return picture_->SawTransparency(); }
  bool SkipRows(int rows) override {
    read_ += rows;
    return picture_->SkipRows(rows);
  }
  bool Rewind() override {
    read_ = 0;
    return picture_->Rewind();
  }
  TPictureFailure Failure() const override { return picture_->Failure(); }
  std::int64_t RowsHeld() const override { return picture_->RowsHeld(); }

 private:
  std::unique_ptr<TPicture> picture_;
  // The mask's row for the row just read, null past the mask.
  const std::uint8_t* NextMaskRow() {
    const int y = BottomUp() ? mask_.Height() - 1 - read_ : read_;
    ++read_;
    return y >= 0 && y < mask_.Height() ? mask_.Row(y) : nullptr;
  }

  TBitPicture mask_;
  int read_ = 0;  // rows given since the first
};

}  // namespace

void MarkWordPixels(const TBitPicture& picture, const TPixelBox& wordBox, TBitPicture& mask) {
  const TPixelBox box = Clipped(wordBox, picture);
  if (box.Left >= box.Right || box.Top >= box.Bottom) return;
  const int width = box.Right - box.Left;
  const std::vector<bool> across = Through(picture, box, true), upright = Through(picture, box, false);
  for (int y = box.Top; y < box.Bottom; ++y)
    for (int x = box.Left; x < box.Right; ++x) {
      const std::size_t i = static_cast<std::size_t>(y - box.Top) * width + (x - box.Left);
      if (picture.Dark(x, y) && !across[i] && !upright[i]) mask.Set(x, y, true);
    }
}

TBitPicture TextPixels(const TBitPicture& picture, const std::vector<TTextLine>& lines) {
  TBitPicture mask(picture.Width(), picture.Height());
  for (const TTextLine& line : lines)
    for (const TFoundWord& word : line.Words) MarkWordPixels(picture, word.Box, mask);
  return mask;
}

std::unique_ptr<TPicture> WithoutText(std::unique_ptr<TPicture> picture, TBitPicture mask) {
  return std::make_unique<TWithoutText>(std::move(picture), std::move(mask));
}
