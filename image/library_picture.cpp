// The reader of a picture that a library of the picture module decodes: the
// module is loaded, the module's reader opened (its size and memory judged
// before any pixel is decoded), and a picture beyond the strip's limits
// reduced by the smallest whole factor that fits.
#include <memory>
#include <set>

#include "image/format_readers.h"
#include "image/lightness.h"
#include "image/oriented_rows.h"
#include "image/picture_fit.h"
#include "image/picture_format.h"
#include "image/picture_module.h"
#include "image/reduced_rows.h"
#include "platform/loaded_module.h"
#include "platform/program_files.h"

namespace {

constexpr char kRasterModuleFile[] = "dudivizi-pictures.so";
constexpr char kVectorModuleFile[] = "dudivizi-vector.so";

// Rows come top row first. A picture is read to its end after each
// conversion of the whole, so that damage anywhere in it stops the run; the
// direct conversion, which takes the top rows, reads no further than them.
class TLibraryPicture : public TPicture {
 public:
  TLibraryPicture(const TPictureOpening& opening, int width, int height, std::unique_ptr<TLineSource> rows)
      : TPicture(opening, width, height, (width + 7) / 8, false), rows_(std::move(rows)) {}

  bool NextRow(std::uint8_t* bits) override {
    ++linesRead_;
    return rows_->NextRow(bits);
  }
  bool NextKeyRow(std::uint16_t* keys, std::int64_t width) override {
    ++linesRead_;
    return rows_->NextKeyRow(keys, width);
  }
  bool GaveColours() const override { return rows_->GaveColours(); }
  bool SawTransparency() const override { return rows_->SawTransparency(); }

  bool Rewind() override {
    if (linesRead_ < Height()) {
      std::vector<std::uint8_t> row(static_cast<std::size_t>(StoredLineBytes()));
      while (linesRead_ < Height())
        if (!NextRow(row.data())) return false;
    }
    return RewindSkippingRest();
  }

  bool RewindSkippingRest() override {
    linesRead_ = 0;
    HoldsRows(rows_->RowsHeld());
    if (!rows_->Rewind()) return false;
    NoteTruncation();
    return true;
  }

  TPictureFailure Failure() const override { return rows_->Failure(); }

 private:
  std::unique_ptr<TLineSource> rows_;
  std::int64_t linesRead_ = 0;
};

}  // namespace

TOpenedPicture OpenLibraryPicture(const TPictureOpening& opening) {
  const std::uint8_t format = opening.Format;
  const std::string moduleFile = format == fmtSvg || format == fmtPdf ? kVectorModuleFile : kRasterModuleFile;
  const std::string modulePath = opening.ModuleFolder.empty()
                                     ? ProgramFile(opening.ProgramPath, "lib/dudivizi", moduleFile)
                                     : opening.ModuleFolder + "/" + moduleFile;
  std::string why;
  auto open = reinterpret_cast<TOpenPicture>(ModuleEntry(modulePath, kOpenPictureSymbol, why));
  if (!open)
    return {nullptr, {10, "The picture module \"" + modulePath + "\" cannot be loaded: " + why + ".", modulePath, why}};

  // The formats without pages have one.
  if (opening.Page > 1 && format != fmtTiff && format != fmtPdf && format != fmtGif && format != fmtWebp)
    return {nullptr, PastTheEnd(opening.Path, opening.Page, 1)};
  TPictureRequest request;
  request.Path = opening.Path;
  request.File = opening.File.empty() ? opening.Path : opening.File;
  request.Format = format;
  request.Lightness = opening.Lightness ? opening.Lightness : kDefaultLightness;
  request.Shape = opening.Shape;
  request.PaperWidth = opening.Paper.Width;
  request.PaperHeight = opening.Paper.Height;
  request.Page = opening.Page;
  // Once each: a picture opened again at another scale repeats its header's.
  if (opening.Notes)
    request.Warn = [notes = opening.Notes, path = opening.Path,
                    told = std::make_shared<std::set<std::string>>()](const std::string& warning) {
      if (told->insert(warning).second) notes("Picture file \"" + path + "\": " + warning + ".");
    };
  TPictureFailure failure;
  std::unique_ptr<TPictureReader> reader(open(request, failure));
  if (!reader) return {nullptr, failure};

  std::int64_t width = reader->Width(), height = reader->Height();
  if (width <= 0 || height <= 0) return Refused(10, "Picture file \"" + opening.Path + "\" is damaged: it has no pixels.", "it has no pixels");
  // The picture is fitted upright, as a viewer shows it.
  const int orientation = reader->Orientation();
  const bool swapped = SidesSwapped(orientation);
  int factor = swapped ? ReductionFactor(height, width, opening.Paper) : ReductionFactor(width, height, opening.Paper);
  // A JPEG reduced by 2, 4 or 8 is decoded at that scale by the library
  // (its own averaging, and several times faster); the size it gives is the
  // reduced one.
  if (format == fmtJpeg && (factor == 2 || factor == 4 || factor == 8)) {
    request.Scale = factor;
    reader.reset(open(request, failure));
    if (!reader) return {nullptr, failure};
    width = reader->Width();
    height = reader->Height();
    factor = 1;
  }
  const int w = static_cast<int>(ReducedSide(width, factor)), h = static_cast<int>(ReducedSide(height, factor));
  auto rows = OrientedRows(ReducedRows(std::move(reader), width, height, factor), w, h, orientation);
  return {std::make_unique<TLibraryPicture>(opening, swapped ? h : w, swapped ? w : h, std::move(rows)), {}};
}
