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
// The reason a BMP is too big: a side beyond those that are reduced as they
// are read (a PCX's 16-bit coordinates give none).
inline std::string TooManyPixels(std::int64_t width, std::int64_t height) {
  return std::to_string(width) + " x " + std::to_string(height) + " pixels; at most " +
         std::to_string(kMaxReducedSide) + " a side are read";
}
// Code 10: the data of a picture that must hold every row ends after `held`
// of its `height` rows.
inline TPictureFailure EndsEarly(const std::string& path, std::int64_t held, std::int64_t height) {
  const std::string reason = "it ends after " + std::to_string(held) + " of its " + std::to_string(height) + " rows";
  return {10, "Picture file \"" + path + "\" is damaged: " + reason + ".", {}, reason};
}
