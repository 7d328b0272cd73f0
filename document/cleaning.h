// Cleaning a converted graphic of what fingers take for noise: specks of a
// few raised dots, and pinholes in raised areas.
#pragma once

#include "document/dot_matrix.h"

// On the paper's width x height dots: raised groups (corners touching) of
// fewer than minDots dots are lowered, then lowered groups (sides touching)
// of fewer than minDots dots that do not reach the paper's edge are raised.
// Specks go first so that a speck inside a small hole does not keep it
// open. minDots of 1 or less changes nothing.
void CleanMatrix(TDotMatrix& matrix, int width, int height, int minDots);
