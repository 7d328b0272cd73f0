// The braille graphic file: the embosser's opening bytes, one text line per
// four dot rows (a character per column), the closing bytes. Written from the
// dots of a paper and read back into them; a failure comes back as a value
// for the caller to tell the user.
#pragma once

#include <cstdint>
#include <string>

#include "document/dot_matrix.h"
#include "document/paper_sizes.h"
#include "platform/file_stream.h"

// How a file was written or tried: the stream's status (stOk when it worked)
// and the system's error number behind a failure (0 when it gave none).
struct TFileResult {
  std::int16_t Status = stOk;
  int Error = 0;
  bool Ok() const { return Status == stOk; }
};

// The bytes of the file of the paper's part of the matrix: the opening, a
// line for every four dot rows (the last may cover fewer), the closing.
std::string GraphicBytes(const TDotMatrix& matrix, PaperSize paper);

// Writes the paper's part of the matrix to name. Through a temporary file
// beside it (modes Create and CreateNew) the file replaces the name only once
// every byte is written and synced; a device or pipe is written directly.
TFileResult WriteGraphic(const std::string& name, StreamMode mode, const TDotMatrix& matrix, PaperSize paper);

// Whether WriteGraphic could create name, checked as it would create it and
// without touching what is there.
TFileResult ProbeGraphicOutput(const std::string& name);

// Writes the dots to a new file for when outputName cannot be written: the
// output's stem with "-rescue.gra" (then "-rescue-2.gra" and on) beside the
// output, else in the user's temporary folder. Nothing in place is replaced.
// The name written, or empty when no such file could be written either.
std::string WriteRescueGraphic(const std::string& outputName, const TDotMatrix& matrix, PaperSize paper);

// The key sheet beside a graphic: the output's stem with "-key.gra"
// ("maps/plan.gra" gives "maps/plan-key.gra").
std::string KeySheetName(const std::string& outputName);

// Reads the rest of the stream into the matrix, to its end or its first
// failure. Columns and lines beyond the paper are ignored; a last line on
// the paper sets all four rows of its group, as far as the matrix reaches.
// Dots the file does not give stay as they were.
void ReadGraphic(TFileStream& in, PaperSize paper, TDotMatrix& matrix);
