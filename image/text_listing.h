// What a run tells on standard output about the text of its picture.
#pragma once

#include <string>
#include <vector>

#include "image/text_dots.h"
#include "image/text_finder.h"
#include "image/text_labels.h"

// One line a word found: its text, its box in dots (columns and rows
// counted from 1 at the top left, as the editor's status panel counts
// them), its confidence, and what became of it: left in the drawing (its
// confidence too low, or no letter or digit in it), removed, its line's label's place, or its key number
// and the marker's place. labels: the plan for the taken lines, null when
// the words are only removed.
std::string TextListing(const std::vector<TTextLine>& found, int threshold, const TDotLayout& layout,
                        const TTextLabels* labels);
