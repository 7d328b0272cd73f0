#include "app/proof/make_proof.h"

#include <algorithm>
#include <cctype>
#include <cstring>
#include <optional>

#include "app/file_names.h"
#include "app/proof/proof_writer.h"
#include "document/braille_text.h"
#include "document/graphic_bytes.h"
#include "platform/file_name_part.h"

namespace {

enum class TOutputKind { Pdf, Svg, Png, Text };

// What the output name's ending asks for; the dot is part of the ending.
std::optional<TOutputKind> OutputKind(const std::string& name) {
  const std::string_view file = FileNamePart(name);
  const std::size_t dot = file.rfind('.');
  if (dot == std::string_view::npos) return std::nullopt;
  std::string ending(file.substr(dot + 1));
  for (char& c : ending) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  if (ending == "pdf") return TOutputKind::Pdf;
  if (ending == "svg") return TOutputKind::Svg;
  if (ending == "png") return TOutputKind::Png;
  if (ending == "txt") return TOutputKind::Text;
  return std::nullopt;
}

void OpenGraphic(TGraphicApp& app) {
  const std::string extra = "Input file \"" + app.InputName + "\" error. ";
  app.InStream.Init(app.InputName, StreamMode::ReadExisting, 65536);
  if (app.InStream.Status != stOk) app.ReportError(app.InStream.Status, extra);
  std::uint8_t opening[sizeof kGraOpening] = {};
  app.InStream.Read(opening, sizeof opening);
  if (app.InStream.Status == stError) app.ReportError(app.InStream.Status, extra);
  // The converter reads any bytes as a graphic; a proof of some other file
  // would be an empty sheet that looks like an answer.
  if (app.InStream.Status != stOk || std::memcmp(opening, kGraOpening, sizeof opening) != 0) {
    app.ReportError(10, "Input file \"" + app.InputName +
                            "\" is not a braille graphic: it does not begin with the embosser's opening bytes. ");
  }
  app.InStream.Seek(0);
}

TPageLayout LayOut(TGraphicApp& app, const TProofRequest& request) {
  TLayoutRequest wanted;
  wanted.SizeIndex = app.SizeIndex;
  wanted.Columns = app.PaperWidth();
  wanted.Rows = app.PaperHeight();
  wanted.Pitch = request.Pitch;
  wanted.Dot = request.Dot;
  wanted.Margin = request.Margin;
  const TLayoutResult result = LayOutPage(wanted);
  if (!result.Layout) app.ReportMessage(7, result.Problem);
  return *result.Layout;
}

void WriteOutput(TGraphicApp& app, TOutputKind kind, const std::optional<TPageLayout>& layout) {
  const std::string extra = "Output file \"" + app.OutputName + "\" error. ";
  app.InStream.Done();
  app.OutStream.Init(app.OutputName, StreamMode::Create, 65536);
  if (app.OutStream.Status != stOk) app.ReportError(app.OutStream.Status, extra);
  if (kind == TOutputKind::Text) {
    const std::string text = BrailleText(app.Matrix, app.PaperWidth(), app.PaperHeight());
    app.OutStream.Write(text.data(), text.size());
  } else {
    const TProofKind proof = kind == TOutputKind::Pdf ? TProofKind::Pdf
                             : kind == TOutputKind::Svg ? TProofKind::Svg
                                                        : TProofKind::Png;
    const bool drawn = WriteProof(proof, *layout, app.Matrix, std::string(FileNamePart(app.InputName)), app.OutStream);
    // The drawing library fails only for want of memory when the stream is sound.
    if (!drawn && app.OutStream.Status == stOk) app.ReportError(5, "");
  }
  if (app.OutStream.Status != stOk) app.ReportError(app.OutStream.Status, extra);
  // The file takes the name only now, whole.
  app.OutStream.Done();
  if (app.OutStream.Status != stOk) app.ReportError(app.OutStream.Status, extra);
}

}  // namespace

void MakeProof(TGraphicApp& app, const TProofRequest& request, std::string& standardOutput) {
  if (!request.Problem.empty()) app.ReportMessage(2, request.Problem + "See dudivizi-proof --help.");
  if (request.InputName.empty()) app.ReportError(2, "");
  app.InputName = request.InputName;
  app.OutputName = request.OutputName;
  const std::optional<TOutputKind> kind =
      app.OutputName.empty() ? std::optional<TOutputKind>(TOutputKind::Text) : OutputKind(app.OutputName);
  if (!kind) app.ReportError(10, "Unable detect output file \"" + app.OutputName + "\" format. ");

  // The paper size as the converter reads it from its switches, else the file's own.
  app.Params = request.SizeSwitches;
  app.ReadCommandLine();
  OpenGraphic(app);
  app.TakeGraphicSize();
  if (app.InStream.Status != stOk) app.ReportError(app.InStream.Status, "Input file \"" + app.InputName + "\" error. ");
  app.CheckOutputSize();
  if (!app.OutputName.empty() && app.InStream.IsSameFile(app.OutputName)) {
    app.ReportError(3, "Output file \"" + app.OutputName + "\" would overwrite the braille graphic. ");
  }
  // The text has no sheet: only a drawing is refused for one its dots do not fit.
  const std::optional<TPageLayout> layout =
      kind == TOutputKind::Text ? std::nullopt : std::optional<TPageLayout>(LayOut(app, request));

  app.ReadGraphicFile();
  if (app.OutputName.empty()) {
    standardOutput = BrailleText(app.Matrix, app.PaperWidth(), app.PaperHeight());
    return;
  }
  WriteOutput(app, *kind, layout);
}
