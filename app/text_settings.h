// What the command line and the options form ask of the printed text in a
// picture (--text, --text-language, --text-confidence): left as it is,
// removed, or removed and put back as braille labels (app/text_steps.cpp).
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "image/text_labels.h"

enum class TTextMode : std::uint8_t { Keep, Remove, Braille };

struct TTextSettings {
  TTextMode Mode = TTextMode::Keep;
  // Tesseract's language data; empty: the user's language's, else eng.
  std::string Language;
  // Words with a confidence above this (0 to 100) count as text.
  int Confidence = kDefaultTextConfidence;
};

// "keep", "remove" or "braille"; nothing for any other word.
std::optional<TTextMode> ParseTextMode(std::string_view value);
// The word of a mode, as --text takes it.
std::string_view TextModeName(TTextMode mode);
