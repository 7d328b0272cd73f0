// The floor of a picture's conversion: a bare decode of the file with the
// same library the program uses, row by row where the library allows it,
// to the same samples, and nothing else.
//   bare_decode FILE [W H]    W H: the rendering size of an SVG or PDF page
#include <algorithm>
#include <cstdio>

#include <cairo.h>
#include <jpeglib.h>
#include <librsvg/rsvg.h>
#include <png.h>
#include <poppler.h>
#include <tiffio.h>
#include <webp/decode.h>

#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {

// Adds up the first byte of each row; main prints the sum, as it does for the other decoders, and
// takes a negative result as failure.
long Png(const char* path) {
  std::FILE* f = std::fopen(path, "rb");
  png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png_create_info_struct(png);
  png_init_io(png, f);
  // Sides up to 1048576 pixels are accepted; the limit has to stand before png_read_info, which
  // checks the header against it.
  png_set_user_limits(png, 1u << 20, 1u << 20);
  png_read_info(png, info);
  // Palette and low-depth samples become whole bytes and 16-bit ones are cut to 8.
  // png_read_update_info must follow these requests, or png_get_rowbytes would still give the
  // stored size: a 100-pixel row of 8-bit palette indexes without transparency needs 300 bytes,
  // not 100.
  png_set_expand(png);
  png_set_strip_16(png);
  png_read_update_info(png, info);
  std::vector<png_byte> row(png_get_rowbytes(png, info));
  long sum = 0;
  for (png_uint_32 y = 0; y < png_get_image_height(png, info); ++y) {
    png_read_row(png, row.data(), nullptr);
    sum += row[0];
  }
  png_destroy_read_struct(&png, &info, nullptr);
  std::fclose(f);
  return sum;
}

long Jpeg(const char* path) {
  std::FILE* f = std::fopen(path, "rb");
  jpeg_decompress_struct info;
  jpeg_error_mgr errors;
  info.err = jpeg_std_error(&errors);
  jpeg_create_decompress(&info);
  jpeg_stdio_src(&info, f);
  jpeg_read_header(&info, TRUE);
  // Set after the header is read, which picks a default, and before decompression starts. Grey
  // output has one sample a pixel, so output_width samples hold a row; RGB would need three times
  // that.
  info.out_color_space = JCS_GRAYSCALE;
  jpeg_start_decompress(&info);
  std::vector<JSAMPLE> row(info.output_width);
  long sum = 0;
  while (info.output_scanline < info.output_height) {
    JSAMPROW rows[1] = {row.data()};
    jpeg_read_scanlines(&info, rows, 1);
    sum += row[0];
  }
  jpeg_finish_decompress(&info);
  jpeg_destroy_decompress(&info);
  std::fclose(f);
  return sum;
}

long Tiff(const char* path) {
  TIFF* tiff = TIFFOpen(path, "r");
  TIFFRGBAImage image;
  char why[1024];
  TIFFRGBAImageBegin(&image, tiff, 0, why);
  // TIFFRGBAImageBegin sets a bottom-left origin, so this must come after it; raster[0] then lies
  // in the top row of the chunk.
  image.req_orientation = ORIENTATION_TOPLEFT;
  std::uint32_t chunk = 0;
  TIFFGetFieldDefaulted(tiff, TIFFTAG_ROWSPERSTRIP, &chunk);
  // Without the tag the default is the largest 32-bit number, so the height caps it and the
  // picture is one chunk. With 32 rows a strip and a height of 100, the loop reads 32, 32, 32 and
  // 4 rows.
  chunk = std::min(chunk, image.height);
  std::vector<std::uint32_t> raster(static_cast<std::size_t>(chunk) * image.width);
  long sum = 0;
  for (std::uint32_t y = 0; y < image.height; y += chunk) {
    image.row_offset = static_cast<int>(y);
    TIFFRGBAImageGet(&image, raster.data(), image.width, std::min(chunk, image.height - y));
    sum += raster[0] & 0xFF;
  }
  TIFFRGBAImageEnd(&image);
  TIFFClose(tiff);
  return sum;
}

long Webp(const char* path) {
  std::FILE* f = std::fopen(path, "rb");
  std::fseek(f, 0, SEEK_END);
  std::vector<std::uint8_t> data(static_cast<std::size_t>(std::ftell(f)));
  std::fseek(f, 0, SEEK_SET);
  if (std::fread(data.data(), 1, data.size(), f) != data.size()) return -1;
  std::fclose(f);
  int w = 0, h = 0;
  std::uint8_t* rgba = WebPDecodeRGBA(data.data(), data.size(), &w, &h);
  // A failed decode gives null and so -1, which main turns into exit code 1.
  const long sum = rgba ? rgba[0] : -1;
  WebPFree(rgba);
  return sum;
}

long Pgm(const char* path) {
  std::FILE* f = std::fopen(path, "rb");
  int w = 0, h = 0, maxval = 0;
  if (std::fscanf(f, "P5 %d %d %d", &w, &h, &maxval) != 3) return -1;
  // Takes the single whitespace byte after maxval; left there, it would shift every sample by one.
  std::fgetc(f);
  std::vector<std::uint8_t> row(static_cast<std::size_t>(w));
  long sum = 0;
  for (int y = 0; y < h; ++y) {
    if (std::fread(row.data(), 1, row.size(), f) != row.size()) return -1;
    sum += row[0];
  }
  std::fclose(f);
  return sum;
}

// Renders the page on white at w x h.
long Vector(const char* path, bool svg, int w, int h) {
  cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, w, h);
  cairo_t* cr = cairo_create(surface);
  cairo_set_source_rgb(cr, 1, 1, 1);
  cairo_paint(cr);
  if (svg) {
    RsvgHandle* handle = rsvg_handle_new_from_file(path, nullptr);
    const RsvgRectangle viewport{0, 0, static_cast<double>(w), static_cast<double>(h)};
    rsvg_handle_render_document(handle, cr, &viewport, nullptr);
    g_object_unref(handle);
  } else {
    gchar* uri = g_filename_to_uri(path, nullptr, nullptr);
    PopplerDocument* document = poppler_document_new_from_file(uri, nullptr, nullptr);
    PopplerPage* page = poppler_document_get_page(document, 0);
    double pw = 0, ph = 0;
    poppler_page_get_size(page, &pw, &ph);
    // Each axis is scaled on its own, so the page fills w x h: 595 x 842 points at 1190 x 1684
    // pixels is a factor of 2 both ways.
    cairo_scale(cr, w / pw, h / ph);
    poppler_page_render(page, cr);
    g_object_unref(page);
    g_object_unref(document);
    g_free(uri);
  }
  cairo_destroy(cr);
  cairo_surface_flush(surface);
  const long sum = cairo_image_surface_get_data(surface)[0];
  cairo_surface_destroy(surface);
  return sum;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) return 2;
  const std::string path = argv[1];
  // With no dot, rfind gives npos and adding 1 wraps to 0, so the whole path is compared.
  const std::string ending = path.substr(path.rfind('.') + 1);
  // Stays -1 for an ending not listed below, or for a page without both W and H.
  long sum = -1;
  if (ending == "png") sum = Png(argv[1]);
  if (ending == "jpg") sum = Jpeg(argv[1]);
  if (ending == "tif") sum = Tiff(argv[1]);
  if (ending == "webp") sum = Webp(argv[1]);
  if (ending == "pgm") sum = Pgm(argv[1]);
  if ((ending == "svg" || ending == "pdf") && argc == 4)
    sum = Vector(argv[1], ending == "svg", std::atoi(argv[2]), std::atoi(argv[3]));
  std::printf("%ld\n", sum);
  return sum < 0 ? 1 : 0;
}
