// The program's words for its failures: the fixed texts of the error codes
// -6 to 10, the opening of an error on the screen, and the texts that name
// the file a failure is about. The converter and the proof tool both end in
// these words; the header stands alone, so that the proof tool needs nothing
// else of the application.
#pragma once

#include <string>
#include <string_view>

namespace error_texts {

// Indexed by code + 6. The first six are the file stream's status values;
// 10 (a damaged picture, a wrong option), 11 (a valid picture of a kind the
// readers leave alone) and 12 (a page the picture does not have) carry their
// whole text with them.
inline constexpr std::string_view kByCode[19] = {
    "Put of unregistered object type",
    "Get of unregistered object type",
    "Cannot expand stream",
    "Read beyond end of stream",
    "Cannot initialize stream",
    "Access error",
    "Unknown",
    "USAGE: dudivizi [<input filename>] [<output filename>] [-switches]",
    "Input or output filename required",
    "Sorry, I need output filename?",
    "This is not a valid PCX or BMP image file",
    "Not enough memory",
    "Image is too big",
    "Output image dimentions out of range",
    "Can not initiate Graphics",
    "",
    "",
    "",
    "",
};

}  // namespace error_texts

inline std::string_view ErrorMessage(int code) {
  if (code < -6 || code > 12) return error_texts::kByCode[6];
  return error_texts::kByCode[code + 6];
}

// What an error message on the screen begins with.
inline constexpr std::string_view kErrorOpening = "Error!\r\r\n   ";
// The same where it may be written to a file or a pipe: there the lines end
// in "\n" alone.
inline constexpr std::string_view ErrorOpening(bool onTerminal) {
  return onTerminal ? kErrorOpening : std::string_view("Error!\n   ");
}

// The words before the stream's message when a file could not be read or
// written.
inline std::string InputFileError(const std::string& name) { return "Input file \"" + name + "\" error. "; }
inline std::string OutputFileError(const std::string& name) { return "Output file \"" + name + "\" error. "; }
