// The readers of each format, opened by OpenPicture (image/picture.h).
#pragma once

#include <cstdint>
#include <string>

#include "image/picture.h"
#include "image/picture_limits.h"

TOpenedPicture OpenPcx(TFileStream& in, const TPictureOpening& opening);
TOpenedPicture OpenBmp(TFileStream& in, const TPictureOpening& opening);
TOpenedPicture OpenLibraryPicture(const TPictureOpening& opening);

// A failure: the text before the code's own message (often none) and the
// reason the line on standard error gives about the picture.
inline TOpenedPicture Refused(int code, std::string text, std::string reason) {
  return {nullptr, {code, std::move(text), {}, std::move(reason)}};
}

// The reason of a header refused: a file that ends before its header is
// read as zeros from there on, and is refused for that.
inline std::string HeaderReason(bool headerCut, std::string reason) {
  return headerCut ? "it ends before its header does" : reason;
}
// The reasons of the old formats' size limits.
inline std::string TooManyPixels(std::int64_t width, std::int64_t height) {
  return std::to_string(width) + " x " + std::to_string(height) + " pixels; at most " +
         std::to_string(kMaxPictureSide) + " a side are read";
}
inline std::string TooLongLines(std::int64_t lineBytes) {
  return "scan lines of " + std::to_string(lineBytes) + " bytes; at most " + std::to_string(kLineBufferBytes) +
         " are read";
}
