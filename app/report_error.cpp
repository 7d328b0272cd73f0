#include <cerrno>
#include <cstdlib>
#include <cstring>

#include "app/app.h"
#include "app/error_messages.h"
#include "platform/text_console.h"

TReason SystemReason(const std::string& name, int error) {
  // A failure the system gave no number for is still a failure of the device.
  return {name, std::strerror(error != 0 ? error : EIO)};
}

void TGraphicApp::WriteReason(const TReason& reason) {
  if (!Con) return;
  std::string line = "dudivizi: ";
  if (!reason.Name.empty()) line.append(reason.Name).append(": ");
  Con->Note(line.append(reason.Text));
}

namespace {

std::string WithoutTrailingBlanks(std::string text) {
  text.erase(text.find_last_not_of(' ') + 1);
  return text;
}

}  // namespace

void TGraphicApp::ReportError(int code, const std::string& extra) {
  // A picture the program cannot read is named: a script converting many
  // finds which one in its log.
  const bool aboutThePicture = (code == 4 || code == 6 || code >= 10) && InStream.IsOpen();
  ReportError(code, extra,
              {aboutThePicture ? InputName : std::string(), WithoutTrailingBlanks(extra + std::string(ErrorMessage(code)))});
}

void TGraphicApp::ReportError(int code, const std::string& extra, const TReason& reason) {
  ReportMessage(std::abs(code), extra + std::string(ErrorMessage(code)), reason);
}

void TGraphicApp::ReportMessage(int exitCode, const std::string& text) {
  ReportMessage(exitCode, text, {std::string(), WithoutTrailingBlanks(text)});
}

void TGraphicApp::ReportMessage(int exitCode, const std::string& text, const TReason& reason) {
  // Copies: the texts may be fields that Done clears.
  const std::string message = text;
  TReason why = reason;
  if (why.Name.empty() && AmongPictures) why.Name = InputName.empty() ? OutputName : InputName;
  Done();
  if (Con) {
    Con->Write(kErrorOpening);
    Con->Write(message);
    Con->WriteLine();
  }
  WriteReason(why);
  throw ProgramEnd{exitCode};
}
