#include "image/dot_classes.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace {

// How far two colour keys lie apart: the squared differences of their 5-bit
// channels.
int KeyDistance(std::uint16_t p, std::uint16_t q) {
  int sum = 0;
  for (int shift = 0; shift <= 10; shift += 5) {
    const int d = (p >> shift & 31) - (q >> shift & 31);
    sum += d * d;
  }
  return sum;
}

}  // namespace

TDotClassAreas::Spans TDotClassAreas::SpansOf(int dots, double scale, std::int64_t pixels) {
  Spans spans;
  spans.First.assign(static_cast<std::size_t>(pixels) + 1, 0);
  // The dots' edges as the conversion has them: i * scale.
  std::vector<std::vector<Share>> per(static_cast<std::size_t>(pixels));
  for (int d = 0; d < dots; ++d) {
    const double from = static_cast<double>(d) * scale, to = static_cast<double>(d + 1) * scale;
    const std::int64_t first = static_cast<std::int64_t>(from);
    for (std::int64_t p = first; p < pixels && static_cast<double>(p) < to; ++p) {
      const double weight = std::min(static_cast<double>(p + 1), to) - std::max(static_cast<double>(p), from);
      if (weight > 0) per[static_cast<std::size_t>(p)].push_back({d, weight});
    }
  }
  for (std::int64_t p = 0; p < pixels; ++p) {
    const auto& shares = per[static_cast<std::size_t>(p)];
    spans.Shares.insert(spans.Shares.end(), shares.begin(), shares.end());
    spans.First[static_cast<std::size_t>(p) + 1] = static_cast<std::int32_t>(spans.Shares.size());
  }
  return spans;
}

TDotClassAreas::TDotClassAreas(int columns, int rows, double scale, std::int64_t pictureWidth,
                               std::int64_t pictureHeight, int keyCount)
    : columns_(columns),
      rows_(rows),
      width_(pictureWidth),
      height_(pictureHeight),
      across_(SpansOf(columns, scale, pictureWidth)),
      down_(SpansOf(rows, scale, pictureHeight)),
      keys_(static_cast<std::size_t>(columns) * rows * kSlots),
      areas_(keys_.size()),
      used_(static_cast<std::size_t>(columns) * rows),
      keyPixels_(static_cast<std::size_t>(keyCount)),
      borderPixels_(static_cast<std::size_t>(keyCount)) {}

void TDotClassAreas::Add(std::size_t dot, std::uint16_t key, double area) {
  std::uint16_t* keys = &keys_[dot * kSlots];
  double* areas = &areas_[dot * kSlots];
  std::uint8_t& used = used_[dot];
  for (int i = 0; i < used; ++i)
    if (keys[i] == key) {
      areas[i] += area;
      return;
    }
  if (used < kSlots) {
    keys[used] = key;
    areas[used++] = area;
    return;
  }
  int nearest = 0;
  for (int i = 1; i < kSlots; ++i)
    if (KeyDistance(keys[i], key) < KeyDistance(keys[nearest], key)) nearest = i;
  areas[nearest] += area;
}

void TDotClassAreas::AddRow(const std::uint16_t* keys) {
  const std::int64_t row = row_++;
  if (row >= height_) return;
  for (std::int64_t c = 0; c < width_; ++c) ++keyPixels_[keys[c]];
  if (row == 0 || row == height_ - 1) {
    for (std::int64_t c = 0; c < width_; ++c) ++borderPixels_[keys[c]];
  } else {
    ++borderPixels_[keys[0]];
    if (width_ > 1) ++borderPixels_[keys[width_ - 1]];
  }
  const Share* down = down_.Shares.data() + down_.First[static_cast<std::size_t>(row)];
  const int downCount = down_.First[static_cast<std::size_t>(row) + 1] - down_.First[static_cast<std::size_t>(row)];
  if (downCount == 0) return;
  // Pixels of one key side by side in one dot column are added as one run.
  std::int32_t runDot = -1;
  std::uint16_t runKey = 0;
  double runWeight = 0;
  auto flush = [&] {
    if (runDot < 0) return;
    for (int i = 0; i < downCount; ++i)
      Add(static_cast<std::size_t>(down[i].Dot) * columns_ + runDot, runKey, runWeight * down[i].Weight);
  };
  const std::int32_t* first = across_.First.data();
  const Share* shares = across_.Shares.data();
  for (std::int64_t c = 0; c < width_; ++c) {
    for (std::int32_t s = first[c]; s < first[c + 1]; ++s) {
      if (shares[s].Dot == runDot && keys[c] == runKey) {
        runWeight += shares[s].Weight;
        continue;
      }
      flush();
      runDot = shares[s].Dot;
      runKey = keys[c];
      runWeight = shares[s].Weight;
    }
  }
  flush();
}

void TDotClassAreas::AddDarkBits(const std::uint8_t* bits) {
  bitKeys_.resize(static_cast<std::size_t>(width_));
  for (std::int64_t c = 0; c < width_; ++c) bitKeys_[c] = (bits[c >> 3] >> (7 - (c & 7)) & 1) ? kDarkKey : kLightKey;
  AddRow(bitKeys_.data());
}

TClassMatrix TDotClassAreas::Classify(const TColourClasses& classes) const {
  TClassMatrix matrix;
  for (auto& row : matrix) row.fill(kNoClass);
  for (int y = 0; y < rows_ && y < kMatrixRows; ++y)
    for (int x = 0; x < columns_ && x < kMatrixCols; ++x) {
      const std::size_t dot = static_cast<std::size_t>(y) * columns_ + x;
      std::array<double, kMaxColourClasses> area{};
      for (int i = 0; i < used_[dot]; ++i) area[classes.ClassOfKey[keys_[dot * kSlots + i]]] += areas_[dot * kSlots + i];
      int best = -1;
      for (std::size_t c = 0; c < classes.Classes.size(); ++c)
        if (area[c] > 0 && (best < 0 || area[c] > area[best])) best = static_cast<int>(c);
      if (best >= 0) matrix[y][x] = static_cast<std::uint8_t>(best);
    }
  return matrix;
}
