/*
 * Loads the braille letter table from the program's share folder into one byte per character code;
 * when the file cannot be opened, all entries stay zero and the run goes on after a key press.
 */
#include "app/letter_table.h"

#include <string>

#include "app/app.h"
#include "platform/file_stream.h"
#include "platform/program_files.h"
#include "platform/text_console.h"

void ParseBrailleTable(TFileStream& stream, std::array<std::uint8_t, 256>& table) {
  table.fill(0);
  int entry = 0;
  std::uint8_t c = stream.ReadByte();
  while (stream.Status == stOk && entry < 256) {
    if (c == '\r') {
      stream.ReadByte();  // the line feed
      ++entry;
    } else if (c >= '0' && c <= '9') {
      // Digits build the number from the left: "13" gives 1, then 1 * 10 + 3 = 13.
      table[entry] = static_cast<std::uint8_t>(table[entry] * 10 + (c - '0'));
    }
    c = stream.ReadByte();
  }
}

std::string TGraphicApp::LetterTablePath() const {
  return ProgramFile(ProgramPath, "share/dudivizi", "raradezi.zaz");
}

void TGraphicApp::LoadBrailleTable() {
  BrailleTable.fill(0);
  const std::string path = LetterTablePath();
  TFileStream table;
  table.Init(path, StreamMode::ReadExisting, 4096);
  if (table.Status != stOk) {
    Con->Write("Dudivizi table file error. Press any key to continue... ");
    WriteReason(SystemReason(path, table.ErrorInfo));
    // A first code of 0 announces an extended key; its second code is taken too, or it would count
    // as the next key.
    if (Con->ReadKey() == 0) Con->ReadKey();
    Con->WriteLine();
    return;
  }
  ParseBrailleTable(table, BrailleTable);
}
