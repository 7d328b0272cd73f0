/*
 * Sums, for each dot, how much area of each colour key lies under it, then names the class with
 * the greatest sum. The constructor works out the geometry once: which dot rows share each picture
 * row, and which pixel columns each dot column spans. Each row fed in then updates the key counts
 * and multiplies its horizontal weights by its vertical ones to get areas. Both row feeders
 * advance the same row counter, so rows must come from the top down, and Classify tells the whole
 * picture only after the last.
 */
#include "image/dot_classes.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstring>

namespace {

// How far two colour keys lie apart: the squared differences of their 5-bit
// channels.
int KeyDistance(std::uint16_t p, std::uint16_t q) {
  int sum = 0;
  for (int shift = 0; shift <= 10; shift += 5) {
    // The shift binds before the mask, so each channel is compared alone: 31 against 0 in one
    // channel gives 961.
    const int d = (p >> shift & 31) - (q >> shift & 31);
    sum += d * d;
  }
  return sum;
}

}  // namespace

TDotClassAreas::Spans TDotClassAreas::SpansOf(int dots, double scale, std::int64_t pixels) {
  Spans spans;
  // One entry more than there are pixels, so that First[p + 1] - First[p] is the share count even
  // for the last pixel, and 0 for a pixel under no dot.
  spans.First.assign(static_cast<std::size_t>(pixels) + 1, 0);
  // The dots' edges as the conversion has them: i * scale.
  std::vector<std::vector<Share>> per(static_cast<std::size_t>(pixels));
  for (int d = 0; d < dots; ++d) {
    // Both edges are multiplied out from the index, not summed up, so one dot's end is exactly the
    // next one's start. With scale 2.5, dot 0 takes pixels 0 and 1 whole and half of pixel 2; dot
    // 1 takes the other half.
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

std::vector<TDotClassAreas::Reach> TDotClassAreas::ReachesOf(int dots, double scale, std::int64_t pixels) {
  std::vector<Reach> reaches(static_cast<std::size_t>(dots));
  for (int d = 0; d < dots; ++d) {
    const double from = static_cast<double>(d) * scale, to = static_cast<double>(d + 1) * scale;
    Reach& reach = reaches[d];
    reach.First = static_cast<std::int64_t>(from);
    // An edge on a pixel boundary does not reach the next pixel: to = 5.0 gives 4, to = 2.5 gives
    // 2. The clamp leaves Last below First for a dot wholly past the picture, which the row
    // methods skip.
    reach.Last = std::min(static_cast<std::int64_t>(std::ceil(to)) - 1, pixels - 1);
    if (reach.First > reach.Last) continue;
    auto overlap = [&](std::int64_t p) {
      return std::min(static_cast<double>(p + 1), to) - std::max(static_cast<double>(p), from);
    };
    reach.FirstWeight = overlap(reach.First);
    // In a reach of one pixel the first weight already holds the whole overlap; a second would
    // count it twice.
    reach.LastWeight = reach.Last > reach.First ? overlap(reach.Last) : 0;
    // From 2.5 to 5 this is 0.5 + 1 + 1 = 2.5; a dot cut by the picture's edge gets only the part
    // inside.
    reach.Total = reach.FirstWeight + reach.LastWeight + static_cast<double>(std::max<std::int64_t>(reach.Last - reach.First - 1, 0));
  }
  return reaches;
}

// areas_ takes its size from keys_, so keys_ must stay declared before it.
TDotClassAreas::TDotClassAreas(int columns, int rows, double scale, std::int64_t pictureWidth,
                               std::int64_t pictureHeight, int keyCount)
    : columns_(columns),
      rows_(rows),
      width_(pictureWidth),
      height_(pictureHeight),
      down_(SpansOf(rows, scale, pictureHeight)),
      reaches_(ReachesOf(columns, scale, pictureWidth)),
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
  // The slot keeps its own key and only gains area, so the dot's total stays whole. On equal
  // distances the lowest slot wins.
  int nearest = 0;
  for (int i = 1; i < kSlots; ++i)
    if (KeyDistance(keys[i], key) < KeyDistance(keys[nearest], key)) nearest = i;
  areas[nearest] += area;
}

void TDotClassAreas::CountRow(std::int64_t row, const std::uint16_t* keys) {
  // Runs of one key counted at once: most of a drawing's pixels lie in them.
  std::uint16_t runKey = keys[0];
  std::uint64_t run = 0;
  for (std::int64_t c = 0; c < width_; ++c) {
    if (keys[c] == runKey) {
      ++run;
      continue;
    }
    keyPixels_[runKey] += run;
    runKey = keys[c];
    run = 1;
  }
  // The loop adds a run only when the key changes, so the last one is still open here.
  keyPixels_[runKey] += run;
  // Corners count once: a 4 x 3 picture has 4 + 2 + 4 = 10 border pixels.
  if (row == 0 || row == height_ - 1) {
    for (std::int64_t c = 0; c < width_; ++c) ++borderPixels_[keys[c]];
  } else {
    ++borderPixels_[keys[0]];
    if (width_ > 1) ++borderPixels_[keys[width_ - 1]];
  }
}

void TDotClassAreas::AddRow(const std::uint16_t* keys) {
  const std::int64_t row = row_++;
  if (row >= height_) return;
  CountRow(row, keys);
  const std::size_t at = static_cast<std::size_t>(row);
  const Share* down = down_.Shares.data() + down_.First[at];
  const int downCount = down_.First[at + 1] - down_.First[at];
  // A row below the last dot still went into the key counts above.
  if (downCount == 0) return;
  // Pixels of one key side by side in one dot column are added as one run:
  // a few runs a dot in a drawing of flat colours.
  for (int x = 0; x < columns_; ++x) {
    const Reach& reach = reaches_[x];
    if (reach.First > reach.Last) continue;
    std::uint16_t runKey = keys[reach.First];
    double runWeight = reach.FirstWeight;
    auto flush = [&] {
      // Width times height gives the area, once for each dot row that this picture row touches.
      for (int i = 0; i < downCount; ++i)
        Add(static_cast<std::size_t>(down[i].Dot) * columns_ + x, runKey, runWeight * down[i].Weight);
    };
    auto take = [&](std::uint16_t key, double weight) {
      if (key == runKey) {
        runWeight += weight;
        return;
      }
      flush();
      runKey = key;
      runWeight = weight;
    };
    // The first pixel already opened the run, and the last has its own weight, so only the whole
    // pixels between are taken here.
    for (std::int64_t c = reach.First + 1; c < reach.Last; ++c) take(keys[c], 1);
    if (reach.Last > reach.First) take(keys[reach.Last], reach.LastWeight);
    flush();
  }
}

namespace {

// The dark pixels from column `first` to `last` of a row of bits.
__attribute__((target_clones("popcnt", "default"))) std::int64_t DarkPixels(const std::uint8_t* bits,
                                                                           std::int64_t first, std::int64_t last) {
  std::int64_t count = 0;
  // Single bits up to a byte boundary, column 0 being the top bit of byte 0. Columns 3 to 80 go as
  // 5 bits, one 64-bit word, one byte and 1 bit. An empty range gives 0.
  for (; first <= last && (first & 7); ++first) count += bits[first >> 3] >> (7 - (first & 7)) & 1;
  for (; first + 64 <= last + 1; first += 64) {
    std::uint64_t word;
    // Copied because the address need not be aligned for a word; byte order does not change the
    // number of set bits.
    std::memcpy(&word, bits + (first >> 3), 8);
    count += std::popcount(word);
  }
  for (; first + 8 <= last + 1; first += 8) count += std::popcount(static_cast<unsigned>(bits[first >> 3]));
  for (; first <= last; ++first) count += bits[first >> 3] >> (7 - (first & 7)) & 1;
  return count;
}

}  // namespace

void TDotClassAreas::AddDarkBits(const std::uint8_t* bits) {
  const std::int64_t row = row_++;
  if (row >= height_) return;
  auto dark = [bits](std::int64_t c) { return bits[c >> 3] >> (7 - (c & 7)) & 1; };
  // Two keys only: the pixels are counted with the processor's population
  // count, a dot column at a time, not a pixel at a time.
  const std::int64_t darkPixels = DarkPixels(bits, 0, width_ - 1);
  keyPixels_[kDarkKey] += static_cast<std::uint64_t>(darkPixels);
  keyPixels_[kLightKey] += static_cast<std::uint64_t>(width_ - darkPixels);
  if (row == 0 || row == height_ - 1) {
    borderPixels_[kDarkKey] += static_cast<std::uint64_t>(darkPixels);
    borderPixels_[kLightKey] += static_cast<std::uint64_t>(width_ - darkPixels);
  } else {
    ++borderPixels_[dark(0) ? kDarkKey : kLightKey];
    if (width_ > 1) ++borderPixels_[dark(width_ - 1) ? kDarkKey : kLightKey];
  }
  const std::size_t at = static_cast<std::size_t>(row);
  const Share* down = down_.Shares.data() + down_.First[at];
  const int downCount = down_.First[at + 1] - down_.First[at];
  for (int x = 0; x < columns_; ++x) {
    const Reach& reach = reaches_[x];
    if (reach.First > reach.Last) continue;
    double darkArea = dark(reach.First) * reach.FirstWeight;
    if (reach.Last > reach.First) {
      darkArea += dark(reach.Last) * reach.LastWeight;
      // With just two pixels in the reach this range is empty and adds nothing.
      darkArea += static_cast<double>(DarkPixels(bits, reach.First + 1, reach.Last - 1));
    }
    // What is not dark is light, so the light pixels need no count of their own.
    const double lightArea = reach.Total - darkArea;
    for (int i = 0; i < downCount; ++i) {
      const std::size_t dot = static_cast<std::size_t>(down[i].Dot) * columns_ + x;
      // A zero area is not added, as it would still occupy a slot.
      if (darkArea > 0) Add(dot, kDarkKey, darkArea * down[i].Weight);
      if (lightArea > 0) Add(dot, kLightKey, lightArea * down[i].Weight);
    }
  }
}

TClassMatrix TDotClassAreas::Classify(const TColourClasses& classes) const {
  TClassMatrix matrix;
  for (auto& row : matrix) row.fill(kNoClass);
  for (int y = 0; y < rows_ && y < kMatrixRows; ++y)
    for (int x = 0; x < columns_ && x < kMatrixCols; ++x) {
      const std::size_t dot = static_cast<std::size_t>(y) * columns_ + x;
      std::array<double, kMaxColourClasses> area{};
      // Keys of one class are summed before comparing: two keys of area 2 in one class beat a
      // single key of area 3 in another.
      for (int i = 0; i < used_[dot]; ++i) area[classes.ClassOfKey[keys_[dot * kSlots + i]]] += areas_[dot * kSlots + i];
      int best = -1;
      for (std::size_t c = 0; c < classes.Classes.size(); ++c)
        if (area[c] > 0 && (best < 0 || area[c] > area[best])) best = static_cast<int>(c);
      if (best >= 0) matrix[y][x] = static_cast<std::uint8_t>(best);
    }
  return matrix;
}
