// Tesseract's language data for the text of a picture: chosen with
// --text-language, else the user's language, else English.
#pragma once

#include <string>
#include <string_view>
#include <vector>

constexpr char kDefaultTextLanguage[] = "eng";

// The name of Tesseract's data for a language code of two letters ("de"
// gives "deu", "zh" "chi_sim"); empty for a language it has no data for.
std::string TesseractLanguageOf(std::string_view language);

// Whether a value of --text-language names data as Tesseract does: names
// of letters, digits and "_", several joined by "+". Anything else (a path,
// a dot) is refused: the names become file names in Tesseract's folder.
bool ValidTextLanguage(std::string_view value);

// The data to try in turn: the chosen one alone; without a choice, the
// user's language (a two-letter code, possibly empty) and then English.
std::vector<std::string> TextLanguagesToTry(std::string_view chosen, std::string_view userLanguage);
