// Set-up of a picture that a library of the picture module decodes: the
// module is loaded, the reader opened (its size and memory judged before any
// pixel is decoded), and a picture beyond the strip's limits reduced by the
// smallest whole factor that fits.
#include <cstring>

#include "app/app.h"
#include "image/lightness.h"
#include "image/picture_fit.h"
#include "image/picture_module.h"
#include "image/reduced_rows.h"
#include "platform/loaded_module.h"
#include "platform/program_files.h"

namespace {

constexpr char kRasterModuleFile[] = "dudivizi-pictures.so";
constexpr char kVectorModuleFile[] = "dudivizi-vector.so";
// Whether a picture of w x h fits the strip on the paper, as FitToPaper
// will fit it.
bool Fits(std::int64_t w, std::int64_t h, int paperWidth, int paperHeight) {
  if (w > kMaxPictureSide || h > kMaxPictureSide) return false;
  // A side of 0 is refused by the size check.
  return !TooLargeForTheStrip(FitToPaper({static_cast<std::uint16_t>(paperWidth), static_cast<std::uint16_t>(paperHeight)},
                                         static_cast<int>(w), static_cast<int>(h)));
}

}  // namespace

void TGraphicApp::SetUpLibraryPicture() {
  if (!IsLibraryFormat(Format)) return;
  std::uint8_t* block = TakeBlock(kStripBytes);
  if (block == nullptr) ReportError(5, "");
  delete[] Strip;
  Strip = block;
  std::memset(Strip, 0, kStripBytes);
  TopDown = true;
  RowsHeld = -1;

  const std::string moduleFile = Format == fmtSvg || Format == fmtPdf ? kVectorModuleFile : kRasterModuleFile;
  const std::string modulePath = PictureModuleFolder.empty() ? ProgramFile(ProgramPath, "lib/dudivizi", moduleFile)
                                                             : PictureModuleFolder + "/" + moduleFile;
  std::string why;
  auto open = reinterpret_cast<TOpenPicture>(ModuleEntry(modulePath, kOpenPictureSymbol, why));
  if (!open) ReportError(10, "The picture module \"" + modulePath + "\" cannot be loaded: " + why + ".", {modulePath, why});

  TPictureRequest request;
  request.Path = InputName;
  request.Format = Format;
  request.Lightness = Lightness ? Lightness : kDefaultLightness;
  request.PaperWidth = Width;
  request.PaperHeight = Height;
  TPictureFailure failure;
  std::unique_ptr<TPictureReader> reader(open(request, failure));
  if (!reader) ReportError(failure.Code, failure.Text);

  std::int64_t width = reader->Width(), height = reader->Height();
  if (width <= 0 || height <= 0) ReportError(10, "Picture file \"" + InputName + "\" is damaged: it has no pixels.");
  int factor = 1;
  while (!Fits(ReducedSide(width, factor), ReducedSide(height, factor), Width, Height)) ++factor;
  // A JPEG reduced by 2, 4 or 8 is decoded at that scale by the library
  // (its own averaging, and several times faster); the size it gives is the
  // reduced one.
  if (Format == fmtJpeg && (factor == 2 || factor == 4 || factor == 8)) {
    request.Scale = factor;
    reader.reset(open(request, failure));
    if (!reader) ReportError(failure.Code, failure.Text);
    width = reader->Width();
    height = reader->Height();
    factor = 1;
  }
  SrcWidth = static_cast<std::uint16_t>(ReducedSide(width, factor));
  SrcHeight = static_cast<std::uint16_t>(ReducedSide(height, factor));
  ScanLineBytes = static_cast<std::int16_t>((SrcWidth + 7) / 8);
  Lines = ReducedRows(std::move(reader), factor);
}
