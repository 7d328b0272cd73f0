/*
 * Completes the names the user typed, derives the output's name from the input's, and tells a
 * picture's format by its ending. The functions look at the last part of a path, so a dot in a
 * folder's name does not count as an ending. Input names must be completed before an output name
 * is derived from them. Endings are compared without regard to case, either through NameEnding's
 * three capitals or against the lower-case table of picture endings.
 */
#include "app/file_names.h"

#include <cctype>
#include <sys/stat.h>

#include "app/app.h"
#include "image/picture_format.h"
#include "platform/file_name_part.h"
#include "platform/standard_output.h"

// Any dot in the last part counts, even a leading or trailing one; "scans.old/map" has none.
bool HasExtension(std::string_view path) {
  return FileNamePart(path).find('.') != std::string_view::npos;
}

std::string CompletedInputName(std::string name) {
  if (!HasExtension(name) && name != kStandardStreamName) name += ".pcx";
  return name;
}

std::string DeriveOutputName(std::string_view inputName) {
  std::size_t folderLength = inputName.size() - FileNamePart(inputName).size();
  std::size_t dot = inputName.rfind('.');
  // In "scans.old/map" the last dot is at 5 and the folder part is 10 long, so the dot is ignored
  // and the result is "scans.old/map.gra". Only the last ending is replaced: "map.v2.png" gives
  // "map.v2.gra".
  if (dot < folderLength) dot = std::string_view::npos;
  if (dot == std::string_view::npos) return std::string(inputName) + ".gra";
  return std::string(inputName.substr(0, dot + 1)) + "gra";
}

std::string CompletedOutputName(const std::string& name) {
  if (name.empty() || HasExtension(name) || IsStandardOutput(name)) return name;
  struct stat st;
  // An existing device, pipe or folder keeps its name, as ".gra" would point to a different file.
  // When stat fails, the name is treated as that of a new file and gets the ending.
  if (stat(name.c_str(), &st) == 0 && !S_ISREG(st.st_mode)) return name;
  return name + ".gra";
}

std::string NameEnding(std::string_view path) {
  std::string_view name = FileNamePart(path);
  // Takes the last three characters, not what follows the dot: "a.jpeg" gives "PEG", and a shorter
  // name is returned whole.
  if (name.size() > 3) name = name.substr(name.size() - 3);
  std::string ending(name);
  // toupper is undefined for negative values, which a plain char can hold for non-ASCII bytes.
  for (char& c : ending) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return ending;
}

std::string UnknownEndingReason(std::string_view path) {
  constexpr std::string_view kRead = "(.png .jpg .gif .tif .webp .pnm .svg .pdf .bmp .pcx, or .gra)";
  const std::string_view name = FileNamePart(path);
  const std::size_t dot = name.rfind('.');
  // A name ending in a dot, such as "map.", counts as having no ending.
  if (dot == std::string_view::npos || dot + 1 == name.size()) {
    return "its name has no ending that tells its format " + std::string(kRead);
  }
  return "\"" + std::string(name.substr(dot)) + "\" is the ending of no format it reads " + std::string(kRead);
}

namespace {

// Every ending a picture is read by, in the order the usage screen lists them.
// PCX and BMP come last: the program reads them itself, and tells them by the
// name's last three letters (NameEnding), so that they are here for the
// listing only.
constexpr TPictureEnding kPictureEndings[] = {
    {".png", fmtPng},   {".jpg", fmtJpeg},  {".jpeg", fmtJpeg}, {".gif", fmtGif}, {".tif", fmtTiff},
    {".tiff", fmtTiff}, {".webp", fmtWebp}, {".pbm", fmtPnm},   {".pgm", fmtPnm}, {".ppm", fmtPnm},
    {".pnm", fmtPnm},   {".svg", fmtSvg},   {".svgz", fmtSvg},  {".pdf", fmtPdf}, {".bmp", fmtBmp},
    {".pcx", fmtPcx},
};

// The ending must be given in lower case, since only the name's letters are lowered.
bool EndsWithIgnoringCase(std::string_view name, std::string_view ending) {
  // Without this test the subtraction below would wrap around for a short name.
  if (name.size() < ending.size()) return false;
  const std::string_view tail = name.substr(name.size() - ending.size());
  for (std::size_t i = 0; i < tail.size(); ++i)
    if (std::tolower(static_cast<unsigned char>(tail[i])) != ending[i]) return false;
  return true;
}

}  // namespace

// The span views a constant table that lives as long as the program, so callers may keep it.
std::span<const TPictureEnding> PictureEndings() { return kPictureEndings; }

std::uint8_t LibraryFormatOf(std::string_view path) {
  const std::string_view name = FileNamePart(path);
  for (const TPictureEnding& e : kPictureEndings)
    if (IsLibraryFormat(e.Format) && EndsWithIgnoringCase(name, e.Text)) return e.Format;
  return 0;
}

// Counts every row of the table, ".bmp" and ".pcx" included; ".gra" is not in it, so a braille
// graphic gives false.
bool HasPictureEnding(std::string_view path) {
  const std::string_view name = FileNamePart(path);
  for (const TPictureEnding& e : kPictureEndings)
    if (EndsWithIgnoringCase(name, e.Text)) return true;
  return false;
}
