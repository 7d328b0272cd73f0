#include "app/letter_table.h"

#include <string>

#include "app/app.h"
#include "platform/file_stream.h"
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
      table[entry] = static_cast<std::uint8_t>(table[entry] * 10 + (c - '0'));
    }
    c = stream.ReadByte();
  }
}

void TGraphicApp::LoadBrailleTable() {
  BrailleTable.fill(0);
  // The table lies in the program's own folder.
  std::size_t slash = ProgramPath.rfind('/');
  InputName = (slash == std::string::npos ? std::string() : ProgramPath.substr(0, slash + 1)) +
              "raradezi.zaz";
  InStream.Init(InputName, StreamMode::ReadExisting, 4096);
  if (InStream.Status != stOk) {
    Con->Write("Dudivizi table file error. Press any key to continue... ");
    if (Con->ReadKey() == 0) Con->ReadKey();
    Con->WriteLine();
    return;
  }
  ParseBrailleTable(InStream, BrailleTable);
  InStream.Done();
}
