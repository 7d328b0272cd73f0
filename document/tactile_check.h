// The check of a graphic against the rules for tactile graphics: raised
// features at least 3.2 mm apart, no specks, at most five textures, and no
// more than 30 % of the paper raised (swell paper curls under larger dark
// areas).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "document/dot_matrix.h"

// Smallest group of raised dots that fingers take for a feature.
inline constexpr int kSmallestFeature = 3;
inline constexpr int kMostTextures = 5;
inline constexpr int kMostRaisedPercent = 30;

// Empty dots needed between two features for 3.2 mm at the paper's dot
// distance: with dots of about 1.5 mm, one empty dot leaves 3.5 mm at
// 2.5 mm, two leave 4.5 mm at 2.0 mm and 3.3 mm at 1.6 mm. A custom size
// does not say its distance: it gets the finer distances' two.
int EmptyDotsNeeded(std::uint8_t sizeIndex);

struct TCheckFinding {
  enum class Kind : std::uint8_t { TooClose, Speck, TooManyTextures, TooMuchRaised };
  Kind What;
  // The dot, counted from 1 as the editor's status panel shows it (0 for
  // the findings about the whole graphic).
  int Column = 0, Row = 0;
  int Count = 0;  // the speck's dots, the textures, the raised share in tenths of a percent
};

// The findings on the paper's width x height dots, places in reading order
// (top row first). Two features (raised groups, corners touching) are too
// close where dots of both lie within emptyDotsNeeded dots of each other
// across or down; each close pair of features is named once, at its first
// dot in reading order that is too close. textures: how many textures the
// graphic uses (0 when not known).
std::vector<TCheckFinding> CheckTactile(const TDotMatrix& matrix, int width, int height, int emptyDotsNeeded,
                                        int textures);

// The raised dots the findings are about, raised in a matrix of their own:
// every dot of a speck, and every dot of a feature that is too close to
// another one (both sides of the gap).
TDotMatrix CheckSpots(const TDotMatrix& matrix, int width, int height, int emptyDotsNeeded);

// One line of the report, without its line end.
std::string FindingText(const TCheckFinding& finding);
