// SVG (librsvg) and the first page of a PDF (poppler), rendered with cairo
// at a size that gives at least 8 x 8 pixels a dot of the paper, keeping the
// page's aspect, then judged into a one-bit copy. An SVG is drawn on a
// transparent canvas, as it is meant to be shown on any ground (its pixels
// judged by colour and opacity, as a PNG's are); a PDF's page is paper, so
// white.
#include <cairo.h>
#include <librsvg/rsvg.h>
#include <poppler.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "image/picture_format.h"
#include "image/picture_limits.h"
#include "image/pictures/reader_support.h"

namespace pictures {
namespace {

constexpr double kPixelsPerDot = 8;

class VectorPage : public TWholeReader {
 public:
  explicit VectorPage(const TPictureRequest& request) : TWholeReader(request) {
    request.Format == fmtSvg ? RenderSvg() : RenderPdf();
  }

 private:
  // The rendering's size for a page of w x h (any unit): the smallest whose
  // fitting to the paper gives at least 8 pixels a dot.
  bool Size(double w, double h) {
    if (!(w > 0) || !(h > 0) || !std::isfinite(w) || !std::isfinite(h)) return Fail("its page has no size");
    const double paperWidth = std::max(request_.PaperWidth, 1), paperHeight = std::max(request_.PaperHeight, 1);
    const double perUnit = kPixelsPerDot / std::max(w / paperWidth, h / paperHeight);
    width_ = std::clamp<std::int64_t>(static_cast<std::int64_t>(std::ceil(w * perUnit)), 1, kMaxPictureSide);
    height_ = std::clamp<std::int64_t>(static_cast<std::int64_t>(std::ceil(h * perUnit)), 1, kMaxPictureSide);
    const std::uint64_t need = static_cast<std::uint64_t>(width_) * static_cast<std::uint64_t>(height_) * 4 +
                               BitPictureBytes(width_, height_);
    if (need > kPictureMemoryLimit) {
      failure_ = TooBig(request_.Path, need);
      return false;
    }
    return true;
  }

  // A surface of the rendering's size, transparent or white, its context
  // set up for a page of w x h.
  cairo_t* Canvas(cairo_surface_t*& surface, bool white) {
    surface = cairo_image_surface_create(white ? CAIRO_FORMAT_RGB24 : CAIRO_FORMAT_ARGB32, static_cast<int>(width_),
                                         static_cast<int>(height_));
    cairo_t* cr = cairo_create(surface);
    if (white) {
      cairo_set_source_rgb(cr, 1, 1, 1);
      cairo_paint(cr);
    }
    return cr;
  }

  // The pixels as red, green, blue and alpha samples, the colours no longer
  // multiplied by their alpha (rounded as cairo's own PNG writer rounds).
  void JudgeSurface(cairo_surface_t* surface) {
    cairo_surface_flush(surface);
    const std::uint8_t* data = cairo_image_surface_get_data(surface);
    const int stride = cairo_image_surface_get_stride(surface);
    const bool alpha = cairo_image_surface_get_format(surface) == CAIRO_FORMAT_ARGB32;
    whole_.Resize(width_, height_);
    std::vector<std::uint8_t> samples(static_cast<std::size_t>(width_) * 4);
    for (std::int64_t y = 0; y < height_; ++y) {
      const auto* p = reinterpret_cast<const std::uint32_t*>(data + y * stride);
      std::uint8_t* s = samples.data();
      for (std::int64_t x = 0; x < width_; ++x, s += 4) {
        const unsigned a = alpha ? p[x] >> 24 : 255;
        for (int c = 0; c < 3; ++c) {
          const unsigned v = p[x] >> (16 - 8 * c) & 0xFF;
          s[c] = static_cast<std::uint8_t>(a == 0 ? 0 : a == 255 ? v : (v * 255 + a / 2) / a);
        }
        s[3] = static_cast<std::uint8_t>(a);
      }
      Judge(samples.data(), 4, width_, whole_.Row(y));
    }
  }

  bool GFail(GError* error, const char* fallback) {
    const std::string text = error && error->message ? error->message : fallback;
    if (error) g_error_free(error);
    return Fail(text);
  }

  bool RenderSvg() {
    GError* error = nullptr;
    RsvgHandle* handle = rsvg_handle_new_from_file(request_.File.c_str(), &error);
    if (!handle) return GFail(error, "it cannot be read");
    double w = 0, h = 0;
    // A document without width, height or viewBox: its page is the
    // drawing's extent (the whole document's ink), as rsvg-convert draws it.
    bool extent = false;
    RsvgRectangle ink{}, logical{};
    if (!rsvg_handle_get_intrinsic_size_in_pixels(handle, &w, &h)) {
      gboolean hasViewBox = FALSE;
      RsvgRectangle viewBox{};
      rsvg_handle_get_intrinsic_dimensions(handle, nullptr, nullptr, nullptr, nullptr, &hasViewBox, &viewBox);
      w = hasViewBox ? viewBox.width : 0;
      h = hasViewBox ? viewBox.height : 0;
      if (!hasViewBox && rsvg_handle_get_geometry_for_element(handle, nullptr, &ink, &logical, nullptr))
        extent = true, w = ink.width, h = ink.height;
    }
    bool ok = Size(w, h);
    if (ok) {
      cairo_surface_t* surface = nullptr;
      cairo_t* cr = Canvas(surface, false);
      // The page stretched over the whole rendering, as a PDF's is: the
      // rounding up of its sides moves no line by a part of a pixel.
      cairo_scale(cr, static_cast<double>(width_) / w, static_cast<double>(height_) / h);
      const RsvgRectangle viewport{0, 0, w, h};
      ok = (extent ? rsvg_handle_render_element(handle, cr, nullptr, &viewport, &error)
                   : rsvg_handle_render_document(handle, cr, &viewport, &error))
               ? true
               : GFail(error, "it cannot be drawn");
      cairo_destroy(cr);
      if (ok) JudgeSurface(surface);
      cairo_surface_destroy(surface);
    }
    g_object_unref(handle);
    return ok;
  }

  bool RenderPdf() {
    GError* error = nullptr;
    gchar* uri = g_filename_to_uri(AbsolutePath().c_str(), nullptr, &error);
    if (!uri) return GFail(error, "its name cannot be used");
    PopplerDocument* document = poppler_document_new_from_file(uri, nullptr, &error);
    g_free(uri);
    if (!document) return GFail(error, "it cannot be read");
    const int pages = poppler_document_get_n_pages(document);
    NoteFirstPage(request_, pages);
    if (pages > 0 && PageIndex(request_) >= pages) {
      failure_ = PastTheEnd(request_.Path, request_.Page, pages);
      g_object_unref(document);
      return false;
    }
    PopplerPage* page = pages > 0 ? poppler_document_get_page(document, PageIndex(request_)) : nullptr;
    bool ok = page != nullptr || Fail("it has no page");
    double w = 0, h = 0;
    if (ok) poppler_page_get_size(page, &w, &h);
    ok = ok && Size(w, h);
    if (ok) {
      cairo_surface_t* surface = nullptr;
      cairo_t* cr = Canvas(surface, true);
      cairo_scale(cr, static_cast<double>(width_) / w, static_cast<double>(height_) / h);
      poppler_page_render(page, cr);
      cairo_destroy(cr);
      JudgeSurface(surface);
      cairo_surface_destroy(surface);
    }
    if (page) g_object_unref(page);
    g_object_unref(document);
    return ok;
  }

  std::string AbsolutePath() const {
    if (!request_.File.empty() && request_.File[0] == '/') return request_.File;
    gchar* here = g_get_current_dir();
    std::string path = std::string(here) + "/" + request_.File;
    g_free(here);
    return path;
  }

};

}  // namespace

}  // namespace pictures

// The entry of the module of vector pages, apart from the raster one: its
// libraries (librsvg, poppler, cairo and theirs) take far longer to load.
extern "C" __attribute__((visibility("default"))) TPictureReader* DudiviziOpenPicture(const TPictureRequest& request,
                                                                                     TPictureFailure& failure) {
  if (!pictures::SignatureMatches(request, failure)) return nullptr;
  if (request.Format != fmtSvg && request.Format != fmtPdf) return pictures::NoReader(request, failure);
  return pictures::Opened(new pictures::VectorPage(request), failure);
}
