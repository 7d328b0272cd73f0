// The entry of the module of raster pictures: the file's own signature must
// match the format its name gave, then the format's reader opens it.
#include "image/picture_format.h"
#include "image/pictures/reader_support.h"

extern "C" __attribute__((visibility("default"))) TPictureReader* DudiviziOpenPicture(const TPictureRequest& request,
                                                                                     TPictureFailure& failure) {
  if (!pictures::SignatureMatches(request, failure)) return nullptr;
  switch (request.Format) {
    case fmtPng: return pictures::OpenPng(request, failure);
    case fmtJpeg: return pictures::OpenJpeg(request, failure);
    case fmtGif: return pictures::OpenGif(request, failure);
    case fmtTiff: return pictures::OpenTiff(request, failure);
    case fmtWebp: return pictures::OpenWebp(request, failure);
    case fmtPnm: return pictures::OpenPnm(request, failure);
    default: return pictures::NoReader(request, failure);
  }
}
