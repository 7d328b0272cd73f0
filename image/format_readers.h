// The readers of each format, opened by OpenPicture (image/picture.h).
#pragma once

#include "image/picture.h"

TOpenedPicture OpenPcx(TFileStream& in, const TPictureOpening& opening);
TOpenedPicture OpenBmp(TFileStream& in, const TPictureOpening& opening);
TOpenedPicture OpenLibraryPicture(const TPictureOpening& opening);

// A failure with the code's own message only.
inline TOpenedPicture Refused(int code, std::string text = {}) { return {nullptr, {code, std::move(text), {}, {}}}; }
