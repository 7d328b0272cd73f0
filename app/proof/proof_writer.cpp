#include "app/proof/proof_writer.h"

#include <cairo-pdf.h>
#include <cairo-svg.h>
#include <cairo.h>
#include <algorithm>
#include <cmath>
#include <vector>
#include <zlib.h>

namespace {

constexpr double kMillimetresPerInch = 25.4;
constexpr double kPointsPerInch = 72;
// A dot is a closed path of a single point stroked with round caps, which
// PDF, SVG and cairo all draw as a filled circle of the line's width: two
// numbers per dot in the file instead of an arc's twenty-six, which makes the
// file a sixth of the size and keeps a sheet full of dots quick to write.
// Strokes of a few dozen dots each keep the drawing library's bounding work
// for each stroke small.
constexpr int kDotsPerStroke = 64;
constexpr double kFrameGrey = 0.6;
constexpr double kFramePixels = 2;

cairo_status_t WriteToStream(void* closure, const unsigned char* data, unsigned int length) {
  auto* out = static_cast<TFileStream*>(closure);
  out->Write(data, length);
  return out->Status == stOk ? CAIRO_STATUS_SUCCESS : CAIRO_STATUS_WRITE_ERROR;
}

// cairo writes no resolution into a PNG; a viewer or printer then guesses
// one. This puts a pHYs chunk after the header chunk, which must come first.
class TPngWithResolution {
 public:
  explicit TPngWithResolution(TFileStream& out) : out_(out) {}
  static cairo_status_t Write(void* closure, const unsigned char* data, unsigned int length) {
    auto* self = static_cast<TPngWithResolution*>(closure);
    if (!self->done_) {
      const auto take = static_cast<unsigned int>(
          std::min<std::size_t>(length, kSignatureAndHeader - self->head_.size()));
      self->head_.insert(self->head_.end(), data, data + take);
      data += take;
      length -= take;
      if (self->head_.size() < kSignatureAndHeader) return CAIRO_STATUS_SUCCESS;
      self->AppendResolution();
      self->done_ = true;
      if (WriteToStream(&self->out_, self->head_.data(), static_cast<unsigned int>(self->head_.size())) !=
          CAIRO_STATUS_SUCCESS) {
        return CAIRO_STATUS_WRITE_ERROR;
      }
    }
    return WriteToStream(&self->out_, data, length);
  }

 private:
  // The 8-byte signature and IHDR: length, type, 13 bytes of data, CRC.
  static constexpr std::size_t kSignatureAndHeader = 8 + 4 + 4 + 13 + 4;

  void AppendResolution() {
    const std::uint32_t perMetre = static_cast<std::uint32_t>(std::lround(kPngDotsPerInch / 0.0254));
    std::uint8_t chunk[4 + 4 + 9 + 4] = {0, 0, 0, 9, 'p', 'H', 'Y', 's'};
    for (int axis = 0; axis < 2; ++axis) {
      for (int k = 0; k < 4; ++k) chunk[8 + axis * 4 + k] = static_cast<std::uint8_t>(perMetre >> (24 - 8 * k));
    }
    chunk[16] = 1;  // the unit is the metre
    const auto crc = static_cast<std::uint32_t>(crc32(0, chunk + 4, 4 + 9));
    for (int k = 0; k < 4; ++k) chunk[17 + k] = static_cast<std::uint8_t>(crc >> (24 - 8 * k));
    head_.insert(head_.end(), std::begin(chunk), std::end(chunk));
  }

  TFileStream& out_;
  std::vector<std::uint8_t> head_;
  bool done_ = false;
};

// Draws on cr, whose user unit is the millimetre, in the source set.
void DrawDots(cairo_t* cr, const TPageLayout& layout, const TDotMatrix& matrix) {
  cairo_set_line_width(cr, layout.Dot);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  int pending = 0;
  for (int y = 0; y < layout.Rows; ++y) {
    for (int x = 0; x < layout.Columns; ++x) {
      if (!(matrix[y][x] & 1)) continue;
      cairo_move_to(cr, layout.CentreX(x), layout.CentreY(y));
      cairo_close_path(cr);
      if (++pending == kDotsPerStroke) {
        cairo_stroke(cr);
        pending = 0;
      }
    }
  }
  if (pending) cairo_stroke(cr);
}

// The frame lies just outside the dot area, where no dot reaches (a dot is
// no wider than the dot distance), on whole pixels so that it stays sharp.
void DrawFrame(cairo_t* cr, const TPageLayout& layout, double pixelsPerMillimetre) {
  const double left = std::floor(layout.AreaLeft() * pixelsPerMillimetre) - kFramePixels;
  const double top = std::floor(layout.AreaTop() * pixelsPerMillimetre) - kFramePixels;
  const double right = std::ceil((layout.AreaLeft() + layout.AreaWidth()) * pixelsPerMillimetre) + kFramePixels;
  const double bottom = std::ceil((layout.AreaTop() + layout.AreaHeight()) * pixelsPerMillimetre) + kFramePixels;
  cairo_save(cr);
  cairo_identity_matrix(cr);
  cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
  cairo_rectangle(cr, left, top, right - left, bottom - top);
  cairo_rectangle(cr, left + kFramePixels, top + kFramePixels, right - left - 2 * kFramePixels,
                  bottom - top - 2 * kFramePixels);
  cairo_fill(cr);
  cairo_restore(cr);
}

bool Finish(cairo_t* cr, cairo_surface_t* surface) {
  bool ok = cairo_status(cr) == CAIRO_STATUS_SUCCESS;
  cairo_destroy(cr);
  cairo_surface_finish(surface);
  ok = ok && cairo_surface_status(surface) == CAIRO_STATUS_SUCCESS;
  cairo_surface_destroy(surface);
  return ok;
}

bool WriteVector(TProofKind kind, const TPageLayout& layout, const TDotMatrix& matrix, const std::string& title,
                 TFileStream& out) {
  const double scale = kPointsPerInch / kMillimetresPerInch;
  const double width = layout.Sheet.Width * scale, height = layout.Sheet.Height * scale;
  cairo_surface_t* surface = nullptr;
  if (kind == TProofKind::Pdf) {
    surface = cairo_pdf_surface_create_for_stream(WriteToStream, &out, width, height);
    cairo_pdf_surface_set_metadata(surface, CAIRO_PDF_METADATA_TITLE, title.c_str());
    cairo_pdf_surface_set_metadata(surface, CAIRO_PDF_METADATA_CREATOR, "dudivizi-proof");
  } else {
    surface = cairo_svg_surface_create_for_stream(WriteToStream, &out, width, height);
  }
  cairo_t* cr = cairo_create(surface);
  cairo_scale(cr, scale, scale);
  cairo_set_source_rgb(cr, 0, 0, 0);
  DrawDots(cr, layout, matrix);
  cairo_show_page(cr);
  return Finish(cr, surface);
}

// The picture is grey: cairo writes an 8-bit alpha surface as a grey PNG, a
// third of the bytes of a colour one, so white paper is opaque and ink is
// where the alpha is taken away.
bool WritePng(const TPageLayout& layout, const TDotMatrix& matrix, TFileStream& out) {
  const double scale = kPngDotsPerInch / kMillimetresPerInch;
  const int width = static_cast<int>(std::lround(layout.Sheet.Width * scale));
  const int height = static_cast<int>(std::lround(layout.Sheet.Height * scale));
  cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_A8, width, height);
  cairo_t* cr = cairo_create(surface);
  cairo_paint(cr);
  cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
  cairo_scale(cr, scale, scale);
  cairo_set_source_rgba(cr, 0, 0, 0, kFrameGrey);
  DrawFrame(cr, layout, scale);
  cairo_set_source_rgba(cr, 0, 0, 0, 0);
  DrawDots(cr, layout, matrix);
  bool ok = cairo_status(cr) == CAIRO_STATUS_SUCCESS;
  cairo_surface_flush(surface);
  TPngWithResolution png(out);
  ok = ok && cairo_surface_write_to_png_stream(surface, TPngWithResolution::Write, &png) == CAIRO_STATUS_SUCCESS;
  return Finish(cr, surface) && ok;
}

}  // namespace

bool WriteProof(TProofKind kind, const TPageLayout& layout, const TDotMatrix& matrix, const std::string& title,
                TFileStream& out) {
  const bool ok = kind == TProofKind::Png ? WritePng(layout, matrix, out) : WriteVector(kind, layout, matrix, title, out);
  return ok && out.Status == stOk;
}
