#include "image/picture_signature.h"

#include "document/graphic_bytes.h"
#include "image/picture_format.h"

namespace {

struct Signature {
  std::uint8_t Format;
  std::string_view Name;
  bool (*Matches)(std::string_view head);
};

bool StartsWith(std::string_view head, std::string_view mark) { return head.substr(0, mark.size()) == mark; }

// An SVG is XML text: after an optional byte-order mark and white space, a
// "<"; an SVGZ is gzip.
bool SvgHead(std::string_view head) {
  if (StartsWith(head, "\x1F\x8B")) return true;
  if (StartsWith(head, "\xEF\xBB\xBF")) head.remove_prefix(3);
  const std::size_t first = head.find_first_not_of(" \t\r\n");
  return first != std::string_view::npos && head[first] == '<';
}

// In the order a file without a name is judged: the marks at the very start
// first; an SVG before a PCX, whose one mark byte is a line feed that may
// also begin an SVG; a PDF's mark, found anywhere in the first kilobyte,
// last.
constexpr Signature kSignatures[] = {
    {fmtPng, "PNG", [](std::string_view h) { return StartsWith(h, "\x89PNG\r\n\x1A\n"); }},
    {fmtJpeg, "JPEG", [](std::string_view h) { return StartsWith(h, "\xFF\xD8\xFF"); }},
    {fmtGif, "GIF", [](std::string_view h) { return StartsWith(h, "GIF87a") || StartsWith(h, "GIF89a"); }},
    {fmtTiff, "TIFF",
     [](std::string_view h) {
       return StartsWith(h, std::string_view("II*\0", 4)) || StartsWith(h, std::string_view("MM\0*", 4)) ||
              StartsWith(h, std::string_view("II+\0", 4)) || StartsWith(h, std::string_view("MM\0+", 4));
     }},
    {fmtWebp, "WebP", [](std::string_view h) { return StartsWith(h, "RIFF") && h.substr(8, 4) == "WEBP"; }},
    {fmtBmp, "BMP", [](std::string_view h) { return StartsWith(h, "BM"); }},
    {fmtGra, "braille graphic",
     [](std::string_view h) {
       return StartsWith(h, std::string_view(reinterpret_cast<const char*>(kGraOpening), sizeof kGraOpening));
     }},
    {fmtPnm, "PNM",
     [](std::string_view h) { return h.size() >= 2 && h[0] == 'P' && h[1] >= '1' && h[1] <= '6'; }},
    {fmtSvg, "SVG", SvgHead},
    {fmtPcx, "PCX", [](std::string_view h) { return StartsWith(h, "\x0A"); }},
    // Readers accept a PDF whose mark lies within its first kilobyte.
    {fmtPdf, "PDF", [](std::string_view h) { return h.substr(0, kSignatureBytes).find("%PDF-") != std::string_view::npos; }},
};

const Signature* SignatureOf(std::uint8_t format) {
  for (const Signature& s : kSignatures)
    if (s.Format == format) return &s;
  return nullptr;
}

}  // namespace

std::uint8_t FormatOfFirstBytes(std::string_view head) {
  for (const Signature& s : kSignatures)
    if (s.Matches(head)) return s.Format;
  return fmtUnknown;
}

bool HasSignatureOf(std::uint8_t format, std::string_view head) {
  const Signature* s = SignatureOf(format);
  return !s || s->Matches(head);
}

std::string_view FormatName(std::uint8_t format) {
  const Signature* s = SignatureOf(format);
  return s ? s->Name : std::string_view();
}
