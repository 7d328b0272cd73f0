// The application's steps with braille graphic files: the reading and
// writing live in document/graphic_file.h; here the files are the run's own
// (its input and output names and streams), and a failure becomes the
// program's message and exit code.
#include <cstdint>
#include <string>

#include "app/app.h"
#include "app/error_messages.h"
#include "document/graphic_bytes.h"
#include "document/graphic_file.h"
#include "document/graphic_shape.h"
#include "document/text_key_sheet.h"
#include "platform/text_console.h"

namespace {

std::string SizeText(int width, int height) { return std::to_string(width) + " x " + std::to_string(height); }

}  // namespace

void TGraphicApp::WriteGraphicFile() {
  // Closed first, so that input and output may name the same file.
  if (!InputName.empty()) InStream.Done();
  const TFileResult written = WriteGraphic(OutputName, StreamMode::Create, Matrix, Settings.Paper.Paper());
  if (written.Ok()) return;
  const TReason reason = SystemReason(OutputName, written.Error);
  std::string extra = OutputFileError(OutputName);
  // A drawing made in the editor exists nowhere else.
  if (Settings.OpenEditor) {
    const std::string rescue = RescueDrawing();
    extra += rescue.empty() ? "The drawing could not be kept elsewhere either. "
                            : "The drawing is kept in \"" + rescue + "\". ";
  }
  ReportError(written.Status, extra, reason);
}

void TGraphicApp::WriteKeySheet() {
  if (TextLabels.Key.empty() && !TextureKeyPage) return;
  // Beside a graphic on standard output there is no file to put it.
  if (GraphicOnStandardOutput()) {
    WriteReason({OutputName, "the key sheet is not written beside a graphic on standard output; name an "
                             "output file to have it"});
    return;
  }
  const PaperSize paper = Settings.Paper.Paper();
  const int gap = CellDotGapOf(Settings.Paper.SizeIndex);
  std::vector<TTextKeyLine> lines;
  if (!TextLabels.Key.empty()) {
    const std::string table = BrailleTableInUse();
    std::size_t entry = 0;
    for (const TLineLabel& line : TextLabels.Lines) {
      if (!line.InKey) continue;
      const std::string& text = TextLabels.Key[entry++].Text;
      lines.push_back({line.Label.Cells, Braille().Translate(text, table).Cells, text});
    }
  }
  // One sheet for both keys: the text lines below the swatches.
  TDotMatrix key = TextureKeyPage ? *TextureKeyPage : TDotMatrix{};
  for (const std::string& refused : DrawTextKey(key, paper, gap, lines)) Note(refused);
  const std::string name = KeySheetName(OutputName);
  const TFileResult written = WriteGraphic(name, StreamMode::Create, key, paper);
  if (!written.Ok()) ReportError(written.Status, OutputFileError(name), SystemReason(name, written.Error));
  if (!Con) return;
  std::string what;
  auto count = [&](std::size_t n, const char* one, const char* many) {
    what += (what.empty() ? "" : ", ") + std::to_string(n) + (n == 1 ? one : many);
  };
  if (TextureKeyPage) count(static_cast<std::size_t>(TextureKeyEntries), " texture", " textures");
  if (!lines.empty()) count(lines.size(), " line of text", " lines of text");
  Con->WriteLine("Wrote the key " + name + ": " + what + ".");
}

void TGraphicApp::CheckOutputCreatable() {
  const TFileResult probed = ProbeGraphicOutput(OutputName);
  if (!probed.Ok()) ReportError(probed.Status, OutputFileError(OutputName), SystemReason(OutputName, probed.Error));
}

std::string TGraphicApp::RescueDrawing() { return WriteRescueGraphic(OutputName, Matrix, Settings.Paper.Paper()); }

std::int16_t TGraphicApp::WriteMatrixFile() { return WriteMatrixAs(OutputName, StreamMode::Create); }

std::int16_t TGraphicApp::WriteMatrixAs(const std::string& name, StreamMode mode) {
  return WriteGraphic(name, mode, Matrix, Settings.Paper.Paper()).Status;
}

void TGraphicApp::ReadGraphicFile() { ReadGraphic(InStream, Settings.Paper.Paper(), Matrix); }

void TGraphicApp::TakeGraphicSize() {
  if (Settings.Paper.Given) return;
  const PaperChoice paper = PaperForShape(ReadGraphicShape(InStream), Settings.Paper.Sizes);
  Settings.Paper.SizeIndex = paper.SizeIndex;
  if (Settings.Paper.SizeIndex == kCustomSizeIndex) Settings.Paper.Sizes[kCustomSizeIndex] = paper.Size;
  Settings.Paper.Asked = paper.Size;
}

void TGraphicApp::TakeUnaskedPaper() {
  if (Settings.Paper.Given) return;
  if (Format == fmtGra) {
    TakeGraphicSize();
    return;
  }
  Settings.Paper.SizeIndex = 0;
  Settings.Paper.Asked = Settings.Paper.Sizes[0];
}

void TGraphicApp::CheckGraphicFits() {
  // Written to another file, the graphic may be cut to the paper as asked.
  if (InputName.empty() || Format != fmtGra || !InStream.IsSameFile(OutputName)) return;
  const GraphicShape shape = ReadGraphicShape(InStream);
  if (GraphicFits(shape, Settings.Paper.Paper())) return;
  ReportError(3,
              "Input file \"" + InputName + "\" holds " + SizeText(shape.Width, shape.Lines * kDotRowsPerLine) +
                  " dots; written back over itself at " + SizeText(PaperWidth(), PaperHeight()) +
                  " it would lose some. ",
              {InputName, "raised dots lie outside " + SizeText(PaperWidth(), PaperHeight()) +
                              "; name another output file"});
}
