#include "image/colour_classes.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>

namespace {

// Colours closer than this are one class: about five times the smallest
// difference the eye sees, more than the noise of a JPEG's flat areas,
// less than between the colours a diagram tells its parts apart by.
constexpr double kSameColour = 12;
// A class of fewer pixels than this share is noise, or the blend along the
// edges of others; a class that is no dot's majority is dropped later
// (KeepClasses), whatever its share.
constexpr double kSmallestShare = 0.001;
constexpr int kMostRounds = 100;

double Linear(std::uint8_t v) {
  const double c = v / 255.0;
  return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

double LabCurve(double t) {
  constexpr double kEdge = 216.0 / 24389.0;
  return t > kEdge ? std::cbrt(t) : (24389.0 / 27.0 * t + 16) / 116;
}

struct Centre {
  TLab Lab;
  double Weight = 0;
};

struct Bin {
  std::uint16_t Key;
  std::uint64_t Pixels;
  TLab Lab;
};

int Nearest(const std::vector<Centre>& centres, const TLab& lab) {
  int best = 0;
  double bestDistance = std::numeric_limits<double>::infinity();
  for (std::size_t i = 0; i < centres.size(); ++i) {
    const double d = LabDistance(centres[i].Lab, lab);
    if (d < bestDistance) {
      bestDistance = d;
      best = static_cast<int>(i);
    }
  }
  return best;
}

// One round of k-means: every bin to its nearest centre, every centre to
// the weighted mean of its bins; a centre left without bins goes. True when
// no bin changed its centre.
bool Round(const std::vector<Bin>& bins, std::vector<Centre>& centres, std::vector<int>& owner) {
  bool stable = true;
  std::vector<Centre> sums(centres.size());
  for (std::size_t i = 0; i < bins.size(); ++i) {
    const int nearest = Nearest(centres, bins[i].Lab);
    if (nearest != owner[i]) stable = false;
    owner[i] = nearest;
    Centre& s = sums[nearest];
    const double w = static_cast<double>(bins[i].Pixels);
    s.Lab.L += bins[i].Lab.L * w;
    s.Lab.A += bins[i].Lab.A * w;
    s.Lab.B += bins[i].Lab.B * w;
    s.Weight += w;
  }
  std::vector<Centre> next;
  for (const Centre& s : sums)
    if (s.Weight > 0) next.push_back({{s.Lab.L / s.Weight, s.Lab.A / s.Weight, s.Lab.B / s.Weight}, s.Weight});
  if (next.size() != centres.size()) stable = false;
  centres = std::move(next);
  return stable;
}

void Settle(const std::vector<Bin>& bins, std::vector<Centre>& centres, std::vector<int>& owner) {
  for (int round = 0; round < kMostRounds && !Round(bins, centres, owner); ++round) {
  }
}

// The first centres: the most common bin, then each time the bin whose
// pixels times its squared distance to the nearest centre is largest.
std::vector<Centre> FirstCentres(const std::vector<Bin>& bins, int count) {
  std::vector<Centre> centres;
  std::vector<double> nearest(bins.size(), std::numeric_limits<double>::infinity());
  std::size_t pick = 0;
  for (std::size_t i = 1; i < bins.size(); ++i)
    if (bins[i].Pixels > bins[pick].Pixels) pick = i;
  while (static_cast<int>(centres.size()) < count) {
    centres.push_back({bins[pick].Lab, 0});
    double best = 0;
    for (std::size_t i = 0; i < bins.size(); ++i) {
      const double d = LabDistance(bins[i].Lab, bins[pick].Lab);
      nearest[i] = std::min(nearest[i], d * d);
    }
    std::size_t next = bins.size();
    for (std::size_t i = 0; i < bins.size(); ++i) {
      const double score = nearest[i] * static_cast<double>(bins[i].Pixels);
      if (score > best) {
        best = score;
        next = i;
      }
    }
    if (next == bins.size()) break;  // every bin is a centre already
    pick = next;
  }
  return centres;
}

// Merges the closest two centres while they are the same colour to the eye.
bool MergeClosest(std::vector<Centre>& centres) {
  double best = kSameColour;
  std::size_t p = 0, q = 0;
  for (std::size_t i = 0; i < centres.size(); ++i)
    for (std::size_t j = i + 1; j < centres.size(); ++j) {
      const double d = LabDistance(centres[i].Lab, centres[j].Lab);
      if (d < best) {
        best = d;
        p = i;
        q = j;
      }
    }
  if (p == q) return false;
  const double w = centres[p].Weight + centres[q].Weight;
  auto mix = [&](double a, double b) { return (a * centres[p].Weight + b * centres[q].Weight) / w; };
  centres[p] = {{mix(centres[p].Lab.L, centres[q].Lab.L), mix(centres[p].Lab.A, centres[q].Lab.A),
                 mix(centres[p].Lab.B, centres[q].Lab.B)},
                w};
  centres.erase(centres.begin() + static_cast<std::ptrdiff_t>(q));
  return true;
}

// Drops the smallest centre when it holds too few pixels to be a region.
bool DropSmallest(std::vector<Centre>& centres, double pixels) {
  if (centres.size() <= 1) return false;
  std::size_t smallest = 0;
  for (std::size_t i = 1; i < centres.size(); ++i)
    if (centres[i].Weight < centres[smallest].Weight) smallest = i;
  if (centres[smallest].Weight >= kSmallestShare * pixels) return false;
  centres.erase(centres.begin() + static_cast<std::ptrdiff_t>(smallest));
  return true;
}

}  // namespace

TRgbColour KeyColour(std::uint16_t key) {
  auto eight = [](unsigned v) { return static_cast<std::uint8_t>((v * 255 + 15) / 31); };
  return {eight(key >> 10 & 31), eight(key >> 5 & 31), eight(key & 31)};
}

TLab LabOf(TRgbColour colour) {
  const double r = Linear(colour.Red), g = Linear(colour.Green), b = Linear(colour.Blue);
  // sRGB to XYZ, each divided by the white point's.
  const double x = (0.4124564 * r + 0.3575761 * g + 0.1804375 * b) / 0.95047;
  const double y = 0.2126729 * r + 0.7151522 * g + 0.0721750 * b;
  const double z = (0.0193339 * r + 0.1191920 * g + 0.9503041 * b) / 1.08883;
  const double fx = LabCurve(x), fy = LabCurve(y), fz = LabCurve(z);
  return {116 * fy - 16, 500 * (fx - fy), 200 * (fy - fz)};
}

double LabDistance(const TLab& p, const TLab& q) {
  const double dl = p.L - q.L, da = p.A - q.A, db = p.B - q.B;
  return std::sqrt(dl * dl + da * da + db * db);
}

std::uint64_t TColourClasses::Pixels() const {
  std::uint64_t total = 0;
  for (const auto& c : Classes) total += c.Pixels;
  return total;
}

TColourClasses LightnessClasses(const std::vector<std::uint64_t>& keyPixels) {
  TColourClasses classes;
  const TRgbColour black{0, 0, 0}, white{255, 255, 255};
  classes.Classes = {{black, LabOf(black), keyPixels[kDarkKey], true}, {white, LabOf(white), keyPixels[kLightKey], true}};
  classes.ClassOfKey = {0, 1};
  return classes;
}

TColourClasses QuantiseColours(const std::vector<std::uint64_t>& keyPixels, int maxClasses) {
  std::vector<Bin> bins;
  double pixels = 0;
  for (int key = 0; key < kColourKeys; ++key)
    if (keyPixels[key] != 0) {
      bins.push_back({static_cast<std::uint16_t>(key), keyPixels[key], LabOf(KeyColour(static_cast<std::uint16_t>(key)))});
      pixels += static_cast<double>(keyPixels[key]);
    }
  if (bins.empty()) bins.push_back({kColourKeys - 1, 0, LabOf(KeyColour(kColourKeys - 1))});

  std::vector<Centre> centres = FirstCentres(bins, std::clamp(maxClasses, kMinColourClasses, kMaxColourClasses));
  std::vector<int> owner(bins.size(), -1);
  Settle(bins, centres, owner);
  while (MergeClosest(centres)) Settle(bins, centres, owner);
  while (DropSmallest(centres, pixels)) Settle(bins, centres, owner);
  if (centres.empty()) centres.push_back({bins[0].Lab, 0});
  std::sort(centres.begin(), centres.end(), [](const Centre& p, const Centre& q) {
    if (p.Lab.L != q.Lab.L) return p.Lab.L < q.Lab.L;
    if (p.Lab.A != q.Lab.A) return p.Lab.A < q.Lab.A;
    return p.Lab.B < q.Lab.B;
  });

  // Every key to its nearest class, those of no pixel too; each class's
  // pixels and mean colour from its keys.
  TColourClasses classes;
  classes.ClassOfKey.resize(kColourKeys);
  std::vector<std::array<double, 3>> sums(centres.size());
  classes.Classes.resize(centres.size());
  for (int key = 0; key < kColourKeys; ++key) {
    const TRgbColour colour = KeyColour(static_cast<std::uint16_t>(key));
    const int c = Nearest(centres, LabOf(colour));
    classes.ClassOfKey[key] = static_cast<std::uint8_t>(c);
    const std::uint64_t n = keyPixels[key];
    if (n == 0) continue;
    classes.Classes[c].Pixels += n;
    sums[c][0] += static_cast<double>(n) * colour.Red;
    sums[c][1] += static_cast<double>(n) * colour.Green;
    sums[c][2] += static_cast<double>(n) * colour.Blue;
  }
  for (std::size_t c = 0; c < centres.size(); ++c) {
    TColourClass& k = classes.Classes[c];
    const double n = static_cast<double>(k.Pixels);
    auto mean = [n](double sum) { return static_cast<std::uint8_t>(std::lround(sum / n)); };
    k.Colour = n > 0 ? TRgbColour{mean(sums[c][0]), mean(sums[c][1]), mean(sums[c][2])} : TRgbColour{255, 255, 255};
    k.Lab = centres[c].Lab;
  }
  return classes;
}

TColourClasses KeepClasses(const TColourClasses& classes, const std::vector<bool>& keep,
                           const std::vector<std::uint64_t>& keyPixels) {
  TColourClasses kept;
  std::vector<int> index(classes.Classes.size(), -1);
  for (std::size_t c = 0; c < classes.Classes.size(); ++c)
    if (keep[c]) {
      index[c] = static_cast<int>(kept.Classes.size());
      kept.Classes.push_back(classes.Classes[c]);
      kept.Classes.back().Pixels = 0;
    }
  if (kept.Classes.empty()) return classes;
  // A dropped class's keys go to the kept class nearest to it.
  for (std::size_t c = 0; c < classes.Classes.size(); ++c) {
    if (index[c] >= 0) continue;
    double best = std::numeric_limits<double>::infinity();
    for (std::size_t k = 0; k < classes.Classes.size(); ++k) {
      const double d = LabDistance(classes.Classes[c].Lab, classes.Classes[k].Lab);
      if (index[k] >= 0 && d < best) {
        best = d;
        index[c] = index[k];
      }
    }
  }
  kept.ClassOfKey.resize(classes.ClassOfKey.size());
  for (std::size_t key = 0; key < classes.ClassOfKey.size(); ++key) {
    const int c = index[classes.ClassOfKey[key]];
    kept.ClassOfKey[key] = static_cast<std::uint8_t>(c);
    kept.Classes[c].Pixels += keyPixels[key];
  }
  return kept;
}

std::string HexOf(TRgbColour colour) {
  char text[8];
  std::snprintf(text, sizeof text, "#%02X%02X%02X", colour.Red, colour.Green, colour.Blue);
  return text;
}
