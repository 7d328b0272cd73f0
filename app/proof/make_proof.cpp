#include "app/proof/make_proof.h"

#include <cctype>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <optional>
#include <variant>
#include <vector>

#include "app/error_messages.h"
#include "app/proof/display_pages.h"
#include "app/proof/dtms_file.h"
#include "app/proof/proof_writer.h"
#include "document/braille_text.h"
#include "document/braille_translation.h"
#include "document/graphic_bytes.h"
#include "document/graphic_file.h"
#include "document/graphic_shape.h"
#include "document/paper_switches.h"
#include "platform/file_name_part.h"
#include "platform/file_stream.h"
#include "platform/program_files.h"

namespace {

enum class TOutputKind { Pdf, Svg, Png, Text, Dtms };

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
  if (ending == "dtms") return TOutputKind::Dtms;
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

// Where the raised dots lie that the paper leaves out: the columns right of
// it, the rows below it.
std::string LostDotsText(const std::string& name, const GraphicShape& shape, PaperSize paper) {
  auto range = [](const std::string& what, int first, int last) {
    if (first == last) return what + " " + std::to_string(first);
    return what + "s " + std::to_string(first) + " to " + std::to_string(last);
  };
  std::string where;
  if (shape.RaisedWidth > paper.Width) where = range("column", paper.Width + 1, shape.RaisedWidth);
  if (shape.RaisedHeight > paper.Height) {
    where += (where.empty() ? "" : " and ") + range("row", paper.Height + 1, shape.RaisedHeight);
  }
  return "Input file \"" + name + "\" has raised dots in " + where + ", outside the paper of " +
         std::to_string(paper.Width) + " x " + std::to_string(paper.Height) + " dots. ";
}

// The sheet of the paper, or of one display page (a size of its own).
TLayoutResult LayOut(const PaperSwitches& paper, const TProofRequest& request) {
  TLayoutRequest wanted;
  wanted.SizeIndex = request.Display ? kCustomSizeIndex : paper.SizeIndex;
  wanted.Columns = request.Display ? request.Display->Width : paper.Paper().Width;
  wanted.Rows = request.Display ? request.Display->Height : paper.Paper().Height;
  wanted.Pitch = request.Pitch;
  wanted.Dot = request.Dot;
  wanted.Margin = request.Margin;
  return LayOutPage(wanted);
}

// Creates the file and writes it through write, whole or not at all; write
// gives false when the drawing library failed.
std::optional<TProofOutcome> WriteFile(const std::string& name, const std::function<bool(TFileStream&)>& write) {
  const std::string extra = OutputFileError(name);
  TFileStream out;
  out.Init(name, StreamMode::Create, 65536);
  if (out.Status != stOk) return ProofRefusal(out.Status, extra);
  const bool drawn = write(out);
  // The drawing library fails only for want of memory when the stream is sound.
  if (!drawn && out.Status == stOk) return ProofRefusal(5, "");
  if (out.Status != stOk) return ProofRefusal(out.Status, extra);
  // The file takes the name only now, whole.
  out.Done();
  if (out.Status != stOk) return ProofRefusal(out.Status, extra);
  return std::nullopt;
}

std::function<bool(TFileStream&)> TextWriter(const std::string& text) {
  return [text](TFileStream& out) {
    out.Write(text.data(), text.size());
    return true;
  };
}

// The name of page `page` (from 1) of a proof named name: "plan-2.png" of "plan.png".
std::string PageFileName(const std::string& name, std::size_t page) {
  const std::size_t folder = name.size() - FileNamePart(name).size();
  std::size_t dot = name.rfind('.');
  if (dot == std::string::npos || dot < folder) dot = name.size();
  return name.substr(0, dot) + "-" + std::to_string(page) + name.substr(dot);
}

// The graphic's name for its pages: the input's file name without its ending.
std::string GraphicName(const std::string& inputName) {
  const std::string_view file = FileNamePart(inputName);
  return std::string(file.substr(0, file.rfind('.')));
}

struct TDisplayProof {
  TDisplaySize Size;
  std::vector<TDotMatrix> Pages;
};

TDisplayProof DisplayProof(const TDotMatrix& matrix, PaperSize paper, TDisplaySize size) {
  TDisplayProof proof{size, {}};
  for (const TDisplayPage& page : DisplayPages(matrix, paper, size)) proof.Pages.push_back(PageDots(matrix, paper, page, size));
  return proof;
}

// Every page's braille text, a paragraph each (an empty line between them).
std::string PagesText(const TDisplayProof& proof) {
  std::string text;
  for (const TDotMatrix& page : proof.Pages) {
    if (!text.empty()) text += '\n';
    text += BrailleText(page, proof.Size.Width, proof.Size.Height);
  }
  return text;
}

// The DotPad's file of the pages, each with its line "NAME, page I of N" in
// braille by the table of the user's language; the refusal when the line
// cannot be translated.
std::variant<std::string, TProofOutcome> DtmsOf(const TDisplayProof& proof, const TProofRequest& request) {
  TBrailleTranslator translator(ProgramFile(request.ProgramPath, "lib/dudivizi", kBrailleModuleFile));
  const char* locale = std::getenv("LC_ALL");
  if (!locale || !*locale) locale = std::getenv("LANG");
  const std::string table = translator.TableForLocale(locale ? locale : "");
  TDtmsDocument document;
  document.FileName = std::string(FileNamePart(request.OutputName));
  document.Title = GraphicName(request.InputName);
  document.Language = DotPadLanguage(table);
  for (std::size_t i = 0; i < proof.Pages.size(); ++i) {
    TDtmsPage page;
    page.Graphic = DisplayCells(proof.Pages[i], proof.Size);
    page.Plain = document.Title + ", page " + std::to_string(i + 1) + " of " + std::to_string(proof.Pages.size());
    TBrailleTranslation line = translator.Translate(page.Plain, table);
    if (!line.Ok()) return ProofRefusal(10, line.Failure + " ");
    page.Braille = std::move(line.Cells);
    document.Pages.push_back(std::move(page));
  }
  return DtmsText(document);
}

// Writes the proof once the graphic is read; the input is closed first.
std::optional<TProofOutcome> WriteOutput(TFileStream& in, const TProofRequest& request, TOutputKind kind,
                                         const std::optional<TPageLayout>& layout, const TDotMatrix& matrix,
                                         PaperSize paper) {
  in.Done();
  const std::string title(FileNamePart(request.InputName));
  const auto drawing = [&](const TDotMatrix& dots) {
    const TProofKind proof = kind == TOutputKind::Pdf ? TProofKind::Pdf
                             : kind == TOutputKind::Svg ? TProofKind::Svg
                                                        : TProofKind::Png;
    return [&, proof](TFileStream& out) { return WriteProof(proof, *layout, dots, title, out); };
  };
  if (kind == TOutputKind::Dtms) {
    auto dtms = DtmsOf(DisplayProof(matrix, paper, kDotPadSize), request);
    if (auto* refused = std::get_if<TProofOutcome>(&dtms)) return *refused;
    return WriteFile(request.OutputName, TextWriter(std::get<std::string>(dtms)));
  }
  if (!request.Display) {
    if (kind == TOutputKind::Text) return WriteFile(request.OutputName, TextWriter(BrailleText(matrix, paper.Width, paper.Height)));
    return WriteFile(request.OutputName, drawing(matrix));
  }
  const TDisplayProof pages = DisplayProof(matrix, paper, *request.Display);
  if (kind == TOutputKind::Text) return WriteFile(request.OutputName, TextWriter(PagesText(pages)));
  for (std::size_t i = 0; i < pages.Pages.size(); ++i) {
    if (auto refused = WriteFile(PageFileName(request.OutputName, i + 1), drawing(pages.Pages[i]))) return refused;
  }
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
  if (request.Display && (kind == TOutputKind::Pdf || kind == TOutputKind::Svg)) {
    return {2, "Option \"--display\" makes pages of PNG and text proofs, not of a PDF or SVG sheet. "
               "See dudivizi-proof --help.", {}};
  }
  if (request.Display && kind == TOutputKind::Dtms && *request.Display != kDotPadSize) {
    return {2, "A .dtms file holds the DotPad's 60 x 40 dots; option \"--display\" is for PNG and text proofs. "
               "See dudivizi-proof --help.", {}};
  }

  // The paper size as the converter reads it from its switches, else the file's own.
  PaperSwitches paper = ReadPaperSwitches(request.SizeSwitches);
  TFileStream in;
  if (auto refused = OpenGraphic(in, request.InputName)) return *refused;
  const GraphicShape shape = ReadGraphicShape(in);
  if (!paper.Given) {
    const PaperChoice written = PaperForShape(shape, paper.Sizes);
    paper.SizeIndex = written.SizeIndex;
    paper.Sizes[written.SizeIndex] = written.Size;
  }
  if (in.Status != stOk) return ProofRefusal(in.Status, InputFileError(request.InputName));
  if (!PaperInLimits(paper.Paper())) {
    const std::optional<LoneCustomSide> lone = LoneCustomSideOf(paper);
    return ProofRefusal(7, lone ? lone->Message() : "");
  }
  // A proof that leaves out raised dots would pass for the whole drawing.
  if (!GraphicFits(shape, paper.Paper())) return ProofRefusal(7, LostDotsText(request.InputName, shape, paper.Paper()));
  if (!request.OutputName.empty() && in.IsSameFile(request.OutputName)) {
    return ProofRefusal(3, "Output file \"" + request.OutputName + "\" would overwrite the braille graphic. ");
  }
  // The text has no sheet: only a drawing is refused for one its dots do not fit.
  std::optional<TPageLayout> layout;
  if (kind != TOutputKind::Text && kind != TOutputKind::Dtms) {
    const TLayoutResult laidOut = LayOut(paper, request);
    if (!laidOut.Layout) return {7, laidOut.Problem, {}};
    layout = laidOut.Layout;
  }

  TDotMatrix matrix{};
  ReadGraphic(in, paper.Paper(), matrix);
  if (request.OutputName.empty()) {
    if (request.Display) return {0, {}, PagesText(DisplayProof(matrix, paper.Paper(), *request.Display))};
    return {0, {}, BrailleText(matrix, paper.Paper().Width, paper.Paper().Height)};
  }
  if (auto refused = WriteOutput(in, request, *kind, layout, matrix, paper.Paper())) return *refused;
  return {};
}
