// The formats as a file's first bytes tell them: a picture that comes
// without a name (on standard input) is read by its signature, and a picture
// of a library must have the signature its name's ending promises.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

// The most bytes a signature is looked for in: a PDF's mark may lie
// anywhere in its first kilobyte.
constexpr std::size_t kSignatureBytes = 1024;

// The format whose signature the first bytes hold (an ImageFormat, the
// braille graphic included); fmtUnknown for none.
std::uint8_t FormatOfFirstBytes(std::string_view head);
// Whether the first bytes hold the signature of format; true for a format
// without one.
bool HasSignatureOf(std::uint8_t format, std::string_view head);
// The format's name as the messages give it ("PNG", "PCX", "braille graphic").
std::string_view FormatName(std::uint8_t format);
