// The formats told by the first bytes alone, as a picture on standard input
// is read.
#include <gtest/gtest.h>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>

#include "document/graphic_bytes.h"
#include "image/picture_format.h"
#include "image/picture_signature.h"

namespace {

using namespace std::string_literals;

// The ending picks the expected format, and the first kSignatureBytes of the content must agree
// with it in both directions: named by FormatOfFirstBytes and accepted by HasSignatureOf.
TEST(PictureSignature, EveryFixtureIsToldTheFormatOfItsEnding) {
  const std::map<std::string, std::uint8_t> byEnding = {
      {".png", fmtPng}, {".jpg", fmtJpeg}, {".gif", fmtGif}, {".tif", fmtTiff}, {".webp", fmtWebp},
      {".pbm", fmtPnm}, {".pgm", fmtPnm},  {".ppm", fmtPnm}, {".svg", fmtSvg},  {".pdf", fmtPdf},
      {".bmp", fmtBmp}, {".pcx", fmtPcx},
  };
  int seen = 0;
  for (const auto& entry : std::filesystem::directory_iterator(FIXTURES_DIR)) {
    const auto format = byEnding.find(entry.path().extension().string());
    // The lookup is exact, so a file ending in ".PNG" is passed over like one of no listed ending.
    if (format == byEnding.end()) continue;
    std::ifstream in(entry.path(), std::ios::binary);
    std::string head(kSignatureBytes, '\0');
    in.read(head.data(), static_cast<std::streamsize>(head.size()));
    // A file shorter than kSignatureBytes would otherwise be judged with the NULs that filled the
    // buffer.
    head.resize(static_cast<std::size_t>(in.gcount()));
    EXPECT_EQ(FormatOfFirstBytes(head), format->second) << entry.path();
    EXPECT_TRUE(HasSignatureOf(format->second, head)) << entry.path();
    ++seen;
  }
  // Without this the test would pass on an empty folder; at least 31 files must have been
  // compared.
  EXPECT_GT(seen, 30);
}

TEST(PictureSignature, FirstBytesThatLookAlike) {
  const std::string gra(reinterpret_cast<const char*>(kGraOpening), sizeof kGraOpening);
  struct Case {
    // A std::string, so that heads written with the s suffix keep their NULs: "MM\0*"s is four
    // bytes, where the plain literal would end after "MM".
    std::string Head;
    std::uint8_t Format;
  } cases[] = {
      // An SVG may begin with a line feed, a PCX's one mark byte.
      {"\n  <svg xmlns=\"http://www.w3.org/2000/svg\"/>", fmtSvg},
      {"\xEF\xBB\xBF<?xml version=\"1.0\"?>", fmtSvg},
      {"\x1F\x8B\x08", fmtSvg},  // gzip: an SVGZ
      {"\x0A\x05\x01\x08"s, fmtPcx},
      {"\x0A"s, fmtPcx},
      {"BM", fmtBmp},
      {"P4\n8 8\n", fmtPnm},
      {"P7\nWIDTH 8\n", fmtUnknown},
      {"junk before the mark %PDF-1.4", fmtPdf},
      {"RIFF\x10\0\0\0WAVEfmt "s, fmtUnknown},
      {"RIFF\x10\0\0\0WEBPVP8L"s, fmtWebp},
      {"MM\0*"s, fmtTiff},
      {"II+\0"s, fmtTiff},
      {"GIF87a", fmtGif},
      {"GIF88a", fmtUnknown},
      {gra + "@@AB\r\n", fmtGra},
      {gra.substr(0, 4), fmtUnknown},
      {"", fmtUnknown},
      {"not a picture", fmtUnknown},
  };
  for (const Case& c : cases) EXPECT_EQ(FormatOfFirstBytes(c.Head), c.Format) << c.Head;
}

TEST(PictureSignature, ANameThatPromisesAnotherFormatIsCaught) {
  EXPECT_FALSE(HasSignatureOf(fmtPng, "\xFF\xD8\xFF\xE0"));
  // The mark starts right after kSignatureBytes spaces and so comes too late to count, though a
  // PDF mark after a little junk is accepted above.
  EXPECT_FALSE(HasSignatureOf(fmtPdf, std::string(kSignatureBytes, ' ') + "%PDF-1.4"));
  // An unknown format promises nothing that the bytes could contradict.
  EXPECT_TRUE(HasSignatureOf(fmtUnknown, "anything"));
  EXPECT_EQ(FormatName(fmtWebp), "WebP");
}

}  // namespace
