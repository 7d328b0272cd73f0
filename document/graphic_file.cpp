#include "document/graphic_file.h"

#include <algorithm>
#include <cerrno>
#include <filesystem>

#include "document/graphic_bytes.h"
#include "document/graphic_shape.h"
#include "platform/file_name_part.h"

namespace {

// The writer's buffer: a default paper's file is 2192 bytes.
constexpr std::size_t kWriteBuffer = 2048;

// Rescue files tried in one folder before the next: out-rescue.gra, then
// out-rescue-2.gra and on.
constexpr int kRescueNames = 20;

TFileResult ResultOf(const TFileStream& stream) { return {stream.Status, stream.ErrorInfo}; }

// The user's temporary folder, ending in "/".
std::string TemporaryFolder() {
  std::error_code noTemp;
  std::string temp = std::filesystem::temp_directory_path(noTemp).string();
  if (noTemp || temp.empty()) temp = "/tmp";
  if (temp.back() != '/') temp += '/';
  return temp;
}

}  // namespace

std::string GraphicBytes(const TDotMatrix& matrix, PaperSize paper) {
  const int width = paper.Width, height = paper.Height;
  std::string bytes(std::begin(kGraOpening), std::end(kGraOpening));
  bytes.reserve(sizeof kGraOpening + static_cast<std::size_t>((height + kDotRowsPerLine - 1) / kDotRowsPerLine) *
                                         (width + sizeof kGraLineEnd) + sizeof kGraClosing);
  for (int top = 0; top < height; top += kDotRowsPerLine) {
    // The last line may cover fewer than four rows.
    const int rows = std::min(kDotRowsPerLine, height - top);
    for (int x = 0; x < width; ++x) {
      int v = 0;
      for (int j = 0; j < rows; ++j) v |= (matrix[top + j][x] & 1) << j;
      bytes += static_cast<char>(v == 0 ? 0x20 : 0x40 + v);
    }
    bytes.append(std::begin(kGraLineEnd), std::end(kGraLineEnd));
  }
  bytes.append(std::begin(kGraClosing), std::end(kGraClosing));
  return bytes;
}

TFileResult WriteGraphic(const std::string& name, StreamMode mode, const TDotMatrix& matrix, PaperSize paper) {
  TFileStream out;
  out.Init(name, mode, kWriteBuffer);
  if (out.Status != stOk) return ResultOf(out);
  const std::string bytes = GraphicBytes(matrix, paper);
  out.Write(bytes.data(), bytes.size());
  // The file replaces the name only once every byte is written and synced.
  out.Done();
  return ResultOf(out);
}

TFileResult ProbeGraphicOutput(const std::string& name) {
  TFileStream out;
  out.Init(name, StreamMode::Probe, 1);
  return ResultOf(out);
}

namespace {

// The folder part of a name (with its "/") and the file-name part without
// its extension.
void SplitName(const std::string& outputName, std::string& folder, std::string& stem) {
  const std::string_view name = FileNamePart(outputName);
  folder = outputName.substr(0, outputName.size() - name.size());
  const std::size_t dot = name.rfind('.');
  stem = std::string(dot == 0 || dot == std::string_view::npos ? name : name.substr(0, dot));
}

}  // namespace

std::string KeySheetName(const std::string& outputName) {
  std::string folder, stem;
  SplitName(outputName, folder, stem);
  return folder + stem + "-key.gra";
}

std::string WriteRescueGraphic(const std::string& outputName, const TDotMatrix& matrix, PaperSize paper) {
  std::string beside, stem;
  SplitName(outputName, beside, stem);
  for (const std::string& folder : {beside, TemporaryFolder()}) {
    for (int n = 1; n <= kRescueNames; ++n) {
      const std::string rescue = folder + stem + "-rescue" + (n > 1 ? "-" + std::to_string(n) : "") + ".gra";
      const TFileResult written = WriteGraphic(rescue, StreamMode::CreateNew, matrix, paper);
      if (written.Ok()) return rescue;
      // Only a name already taken is worth another try in the same folder.
      if (written.Error != EEXIST) break;
    }
  }
  return {};
}

void ReadGraphic(TFileStream& in, PaperSize paper, TDotMatrix& matrix) {
  const int width = paper.Width, height = paper.Height;
  TGraphicScanner scanner;
  std::uint8_t byte = in.ReadByte();
  while (in.Status == stOk) {
    const auto column = scanner.Take(byte);
    const int row = column ? column->Line * kDotRowsPerLine : 0;
    if (column && column->Index < width && row < height) {
      for (int j = 0; j < kDotRowsPerLine && row + j < kMatrixRows; ++j) {
        matrix[row + j][column->Index] = (column->Dots >> j) & 1;
      }
    }
    byte = in.ReadByte();
  }
}
