// The proof files: the sheet with every raised dot as a black circle at its
// true place and size, as PDF or SVG (vector, for printing on swell paper) or
// as a 300 dpi PNG picture with the dot area framed in grey.
#pragma once

#include <string>

#include "app/proof/page_layout.h"
#include "document/dot_matrix.h"
#include "platform/file_stream.h"

enum class TProofKind { Pdf, Svg, Png };

constexpr double kPngDotsPerInch = 300;

// Writes the proof into out, a stream opened for creating a file; title names
// the graphic in the PDF's document information. False when the drawing
// library or the stream failed (the stream's status then says how).
bool WriteProof(TProofKind kind, const TPageLayout& layout, const TDotMatrix& matrix, const std::string& title,
                TFileStream& out);
