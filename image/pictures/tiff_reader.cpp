// TIFF through libtiff: the first page, strips or tiles, its rows as stored
// (its orientation is told with them). Bilevel and 8-bit grey, palette and
// RGB pictures are read a
// scan line (or a row of tiles) at a time, their samples as they are: so a
// fax scan in one strip needs a line, not the strip, and alpha is judged
// with the real colour. Every other photometric libtiff turns into colours
// goes through its RGBA interface a strip (or a row of tiles) at a time,
// whose premultiplied colours are turned back into real ones. Any error
// libtiff reports, on any strip, stops the conversion as damage.
#include <tiffio.h>

#include <algorithm>
#include <cmath>
#include <cstdarg>
#include <cstdio>

#include "image/pictures/reader_support.h"

namespace pictures {
namespace {

// The colour a premultiplied sample stands for (a sample of alpha 0 stays as
// it is: such a pixel is light whatever its colour).
inline std::uint8_t Unpremultiplied(unsigned sample, unsigned alpha) {
  if (alpha == 0 || alpha == 255) return static_cast<std::uint8_t>(sample);
  return static_cast<std::uint8_t>(std::min(255u, 255u * sample / alpha));
}

// The sRGB colour of an 8-bit CIELab sample (L* scaled to 0..255, a* and b*
// signed), under the D65 white that sRGB has: libtiff's own conversion
// models a display and gives a grey several levels lighter than the one
// stored.
void LabToRgb(unsigned l, int a, int b, unsigned rgb[3]) {
  const double fy = (l * 100.0 / 255 + 16) / 116, fx = fy + a / 500.0, fz = fy - b / 200.0;
  auto inverse = [](double t) { return t > 6.0 / 29 ? t * t * t : 3 * (6.0 / 29) * (6.0 / 29) * (t - 4.0 / 29); };
  const double x = 0.95047 * inverse(fx), y = inverse(fy), z = 1.08883 * inverse(fz);
  const double linear[3] = {3.2404542 * x - 1.5371385 * y - 0.4985314 * z, -0.9692660 * x + 1.8760108 * y + 0.0415560 * z,
                            0.0556434 * x - 0.2040259 * y + 1.0572252 * z};
  for (int i = 0; i < 3; ++i) {
    const double c = std::clamp(linear[i], 0.0, 1.0);
    const double encoded = c <= 0.0031308 ? 12.92 * c : 1.055 * std::pow(c, 1 / 2.4) - 0.055;
    rgb[i] = static_cast<unsigned>(std::lround(encoded * 255));
  }
}

// The kinds of samples the readers leave alone, named for the user; empty
// for one that is read.
std::string KindNotRead(TIFF* tiff) {
  std::uint16_t bits = 1, format = SAMPLEFORMAT_UINT, photometric = PHOTOMETRIC_MINISWHITE;
  TIFFGetFieldDefaulted(tiff, TIFFTAG_BITSPERSAMPLE, &bits);
  TIFFGetFieldDefaulted(tiff, TIFFTAG_SAMPLEFORMAT, &format);
  TIFFGetField(tiff, TIFFTAG_PHOTOMETRIC, &photometric);
  if (format == SAMPLEFORMAT_IEEEFP) return "a TIFF of " + std::to_string(bits) + "-bit floating-point samples";
  if (format == SAMPLEFORMAT_COMPLEXINT || format == SAMPLEFORMAT_COMPLEXIEEEFP) return "a TIFF of complex samples";
  if (bits > 16) return "a TIFF of " + std::to_string(bits) + "-bit samples";
  if (photometric == PHOTOMETRIC_SEPARATED && bits == 16) return "a 16-bit CMYK TIFF";
  return "";
}

class TiffReader : public TReaderBase {
 public:
  explicit TiffReader(const TPictureRequest& request) : TReaderBase(request) { Open(); }
  ~TiffReader() override {
    if (begun_) TIFFRGBAImageEnd(&image_);
    if (tiff_) TIFFClose(tiff_);
  }

 private:
  static int OnError(TIFF*, void* self, const char*, const char* format, va_list args) {
    char text[512];
    std::vsnprintf(text, sizeof text, format, args);
    auto* reader = static_cast<TiffReader*>(self);
    if (reader->message_.empty()) reader->message_ = text;
    return 1;
  }
  static int OnWarning(TIFF*, void*, const char*, const char*, va_list) { return 1; }

  bool TiffFail(const char* fallback) { return Fail(message_.empty() ? fallback : message_); }
  // libtiff reports some decoding errors only to its handler and goes on
  // with what it has: each one ends the conversion.
  bool Reported() { return message_.empty() || TiffFail(""); }

  bool Open() {
    TIFFOpenOptions* options = TIFFOpenOptionsAlloc();
    TIFFOpenOptionsSetMaxSingleMemAlloc(options, static_cast<tmsize_t>(kPictureMemoryLimit));
    TIFFOpenOptionsSetErrorHandlerExtR(options, OnError, this);
    TIFFOpenOptionsSetWarningHandlerExtR(options, OnWarning, this);
    tiff_ = TIFFOpenExt(request_.File.c_str(), "r", options);
    TIFFOpenOptionsFree(options);
    if (!tiff_) return TiffFail("it cannot be read");
    if (!message_.empty()) return TiffFail("");
    const tdir_t pages = TIFFNumberOfDirectories(tiff_);
    if (PageIndex(request_) >= static_cast<int>(pages)) {
      failure_ = PastTheEnd(request_.Path, request_.Page, pages);
      return false;
    }
    NoteFirstPage(request_, pages);
    if (PageIndex(request_) > 0 && (!TIFFSetDirectory(tiff_, static_cast<tdir_t>(PageIndex(request_))) || !message_.empty()))
      return TiffFail("its page cannot be read");
    const std::string kind = KindNotRead(tiff_);
    if (!kind.empty()) return FailKind(kind);
    std::uint32_t width = 0, height = 0;
    TIFFGetField(tiff_, TIFFTAG_IMAGEWIDTH, &width);
    TIFFGetField(tiff_, TIFFTAG_IMAGELENGTH, &height);
    width_ = width;
    height_ = height;
    if (width_ == 0 || height_ == 0) return Fail("it has no pixels");
    tiled_ = TIFFIsTiled(tiff_);
    std::uint16_t orientation = ORIENTATION_TOPLEFT;
    TIFFGetFieldDefaulted(tiff_, TIFFTAG_ORIENTATION, &orientation);
    orientation_ = orientation >= 1 && orientation <= 8 ? orientation : 1;
    return Samples() ? OpenSamples() : OpenRgba();
  }

  // Whether the picture is read by its samples: 1 or 8 bits, one plane,
  // grey, palette or RGB, with an alpha sample or none.
  bool Samples() {
    std::uint16_t bits = 1, planar = PLANARCONFIG_CONTIG, photometric = 0;
    std::uint16_t spp = 1, extraCount = 0;
    std::uint16_t* extras = nullptr;
    TIFFGetFieldDefaulted(tiff_, TIFFTAG_BITSPERSAMPLE, &bits);
    TIFFGetFieldDefaulted(tiff_, TIFFTAG_PLANARCONFIG, &planar);
    TIFFGetFieldDefaulted(tiff_, TIFFTAG_SAMPLESPERPIXEL, &spp);
    TIFFGetFieldDefaulted(tiff_, TIFFTAG_EXTRASAMPLES, &extraCount, &extras);
    if (!TIFFGetField(tiff_, TIFFTAG_PHOTOMETRIC, &photometric)) return false;
    if (planar != PLANARCONFIG_CONTIG || (bits != 1 && bits != 8)) return false;
    int colours;
    switch (photometric) {
      case PHOTOMETRIC_MINISWHITE:
      case PHOTOMETRIC_MINISBLACK: colours = 1; break;
      case PHOTOMETRIC_PALETTE: colours = 1; break;
      case PHOTOMETRIC_RGB: colours = 3; break;
      case PHOTOMETRIC_CIELAB: colours = 3; break;
      default: return false;
    }
    if (spp < colours || spp > colours + 1 || spp - colours != extraCount) return false;
    if (bits == 1 && spp != 1) return false;
    if (photometric == PHOTOMETRIC_CIELAB && bits != 8) return false;
    photometric_ = photometric;
    bits_ = bits;
    spp_ = spp;
    if (extraCount == 1) {
      if (extras[0] == EXTRASAMPLE_ASSOCALPHA) alpha_ = Alpha::Associated;
      else if (extras[0] == EXTRASAMPLE_UNASSALPHA) alpha_ = Alpha::Unassociated;
      else alpha_ = Alpha::Ignored;
    }
    if (photometric == PHOTOMETRIC_PALETTE) {
      std::uint16_t *red = nullptr, *green = nullptr, *blue = nullptr;
      if (!TIFFGetField(tiff_, TIFFTAG_COLORMAP, &red, &green, &blue)) return false;
      // As libtiff does: a map of values below 256 is taken as 8-bit.
      const int entries = 1 << bits;
      bool wide = false;
      for (int i = 0; i < entries; ++i) wide = wide || red[i] >= 256 || green[i] >= 256 || blue[i] >= 256;
      for (int i = 0; i < entries; ++i) {
        auto value = [wide](std::uint16_t v) { return static_cast<std::uint8_t>(wide ? v >> 8 : v); };
        map_[i][0] = value(red[i]), map_[i][1] = value(green[i]), map_[i][2] = value(blue[i]);
      }
    }
    return true;
  }

  bool OpenSamples() {
    const std::uint64_t line = static_cast<std::uint64_t>(TIFFScanlineSize64(tiff_));
    if (line == 0) return TiffFail("its scan lines cannot be read");
    std::uint64_t need = 0;
    if (tiled_) {
      std::uint32_t tileWidth = 0, tileLength = 0;
      TIFFGetField(tiff_, TIFFTAG_TILEWIDTH, &tileWidth);
      TIFFGetField(tiff_, TIFFTAG_TILELENGTH, &tileLength);
      if (tileWidth == 0 || tileLength == 0) return Fail("its tiles have no size");
      tileWidth_ = tileWidth;
      chunk_ = std::clamp<std::int64_t>(tileLength, 1, height_);
      const std::uint64_t tile = static_cast<std::uint64_t>(TIFFTileSize64(tiff_));
      const std::uint64_t tileRow = static_cast<std::uint64_t>(TIFFTileRowSize64(tiff_));
      if (tile == 0 || tileRow == 0) return TiffFail("its tiles cannot be read");
      // A row of tiles as lines of the picture's width, and one tile.
      const std::uint64_t tilesAcross = (static_cast<std::uint64_t>(width_) + tileWidth - 1) / tileWidth;
      lineBytes_ = tilesAcross * tileRow;
      need = static_cast<std::uint64_t>(chunk_) * lineBytes_ + tile;
      if (lineBytes_ / tilesAcross != tileRow || need > kPictureMemoryLimit) return TooMuch(need);
      tile_.resize(tile);
    } else {
      chunk_ = 1;
      lineBytes_ = line;
      need = line;
      if (need > kPictureMemoryLimit) return TooMuch(need);
    }
    band_.resize(static_cast<std::size_t>(chunk_ * lineBytes_));
    samples_.resize(static_cast<std::size_t>(width_) * 4);
    return true;
  }

  bool OpenRgba() {
    char why[1024] = {};
    if (!TIFFRGBAImageOK(tiff_, why)) return Fail(why);
    // Rows decoded together: a strip, or a row of tiles.
    std::uint32_t chunk = 0;
    std::uint64_t decoded = 0;
    if (tiled_) {
      TIFFGetField(tiff_, TIFFTAG_TILELENGTH, &chunk);
      decoded = static_cast<std::uint64_t>(TIFFTileSize64(tiff_));
    } else {
      TIFFGetFieldDefaulted(tiff_, TIFFTAG_ROWSPERSTRIP, &chunk);
      decoded = static_cast<std::uint64_t>(TIFFStripSize64(tiff_));
    }
    chunk_ = std::clamp<std::int64_t>(chunk, 1, height_);
    // Both sides come from the file: the need is counted wide enough for
    // any of them.
    const unsigned __int128 need =
        static_cast<unsigned __int128>(decoded) + static_cast<unsigned __int128>(chunk_) * width_ * 4;
    if (need > kPictureMemoryLimit) return TooMuch(need > UINT64_MAX ? UINT64_MAX : static_cast<std::uint64_t>(need));
    if (!TIFFRGBAImageBegin(&image_, tiff_, 0, why)) return Fail(why);
    begun_ = true;
    // The rows as stored (the interface would only flip them): the
    // orientation is applied with the picture's other ones.
    image_.req_orientation = static_cast<std::uint16_t>(orientation_);
    raster_.resize(static_cast<std::size_t>(chunk_ * width_));
    samples_.resize(static_cast<std::size_t>(width_) * 4);
    return true;
  }

  bool TooMuch(std::uint64_t need) {
    failure_ = TooBig(request_.Path, need);
    return false;
  }

  bool ReadRow(std::uint8_t* bits) override { return photometric_ < 0 ? ReadRgbaRow(bits) : ReadSampleRow(bits); }

  // The next row of tiles, as whole lines in band_.
  bool ReadTiles() {
    const std::int64_t rows = std::min(chunk_, height_ - row_);
    const std::uint64_t tileRow = static_cast<std::uint64_t>(TIFFTileRowSize64(tiff_));
    for (std::uint32_t x = 0, at = 0; x < width_; x += tileWidth_, at += static_cast<std::uint32_t>(tileRow)) {
      if (TIFFReadTile(tiff_, tile_.data(), x, static_cast<std::uint32_t>(row_), 0, 0) < 0 || !message_.empty())
        return TiffFail("a tile cannot be decoded");
      for (std::int64_t r = 0; r < rows; ++r)
        std::memcpy(band_.data() + r * lineBytes_ + at, tile_.data() + r * tileRow, tileRow);
    }
    return true;
  }

  bool ReadSampleRow(std::uint8_t* bits) {
    const std::int64_t inChunk = row_ % chunk_;
    if (tiled_) {
      if (inChunk == 0 && !ReadTiles()) return false;
    } else if (TIFFReadScanline(tiff_, band_.data(), static_cast<std::uint32_t>(row_), 0) < 0 || !message_.empty()) {
      return TiffFail("a scan line cannot be decoded");
    }
    const std::uint8_t* line = band_.data() + inChunk * lineBytes_;
    if (bits_ == 1 && photometric_ != PHOTOMETRIC_PALETTE) {
      // A set bit is black in a white-is-zero picture, white otherwise.
      TakeBilevelRow(line, width_, photometric_ == PHOTOMETRIC_MINISWHITE, bits);
      return true;
    }
    // Grey or colour samples with real alpha or none are judged as they
    // are stored, grey a byte a pixel; white-is-zero grey turned first.
    const bool plainAlpha = alpha_ == Alpha::None || alpha_ == Alpha::Unassociated;
    if (plainAlpha && (photometric_ == PHOTOMETRIC_MINISBLACK || photometric_ == PHOTOMETRIC_RGB)) {
      TakeSamples(line, spp_, width_, bits);
      return true;
    }
    if (alpha_ == Alpha::None && photometric_ == PHOTOMETRIC_MINISWHITE) {
      for (std::int64_t x = 0; x < width_; ++x) samples_[static_cast<std::size_t>(x)] = static_cast<std::uint8_t>(255 - line[x]);
      TakeSamples(samples_.data(), 1, width_, bits);
      return true;
    }
    // Samples as red, green, blue and alpha: palette colours, associated
    // alpha turned back, an extra sample that is no alpha left out.
    std::uint8_t* out = samples_.data();
    for (std::int64_t x = 0; x < width_; ++x, out += 4) {
      unsigned r, g, b, a = 255;
      if (photometric_ == PHOTOMETRIC_PALETTE) {
        const unsigned index = bits_ == 1 ? line[x >> 3] >> (7 - (x & 7)) & 1 : line[x];
        r = map_[index][0], g = map_[index][1], b = map_[index][2];
      } else {
        const std::uint8_t* s = line + x * spp_;
        r = g = b = s[0];
        if (photometric_ == PHOTOMETRIC_RGB) g = s[1], b = s[2];
        if (photometric_ == PHOTOMETRIC_MINISWHITE) r = g = b = 255 - s[0];
        if (photometric_ == PHOTOMETRIC_CIELAB) {
          unsigned rgb[3];
          LabToRgb(s[0], static_cast<std::int8_t>(s[1]), static_cast<std::int8_t>(s[2]), rgb);
          r = rgb[0], g = rgb[1], b = rgb[2];
        }
        if (alpha_ != Alpha::None && alpha_ != Alpha::Ignored) a = s[spp_ - 1];
        if (alpha_ == Alpha::Associated)
          r = Unpremultiplied(r, a), g = Unpremultiplied(g, a), b = Unpremultiplied(b, a);
      }
      out[0] = static_cast<std::uint8_t>(r), out[1] = static_cast<std::uint8_t>(g);
      out[2] = static_cast<std::uint8_t>(b), out[3] = static_cast<std::uint8_t>(a);
    }
    TakeSamples(samples_.data(), 4, width_, bits);
    return true;
  }

  bool ReadRgbaRow(std::uint8_t* bits) {
    const std::int64_t inChunk = row_ % chunk_;
    if (inChunk == 0) {
      const std::int64_t rows = std::min(chunk_, height_ - row_);
      image_.row_offset = static_cast<int>(row_);
      image_.col_offset = 0;
      if (!TIFFRGBAImageGet(&image_, raster_.data(), static_cast<std::uint32_t>(width_),
                            static_cast<std::uint32_t>(rows)) ||
          !Reported())
        return TiffFail("its pixel data cannot be decoded");
    }
    const std::uint32_t* p = raster_.data() + inChunk * width_;
    std::uint8_t* out = samples_.data();
    for (std::int64_t x = 0; x < width_; ++x, out += 4) {
      const std::uint32_t v = p[x];
      const unsigned a = TIFFGetA(v);
      out[0] = Unpremultiplied(TIFFGetR(v), a), out[1] = Unpremultiplied(TIFFGetG(v), a);
      out[2] = Unpremultiplied(TIFFGetB(v), a), out[3] = static_cast<std::uint8_t>(a);
    }
    TakeSamples(samples_.data(), 4, width_, bits);
    return true;
  }

  bool Restart() override { return true; }

  enum class Alpha { None, Unassociated, Associated, Ignored };

  TIFF* tiff_ = nullptr;
  bool tiled_ = false;
  std::int64_t chunk_ = 1;
  std::string message_;
  // Read by samples (photometric_ >= 0).
  int photometric_ = -1, bits_ = 8, spp_ = 1;
  Alpha alpha_ = Alpha::None;
  std::uint8_t map_[256][3] = {};
  std::uint32_t tileWidth_ = 0;
  std::uint64_t lineBytes_ = 0;
  std::vector<std::uint8_t> band_, tile_, samples_;
  // Read through the RGBA interface.
  TIFFRGBAImage image_{};
  bool begun_ = false;
  std::vector<std::uint32_t> raster_;
};

}  // namespace

TPictureReader* OpenTiff(const TPictureRequest& request, TPictureFailure& failure) {
  return Opened(new TiffReader(request), failure);
}

}  // namespace pictures
