// The braille graphic file: the embosser's opening bytes, one text line per
// four dot rows (a character per column), the closing bytes.
#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <filesystem>
#include <string>

#include "app/app.h"
#include "app/file_names.h"
#include "document/graphic_bytes.h"
#include "document/graphic_shape.h"

namespace {

constexpr std::uint8_t kLineEnd[] = {0x0D, 0x0A};
constexpr int kRowsPerLine = 4;

// The shape of the rest of the stream's file; the stream is left at the start.
GraphicShape ReadShape(TFileStream& in) {
  TGraphicScanner scanner;
  for (std::uint8_t byte = in.ReadByte(); in.Status == stOk; byte = in.ReadByte()) scanner.Take(byte);
  in.Seek(0);
  return scanner.Shape();
}

std::string SizeText(int width, int height) { return std::to_string(width) + " x " + std::to_string(height); }

std::string OutputErrorText(const std::string& name) { return "Output file \"" + name + "\" error. "; }

// Rescue files tried in one folder before the next: out-rescue.gra, then
// out-rescue-2.gra and on.
constexpr int kRescueNames = 20;

}  // namespace

void TGraphicApp::WriteGraphicFile() {
  // Closed first, so that input and output may name the same file.
  if (!InputName.empty()) InStream.Done();
  const std::int16_t status = WriteMatrixFile();
  if (status == stOk) return;
  const TReason reason = SystemReason(OutputName, OutStream.ErrorInfo);
  std::string extra = OutputErrorText(OutputName);
  // A drawing made in the editor exists nowhere else.
  if (GraphicInterface) {
    const std::string rescue = RescueDrawing();
    extra += rescue.empty() ? "The drawing could not be kept elsewhere either. "
                            : "The drawing is kept in \"" + rescue + "\". ";
  }
  ReportError(status, extra, reason);
}

void TGraphicApp::CheckOutputCreatable() {
  OutStream.Init(OutputName, StreamMode::Probe, 1);
  if (OutStream.Status != stOk) {
    ReportError(OutStream.Status, OutputErrorText(OutputName), SystemReason(OutputName, OutStream.ErrorInfo));
  }
}

std::string TGraphicApp::RescueDrawing() {
  const std::string_view name = FileNamePart(OutputName);
  const std::string beside(OutputName.substr(0, OutputName.size() - name.size()));
  const std::size_t dot = name.rfind('.');
  const std::string stem(dot == 0 || dot == std::string_view::npos ? name : name.substr(0, dot));
  std::error_code noTemp;
  std::string temp = std::filesystem::temp_directory_path(noTemp).string();
  if (noTemp || temp.empty()) temp = "/tmp";
  if (temp.back() != '/') temp += '/';
  for (const std::string& folder : {beside, temp}) {
    for (int n = 1; n <= kRescueNames; ++n) {
      const std::string rescue = folder + stem + "-rescue" + (n > 1 ? "-" + std::to_string(n) : "") + ".gra";
      const std::int16_t status = WriteMatrixAs(rescue, StreamMode::CreateNew);
      if (status == stOk) return rescue;
      // Only a name already taken is worth another try in the same folder.
      if (OutStream.ErrorInfo != EEXIST) break;
    }
  }
  return {};
}

std::int16_t TGraphicApp::WriteMatrixFile() { return WriteMatrixAs(OutputName, StreamMode::Create); }

std::int16_t TGraphicApp::WriteMatrixAs(const std::string& name, StreamMode mode) {
  OutStream.Init(name, mode, 2048);
  if (OutStream.Status != stOk) return OutStream.Status;

  const int width = PaperWidth(), height = PaperHeight();
  OutStream.Write(kGraOpening, sizeof kGraOpening);
  for (int top = 0; top < height; top += kRowsPerLine) {
    // The last line may cover fewer than four rows.
    const int rows = std::min(kRowsPerLine, height - top);
    for (int x = 0; x < width; ++x) {
      int v = 0;
      for (int j = 0; j < rows; ++j) v |= (Matrix[top + j][x] & 1) << j;
      OutStream.WriteByte(v == 0 ? 0x20 : static_cast<std::uint8_t>(0x40 + v));
    }
    OutStream.Write(kLineEnd, sizeof kLineEnd);
  }
  OutStream.Write(kGraClosing, sizeof kGraClosing);
  // The file replaces the name only once every byte is written and synced.
  OutStream.Done();
  return OutStream.Status;
}

void TGraphicApp::ReadGraphicFile() {
  const int width = PaperWidth(), height = PaperHeight();
  // Columns and lines beyond the paper are ignored; a last line on the paper
  // sets all four rows of its group, as far as the matrix reaches.
  TGraphicScanner scanner;
  std::uint8_t byte = InStream.ReadByte();
  while (InStream.Status == stOk) {
    const auto column = scanner.Take(byte);
    const int row = column ? column->Line * kRowsPerLine : 0;
    if (column && column->Index < width && row < height) {
      for (int j = 0; j < kRowsPerLine && row + j < kMatrixRows; ++j) {
        Matrix[row + j][column->Index] = (column->Dots >> j) & 1;
      }
    }
    byte = InStream.ReadByte();
  }
}

void TGraphicApp::TakeGraphicSize() {
  if (SizeGiven) return;
  const PaperChoice paper = PaperForShape(ReadShape(InStream), PaperSizes);
  SizeIndex = paper.SizeIndex;
  if (SizeIndex == kCustomSizeIndex) PaperSizes[SizeIndex] = paper.Size;
  Width = paper.Size.Width;
  Height = paper.Size.Height;
}

void TGraphicApp::CheckGraphicFits() {
  // Written to another file, the graphic may be cut to the paper as asked.
  if (InputName.empty() || Format != fmtGra || !InStream.IsSameFile(OutputName)) return;
  const GraphicShape shape = ReadShape(InStream);
  if (shape.RaisedWidth <= PaperWidth() && shape.RaisedHeight <= PaperHeight()) return;
  ReportError(3, "Input file \"" + InputName + "\" holds " + SizeText(shape.Width, shape.Lines * kRowsPerLine) +
                     " dots; written back over itself at " + SizeText(PaperWidth(), PaperHeight()) +
                     " it would lose some. ");
}
