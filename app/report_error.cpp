#include <cstdlib>

#include "app/app.h"
#include "app/error_messages.h"
#include "platform/text_console.h"

namespace {

// Indexed by code + 6. The first six are the file stream's status values.
constexpr std::string_view kErrorMessages[17] = {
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
};

}  // namespace

std::string_view ErrorMessage(int code) {
  if (code < -6 || code > 10) return kErrorMessages[6];
  return kErrorMessages[code + 6];
}

void TGraphicApp::ReportError(int code, const std::string& extra) {
  ReportMessage(std::abs(code), extra + std::string(ErrorMessage(code)));
}

void TGraphicApp::ReportMessage(int exitCode, const std::string& text) {
  // A copy: the text may be one of the fields that Done clears.
  const std::string message = text;
  Done();
  if (Con) {
    Con->Write("Error!\r\r\n   ");
    Con->Write(message);
    Con->WriteLine();
  }
  throw ProgramEnd{exitCode};
}
