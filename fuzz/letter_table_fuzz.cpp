// The letter table reader on arbitrary bytes, through the start-up step that
// loads the table from the program's folder. Checks that the table equals an
// independent reading of the file by its rules and that loading it is silent.
#include <array>
#include <string>

#include "app/app.h"
#include "fuzz_support.h"
#include "support/recording_console.h"

namespace {

// Line k gives entry k: its decimal digits, anything else ignored; a CR ends
// the line and takes the next byte (the LF) with it; 256 lines at most. A
// number too large for a byte keeps its value modulo 256.
FUZZ_ORACLE std::array<std::uint8_t, 256> ExpectedTable(const std::uint8_t* file, std::size_t size) {
  std::array<unsigned, 256> value{};
  std::size_t line = 0;
  for (std::size_t i = 0; i < size && line < 256; ++i) {
    if (file[i] == '\r') {
      ++line;
      ++i;
    } else if (file[i] >= '0' && file[i] <= '9') {
      value[line] = (value[line] * 10 + (file[i] - '0')) % 256;
    }
  }
  std::array<std::uint8_t, 256> table{};
  for (int k = 0; k < 256; ++k) table[k] = static_cast<std::uint8_t>(value[k]);
  return table;
}

}  // namespace

extern "C" FUZZ_ORACLE int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::WriteWholeFile(fuzz::ScratchFile("raradezi.zaz"), data, size);
  RecordingConsole console;
  TGraphicApp app;
  app.Con = &console;
  app.ProgramPath = fuzz::ScratchFile("dudivizi");
  app.BrailleTable.fill(0xAA);
  app.LoadBrailleTable();

  const auto expected = ExpectedTable(data, size);
  for (int k = 0; k < 256; ++k)
    FUZZ_CHECK(app.BrailleTable[k] == expected[k], "entry %d is %d, expected %d", k, app.BrailleTable[k], expected[k]);
  FUZZ_CHECK(console.Output.empty(), "loading a readable table wrote: %s", console.Output.c_str());
  FUZZ_CHECK(!app.InStream.IsOpen(), "the table file was left open");
  return 0;
}
