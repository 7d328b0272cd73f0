#include "app/proof/make_proof.h"

#include <cctype>
#include <cstdlib>
#include <cstring>
#include <optional>

#include "app/error_messages.h"
#include "app/proof/proof_writer.h"
#include "document/braille_text.h"
#include "document/graphic_bytes.h"
#include "document/graphic_file.h"
#include "document/graphic_shape.h"
#include "document/paper_switches.h"
#include "platform/file_name_part.h"
#include "platform/file_stream.h"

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

// Opens the graphic and leaves it at its start; the refusal when it cannot
// be read or is no braille graphic.
std::optional<TProofOutcome> OpenGraphic(TFileStream& in, const std::string& name) {
  in.Init(name, StreamMode::ReadExisting, 65536);
  if (in.Status != stOk) return ProofRefusal(in.Status, InputFileError(name));
  std::uint8_t opening[sizeof kGraOpening] = {};
  in.Read(opening, sizeof opening);
  if (in.Status == stError) return ProofRefusal(in.Status, InputFileError(name));
  // The converter reads any bytes as a graphic; a proof of some other file
  // would be an empty sheet that looks like an answer.
  if (in.Status != stOk || std::memcmp(opening, kGraOpening, sizeof opening) != 0) {
    return ProofRefusal(10, "Input file \"" + name +
                           "\" is not a braille graphic: it does not begin with the embosser's opening bytes. ");
  }
  in.Seek(0);
  return std::nullopt;
}

TLayoutResult LayOut(const PaperSwitches& paper, const TProofRequest& request) {
  TLayoutRequest wanted;
  wanted.SizeIndex = paper.SizeIndex;
  wanted.Columns = paper.Paper().Width;
  wanted.Rows = paper.Paper().Height;
  wanted.Pitch = request.Pitch;
  wanted.Dot = request.Dot;
  wanted.Margin = request.Margin;
  return LayOutPage(wanted);
}

// Writes the proof once the graphic is read; the input is closed first.
std::optional<TProofOutcome> WriteOutput(TFileStream& in, const TProofRequest& request, TOutputKind kind,
                                         const std::optional<TPageLayout>& layout, const TDotMatrix& matrix,
                                         PaperSize paper) {
  const std::string extra = OutputFileError(request.OutputName);
  in.Done();
  TFileStream out;
  out.Init(request.OutputName, StreamMode::Create, 65536);
  if (out.Status != stOk) return ProofRefusal(out.Status, extra);
  if (kind == TOutputKind::Text) {
    const std::string text = BrailleText(matrix, paper.Width, paper.Height);
    out.Write(text.data(), text.size());
  } else {
    const TProofKind proof = kind == TOutputKind::Pdf ? TProofKind::Pdf
                             : kind == TOutputKind::Svg ? TProofKind::Svg
                                                        : TProofKind::Png;
    const bool drawn = WriteProof(proof, *layout, matrix, std::string(FileNamePart(request.InputName)), out);
    // The drawing library fails only for want of memory when the stream is sound.
    if (!drawn && out.Status == stOk) return ProofRefusal(5, "");
  }
  if (out.Status != stOk) return ProofRefusal(out.Status, extra);
  // The file takes the name only now, whole.
  out.Done();
  if (out.Status != stOk) return ProofRefusal(out.Status, extra);
  return std::nullopt;
}

}  // namespace

TProofOutcome ProofRefusal(int code, const std::string& extra) {
  return {std::abs(code), extra + std::string(ErrorMessage(code)), {}};
}

TProofOutcome MakeProof(const TProofRequest& request) {
  if (!request.Problem.empty()) return {2, request.Problem + "See dudivizi-proof --help.", {}};
  if (request.InputName.empty()) return ProofRefusal(2, "");
  const std::optional<TOutputKind> kind = request.OutputName.empty() ? std::optional<TOutputKind>(TOutputKind::Text)
                                                                      : OutputKind(request.OutputName);
  if (!kind) return ProofRefusal(10, "Unable detect output file \"" + request.OutputName + "\" format. ");

  // The paper size as the converter reads it from its switches, else the file's own.
  PaperSwitches paper = ReadPaperSwitches(request.SizeSwitches);
  TFileStream in;
  if (auto refused = OpenGraphic(in, request.InputName)) return *refused;
  if (!paper.Given) {
    const PaperChoice written = PaperForShape(ReadGraphicShape(in), paper.Sizes);
    paper.SizeIndex = written.SizeIndex;
    paper.Sizes[written.SizeIndex] = written.Size;
  }
  if (in.Status != stOk) return ProofRefusal(in.Status, InputFileError(request.InputName));
  if (!PaperInLimits(paper.Paper())) return ProofRefusal(7, "");
  if (!request.OutputName.empty() && in.IsSameFile(request.OutputName)) {
    return ProofRefusal(3, "Output file \"" + request.OutputName + "\" would overwrite the braille graphic. ");
  }
  // The text has no sheet: only a drawing is refused for one its dots do not fit.
  std::optional<TPageLayout> layout;
  if (kind != TOutputKind::Text) {
    const TLayoutResult laidOut = LayOut(paper, request);
    if (!laidOut.Layout) return {7, laidOut.Problem, {}};
    layout = laidOut.Layout;
  }

  TDotMatrix matrix{};
  ReadGraphic(in, paper.Paper(), matrix);
  if (request.OutputName.empty()) return {0, {}, BrailleText(matrix, paper.Paper().Width, paper.Paper().Height)};
  if (auto refused = WriteOutput(in, request, *kind, layout, matrix, paper.Paper())) return *refused;
  return {};
}
