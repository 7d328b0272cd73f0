// The built dudivizi-proof as a user runs it: its PDF, SVG and PNG read back
// with independent tools (poppler's renderer, librsvg, libpng through cairo)
// and every dot found where the embosser puts it; its braille text read back
// to the same dots; its refusals.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <sys/resource.h>
#include <sys/stat.h>

#include "support/child_process.h"

#include "proof_files.h"

namespace {

constexpr double kTolerance = 0.05;  // mm
constexpr double kPoint = 25.4 / 72;  // mm

struct Sheet {
  double Width, Height;
};
constexpr Sheet kA4Portrait{210, 297}, kA4Landscape{297, 210}, kA3Portrait{297, 420}, kA3Landscape{420, 297};

struct ProofCase {
  const char* Name;
  int Width, Height;  // of the graphic in the file
  std::vector<std::string> Words;
  Sheet Paper;
  double Pitch;
  double MarginLeft = -1, MarginTop = -1;  // below 0: the dots centred

  SheetPlaces Places() const {
    const bool centred = MarginLeft < 0;
    return {Paper.Width, Paper.Height, Pitch,
            centred ? (Paper.Width - Width * Pitch) / 2 + Pitch / 2 : MarginLeft,
            centred ? (Paper.Height - Height * Pitch) / 2 + Pitch / 2 : MarginTop};
  }
};

// Every predefined size taken from the file itself (one also named by its
// switch), and two custom sizes: one on A3 across because it fits nothing
// smaller, one from the file's shape placed by a margin.
const ProofCase kCases[] = {
    {"s1", 76, 112, {}, kA4Portrait, 2.5},
    {"s2", 95, 140, {"-s2"}, kA4Portrait, 2.0},
    {"s3", 118, 176, {}, kA4Portrait, 1.6},
    {"s4", 101, 80, {}, kA4Landscape, 2.5},
    {"s5", 126, 100, {}, kA4Landscape, 2.0},
    {"s6", 157, 124, {}, kA4Landscape, 1.6},
    {"s7", 101, 160, {}, kA3Portrait, 2.5},
    {"s8", 126, 200, {}, kA3Portrait, 2.0},
    {"s9", 157, 252, {}, kA3Portrait, 1.6},
    {"custom_a3_across", 150, 140, {"-w150h140", "--pitch", "2"}, kA3Landscape, 2.0},
    {"custom_with_margin", 60, 48, {"--margin=20.5,31", "--dot", "1.2"}, kA4Portrait, 2.5, 20.5, 31},
};

std::string PrintName(const testing::TestParamInfo<ProofCase>& info) { return info.param.Name; }
void PrintTo(const ProofCase& c, std::ostream* out) { *out << c.Name; }

struct Proof {
  explicit Proof(const ProofCase& c, const std::string& out, unsigned seed = 1)
      : grid(DotGrid::Random(c.Width, c.Height, seed)) {
    folder.Write("in.gra", GraBytes(grid));
    std::vector<std::string> words = {"in.gra", out};
    words.insert(words.end(), c.Words.begin(), c.Words.end());
    run = RunProof(folder, words);
  }
  TempFolder folder;
  DotGrid grid;
  ProgramRun run;
};

std::string Read(const std::string& file) {
  std::ifstream in(file, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

class PdfProof : public testing::TestWithParam<ProofCase> {};

TEST_P(PdfProof, PageHasThePaperSizeAndEveryDotItsTruePlace) {
  const ProofCase& c = GetParam();
  Proof proof(c, "out.pdf");
  ASSERT_EQ(proof.run.ExitCode, 0) << proof.run.Err;

  ASSERT_EQ(RunTool(proof.folder, {"sh", "-c", "pdfinfo out.pdf > info.txt"}), 0);
  std::istringstream info(Read(proof.folder / "info.txt"));
  double width = 0, height = 0;
  int pages = 0;
  for (std::string line; std::getline(info, line);) {
    std::sscanf(line.c_str(), "Page size: %lf x %lf", &width, &height);
    std::sscanf(line.c_str(), "Pages: %d", &pages);
  }
  EXPECT_EQ(pages, 1);
  EXPECT_NEAR(width * kPoint, c.Paper.Width, kTolerance);
  EXPECT_NEAR(height * kPoint, c.Paper.Height, kTolerance);

  // 600 dpi leaves two pixels of white between dots 1.6 mm apart.
  ASSERT_EQ(RunTool(proof.folder, {"pdftoppm", "-r", "600", "-gray", "-singlefile", "out.pdf", "page"}), 0);
  const GreyPicture page = ReadPgm(proof.folder / "page.pgm");
  ASSERT_GT(page.Width, 0);
  EXPECT_EQ(MatchDots(DarkBlobs(page, 600), proof.grid, c.Places(), kTolerance), "");
}

INSTANTIATE_TEST_SUITE_P(EverySize, PdfProof, testing::ValuesIn(kCases), PrintName);

class SvgProof : public testing::TestWithParam<ProofCase> {};

TEST_P(SvgProof, SameSheetAsThePdf) {
  const ProofCase& c = GetParam();
  Proof proof(c, "out.svg");
  ASSERT_EQ(proof.run.ExitCode, 0) << proof.run.Err;
  const std::string svg = Read(proof.folder / "out.svg");
  double width = 0, height = 0;
  const std::size_t at = svg.find("<svg ");
  ASSERT_NE(at, std::string::npos);
  std::sscanf(svg.c_str() + svg.find("width=\"", at), "width=\"%lfpt\"", &width);
  std::sscanf(svg.c_str() + svg.find("height=\"", at), "height=\"%lfpt\"", &height);
  EXPECT_NEAR(width * kPoint, c.Paper.Width, kTolerance);
  EXPECT_NEAR(height * kPoint, c.Paper.Height, kTolerance);

  ASSERT_EQ(RunTool(proof.folder, {"rsvg-convert", "-d", "600", "-p", "600", "-b", "white", "-o", "page.png",
                                   "out.svg"}),
            0);
  EXPECT_EQ(MatchDots(DarkBlobs(ReadPng(proof.folder / "page.png"), 600), proof.grid, c.Places(), kTolerance), "");
}

INSTANTIATE_TEST_SUITE_P(TwoSizes, SvgProof, testing::Values(kCases[8], kCases[10]), PrintName);

}  // namespace

namespace {

std::uint32_t BigEndian(const std::string& bytes, std::size_t at) {
  std::uint32_t value = 0;
  for (int k = 0; k < 4; ++k) value = value << 8 | static_cast<unsigned char>(bytes[at + k]);
  return value;
}

// The closest dots and the frame's grey line leave no room for anything else.
TEST(PngProof, ShowsEveryRaisedDotAndTheFrameAndNothingElse) {
  const ProofCase& c = kCases[2];  // A4 portrait, dots 1.6 mm apart
  Proof proof(c, "out.png", 7);
  ASSERT_EQ(proof.run.ExitCode, 0) << proof.run.Err;

  const std::string bytes = Read(proof.folder / "out.png");
  // 300 dpi is 11811 pixels per metre, in a pHYs chunk right after the header.
  ASSERT_GT(bytes.size(), 54u);
  EXPECT_EQ(bytes.substr(37, 4), "pHYs");
  EXPECT_EQ(BigEndian(bytes, 41), 11811u);
  EXPECT_EQ(BigEndian(bytes, 45), 11811u);
  EXPECT_EQ(bytes[49], 1);

  const GreyPicture page = ReadPng(proof.folder / "out.png");
  EXPECT_EQ(page.Width, 2480);   // 210 mm
  EXPECT_EQ(page.Height, 3508);  // 297 mm
  const SheetPlaces places = c.Places();
  EXPECT_EQ(MatchDots(DarkBlobs(page, 300), proof.grid, places, kTolerance), "");

  // Every pixel that is not white belongs to a raised dot or to the frame
  // just outside the dot area, and the frame is grey all round.
  const double pixel = 25.4 / 300;
  const double left = places.FirstX - c.Pitch / 2, top = places.FirstY - c.Pitch / 2;
  const double right = left + c.Width * c.Pitch, bottom = top + c.Height * c.Pitch;
  int strays = 0, frameGrey = 0, frameOther = 0;
  for (int y = 0; y < page.Height; ++y) {
    for (int x = 0; x < page.Width; ++x) {
      if (page.At(x, y) == 255) continue;
      const double mx = (x + 0.5) * pixel, my = (y + 0.5) * pixel;
      const bool inside = mx > left && mx < right && my > top && my < bottom;
      const bool nearFrame = !inside && mx > left - 4 * pixel && mx < right + 4 * pixel &&
                             my > top - 4 * pixel && my < bottom + 4 * pixel;
      if (nearFrame) {
        (std::abs(page.At(x, y) - 153) <= 2 ? frameGrey : frameOther) += 1;
        continue;
      }
      const long column = std::lround((mx - places.FirstX) / c.Pitch), row = std::lround((my - places.FirstY) / c.Pitch);
      const bool onDot = inside && proof.grid.Dots[row][column] &&
                         std::hypot(mx - places.FirstX - column * c.Pitch, my - places.FirstY - row * c.Pitch) <
                             0.75 + pixel;
      if (!onDot && ++strays < 5) ADD_FAILURE() << "stray pixel " << x << ", " << y << ": " << int(page.At(x, y));
    }
  }
  EXPECT_EQ(strays, 0);
  // Two pixels wide all round, the corners with their antialiased edges.
  const int perimeter = static_cast<int>(2 * (right - left + bottom - top) / pixel);
  EXPECT_GE(frameGrey, 2 * perimeter - 40);
  EXPECT_LE(frameOther, 40);
}

// Code points of the text, line by line, read as a braille display reads them.
std::vector<std::vector<char32_t>> BrailleLines(const std::string& text) {
  std::vector<std::vector<char32_t>> lines(1);
  for (std::size_t i = 0; i < text.size();) {
    const auto b = static_cast<unsigned char>(text[i]);
    if (b == '\n') {
      lines.emplace_back();
      ++i;
    } else if ((b & 0xF0) == 0xE0 && i + 2 < text.size()) {
      lines.back().push_back(static_cast<char32_t>((b & 0x0F) << 12 | (text[i + 1] & 0x3F) << 6 | (text[i + 2] & 0x3F)));
      i += 3;
    } else {
      lines.back().push_back(0xFFFD);  // nothing a braille graphic's text may hold
      ++i;
    }
  }
  if (lines.back().empty()) lines.pop_back();
  return lines;
}

// Unicode's numbering: dots 1, 2, 3, 7 down the left column, 4, 5, 6, 8 down
// the right; dot n is bit n - 1 above U+2800.
constexpr int kLeftDots[4] = {1, 2, 3, 7}, kRightDots[4] = {4, 5, 6, 8};

DotGrid GridFromBraille(const std::vector<std::vector<char32_t>>& lines, int width, int height) {
  DotGrid grid(width, height);
  for (std::size_t line = 0; line < lines.size(); ++line) {
    for (std::size_t cell = 0; cell < lines[line].size(); ++cell) {
      const char32_t bits = lines[line][cell] - 0x2800;
      for (int j = 0; j < 4; ++j) {
        for (int side = 0; side < 2; ++side) {
          const int dot = side == 0 ? kLeftDots[j] : kRightDots[j];
          const std::size_t row = line * 4 + j, column = cell * 2 + side;
          if ((bits >> (dot - 1) & 1) && row < static_cast<std::size_t>(height) &&
              column < static_cast<std::size_t>(width)) {
            grid.Dots[row][column] = 1;
          } else if (bits >> (dot - 1) & 1) {
            grid.Width = -1;  // a dot off the graphic: no grid equals this
          }
        }
      }
    }
  }
  return grid;
}

TEST(BrailleTextProof, EveryColumnPatternBesideEveryOtherGivesAll256Cells) {
  // Cell k of line L: the left column holds pattern L, the right pattern k.
  DotGrid grid(32, 64);
  std::u32string want;
  for (int line = 0; line < 16; ++line) {
    for (int cell = 0; cell < 16; ++cell) {
      char32_t code = 0x2800;
      for (int j = 0; j < 4; ++j) {
        grid.Dots[line * 4 + j][cell * 2] = line >> j & 1;
        grid.Dots[line * 4 + j][cell * 2 + 1] = cell >> j & 1;
        if (line >> j & 1) code |= 1u << (kLeftDots[j] - 1);
        if (cell >> j & 1) code |= 1u << (kRightDots[j] - 1);
      }
      want += code;
    }
    want += U'\n';
  }
  TempFolder folder;
  folder.Write("all.gra", GraBytes(grid));
  const ProgramRun run = RunProof(folder, {"all.gra"});
  ASSERT_EQ(run.ExitCode, 0) << run.Err;
  std::u32string got;
  for (const auto& line : BrailleLines(run.Out)) got += std::u32string(line.begin(), line.end()) + U'\n';
  EXPECT_TRUE(got == want);
  std::set<char32_t> cells(got.begin(), got.end());
  EXPECT_EQ(cells.size(), 257u);  // the 256 cells and the line end
  EXPECT_EQ(run.Err, "");
}

// Odd widths end in a half cell, heights that are no multiple of four in a
// short line; the text file and standard output hold the same. The text
// needs no sheet: the largest size fits none at 2.5 mm, yet its text is written.
TEST(BrailleTextProof, ReadBackGivesTheSameDots) {
  const struct {
    int Width, Height;
    std::vector<std::string> Words;
  } cases[] = {{76, 112, {}}, {157, 252, {}}, {7, 5, {"-w7h5"}}, {3, 2, {"-w3", "-h2"}}, {175, 270, {}}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.Width) + " x " + std::to_string(c.Height));
    TempFolder folder;
    const DotGrid grid = DotGrid::Random(c.Width, c.Height, static_cast<unsigned>(c.Width), 0.5);
    folder.Write("in.gra", GraBytes(grid));
    std::vector<std::string> toStdout = {"in.gra"}, toFile = {"in.gra", "out.TXT"};
    toStdout.insert(toStdout.end(), c.Words.begin(), c.Words.end());
    toFile.insert(toFile.end(), c.Words.begin(), c.Words.end());
    const ProgramRun run = RunProof(folder, toStdout);
    ASSERT_EQ(run.ExitCode, 0) << run.Err;
    const auto lines = BrailleLines(run.Out);
    ASSERT_EQ(lines.size(), static_cast<std::size_t>((c.Height + 3) / 4));
    for (const auto& line : lines) EXPECT_EQ(line.size(), static_cast<std::size_t>((c.Width + 1) / 2));
    EXPECT_TRUE(GridFromBraille(lines, c.Width, c.Height) == grid);

    ASSERT_EQ(RunProof(folder, toFile).ExitCode, 0);
    EXPECT_EQ(Read(folder / "out.TXT"), run.Out);
  }
}

std::vector<std::string> FolderFiles(const TempFolder& folder) {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(folder.Path())) {
    names.push_back(entry.path().filename().string());
  }
  std::sort(names.begin(), names.end());
  return names;
}

TEST(ProofRefusals, SayWhyEndWithTheirCodeAndWriteNothing) {
  const std::string E = "Error!\n   ";
  const struct {
    const char* Name;
    std::vector<std::string> Words;
    int Code;
    std::string Message;
  } cases[] = {
      {"no file", {"--dot", "1"}, 2, "Input or output filename required"},
      {"missing", {"nothere.gra", "out.pdf"}, 2, "Input file \"nothere.gra\" error. Cannot initialize stream"},
      {"a folder", {"folder.gra", "out.pdf"}, 2, "Input file \"folder.gra\" error. Cannot initialize stream"},
      {"not a braille graphic", {"picture.gra", "out.pdf"}, 10,
       "Input file \"picture.gra\" is not a braille graphic: it does not begin with the embosser's opening bytes. "},
      {"empty", {"empty.gra"}, 10,
       "Input file \"empty.gra\" is not a braille graphic: it does not begin with the embosser's opening bytes. "},
      {"unknown ending", {"good.gra", "out.doc"}, 10, "Unable detect output file \"out.doc\" format. "},
      {"no ending", {"good.gra", "pdf"}, 10, "Unable detect output file \"pdf\" format. "},
      {"missing folder", {"good.gra", "nothere/out.pdf"}, 2,
       "Output file \"nothere/out.pdf\" error. Cannot initialize stream"},
      // One side alone is named with the one it needs, as the converter names it.
      {"only a height", {"good.gra", "out.pdf", "-h150"}, 7,
       "Switch -h150 needs -w too: a custom size takes both (-wNNNh150). Output image dimentions out of range"},
      {"only a width, its value a word of its own", {"good.gra", "out.pdf", "-w", "60"}, 7,
       "Switch -w60 needs -h too: a custom size takes both (-w60hNNN). Output image dimentions out of range"},
      {"no side at all", {"good.gra", "out.pdf", "-w0h0"}, 7, "Output image dimentions out of range"},
      {"too large for A3", {"good.gra", "out.png", "-w175h270", "--pitch", "1.6"}, 7,
       "175 x 270 dots 1.6 mm apart do not fit on A3, upright or across (297 mm x 420 mm). "},
      {"margin pushes dots off", {"good.gra", "out.svg", "--margin", "100,10"}, 7,
       "76 x 112 dots 2.5 mm apart, with that margin, do not fit on A4 portrait (210 mm x 297 mm). "},
      {"dot wider than the distance", {"good.gra", "out.pdf", "--dot", "2.6"}, 7,
       "The dot diameter 2.6 mm is outside 0.5 mm to the dot distance 2.5 mm. "},
      {"pitch of a predefined size", {"good.gra", "out.pdf", "--pitch", "2"}, 7,
       "--pitch is for a custom size: -s1 has its dots 2.5 mm apart (-w76h112 is the same size as a custom one). "},
      {"unknown option", {"good.gra", "out.pdf", "--colour", "red"}, 2,
       "Unknown option \"--colour\". See dudivizi-proof --help."},
      {"not a number", {"good.gra", "out.pdf", "--dot", "big"}, 2,
       "Option \"--dot\" needs a number of millimetres, not \"big\". See dudivizi-proof --help."},
      {"over the graphic itself", {"graphic.txt", "./graphic.txt"}, 3,
       "Output file \"./graphic.txt\" would overwrite the braille graphic. Sorry, I need output filename?"},
      // A paper that would leave raised dots out of the proof, for every kind of proof.
      {"paper cuts columns and rows", {"drawn.gra", "out.pdf", "-s1"}, 7,
       "Input file \"drawn.gra\" has raised dots in columns 77 to 120 and rows 113 to 140, outside the paper of "
       "76 x 112 dots. Output image dimentions out of range"},
      {"paper cuts rows", {"drawn.gra", "-w120h139"}, 7,
       "Input file \"drawn.gra\" has raised dots in row 140, outside the paper of 120 x 139 dots. "
       "Output image dimentions out of range"},
      {"paper cuts a column", {"drawn.gra", "out.txt", "-w119h140"}, 7,
       "Input file \"drawn.gra\" has raised dots in column 120, outside the paper of 119 x 140 dots. "
       "Output image dimentions out of range"},
      {"a third name", {"good.gra", "out.pdf", "other.pdf"}, 2,
       "A third name \"other.pdf\" after the graphic \"good.gra\" and the output \"out.pdf\": one proof is made "
       "of one graphic. See dudivizi-proof --help."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    TempFolder folder;
    const std::vector<unsigned char> good = GraBytes(DotGrid(76, 112));
    folder.Write("good.gra", good);
    folder.Write("graphic.txt", good);
    DotGrid drawn(120, 140);
    drawn.Dots[0][119] = drawn.Dots[139][0] = 1;
    folder.Write("drawn.gra", GraBytes(drawn));
    folder.Write("picture.gra", "BM\x36\x00 not a braille graphic");
    folder.Write("empty.gra", "");
    std::filesystem::create_directory(folder / "folder.gra");
    const std::vector<std::string> before = FolderFiles(folder);
    const ProgramRun run = RunProof(folder, c.Words);
    EXPECT_EQ(run.ExitCode, c.Code);
    EXPECT_EQ(run.Err, E + c.Message + "\n");
    EXPECT_EQ(run.Out, "");
    EXPECT_EQ(FolderFiles(folder), before);
    EXPECT_EQ(Read(folder / "graphic.txt"), std::string(good.begin(), good.end()));
  }
}

// A letter that is no switch and a value out of range get the converter's
// line, named by the proof tool, and the proof (or the refusal) is the one
// of the switches as the converter reads them: -s10 is -s1, -s0 and -x
// nothing. The converter's own letters (-i, -g, -r) are said nothing of.
TEST(ProofWords, SwitchesNotTakenAsWrittenAreSaid) {
  const struct {
    std::vector<std::string> Words, SameAs;
    std::string Notes;
  } cases[] = {
      {{"-x"}, {}, "dudivizi-proof: -x: no such switch; ignored\n"},
      {{"-s10"}, {"-s1"}, "dudivizi-proof: -s10: paper sizes are 1 to 9; -s1 taken\n"},
      {{"-s0", "-w40h20"}, {"-w40h20"}, "dudivizi-proof: -s0: paper sizes are 1 to 9; ignored\n"},
      {{"/s3q", "-d12", "-t0"}, {"-s3"},
       "dudivizi-proof: /q: no such switch; ignored\ndudivizi-proof: -d12: darkness is 0 to 9; -d1 taken\n"
       "dudivizi-proof: -t0: lightness is 1 to 9; ignored\n"},
      {{"-s", "2"}, {"-s2"}, ""},
      {{"-s"}, {}, "dudivizi-proof: -s: needs a digit (paper sizes are 1 to 9); ignored\n"},
      {{"-igr"}, {}, ""},
      // Refused as ever, after the line.
      {{"-xh150"}, {"-h150"}, "dudivizi-proof: -x: no such switch; ignored\n"},
  };
  TempFolder folder;
  folder.Write("in.gra", GraBytes(DotGrid::Random(40, 20, 3, 0.5)));
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Words[0]);
    std::vector<std::string> words = {"in.gra"}, plain = {"in.gra"};
    words.insert(words.end(), c.Words.begin(), c.Words.end());
    plain.insert(plain.end(), c.SameAs.begin(), c.SameAs.end());
    const ProgramRun run = RunProof(folder, words), expected = RunProof(folder, plain);
    EXPECT_EQ(run.ExitCode, expected.ExitCode);
    EXPECT_EQ(run.Out, expected.Out);
    EXPECT_EQ(run.Err, c.Notes + expected.Err);
  }
  // The switch's paper, not the file's own, where that matters.
  EXPECT_NE(RunProof(folder, {"in.gra", "-s10"}).Out, RunProof(folder, {"in.gra"}).Out);
}

TEST(ProofWords, VersionAndUsageEndAtOnce) {
  TempFolder folder;
  const ProgramRun version = RunProof(folder, {"--version"});
  EXPECT_EQ(version.ExitCode, 0);
  EXPECT_EQ(version.Out, "dudivizi-proof 1.0\n");
  EXPECT_EQ(version.Err, "");
  const ProgramRun usage = RunProof(folder, {"--help"});
  EXPECT_EQ(usage.ExitCode, 0);
  EXPECT_TRUE(usage.Out.starts_with("USAGE: dudivizi-proof FILE.gra [OUT]")) << usage.Out;
  EXPECT_NE(usage.Out.find("dudivizi-proof --help | -? | --version"), std::string::npos);
  EXPECT_TRUE(std::filesystem::is_empty(folder.Path()));
}

// The file is there, but its owner alone may read it.
TEST(ProofRefusals, UnreadableGraphic) {
  TempFolder folder;
  chmod(folder.Path().c_str(), 0777);
  const std::string file = folder.Write("secret.gra", GraBytes(DotGrid(76, 112)));
  chmod(file.c_str(), 0);
  const ProgramRun run = RunProof(folder, {"secret.gra", "out.pdf"}, DropRootRights);
  EXPECT_EQ(run.ExitCode, 2);
  EXPECT_EQ(run.Err, "Error!\n   Input file \"secret.gra\" error. Cannot initialize stream\n");
  EXPECT_FALSE(std::filesystem::exists(folder / "out.pdf"));
}

// A limit on the file size stands for a full disk: the write fails part of
// the way, and neither the proof nor its temporary file is left.
TEST(ProofRefusals, WritingThatFailsLeavesNothing) {
  TempFolder folder;
  folder.Write("in.gra", GraBytes(DotGrid::Random(157, 252, 3)));
  for (const char* out : {"out.png", "out.pdf", "out.txt"}) {
    SCOPED_TRACE(out);
    const ProgramRun run = RunProof(folder, {"in.gra", out}, [] {
      const rlimit small{4096, 4096};
      return signal(SIGXFSZ, SIG_IGN) != SIG_ERR && setrlimit(RLIMIT_FSIZE, &small) == 0;
    });
    EXPECT_EQ(run.ExitCode, 4);
    EXPECT_EQ(run.Err, "Error!\n   Output file \"" + std::string(out) + "\" error. Cannot expand stream\n");
    EXPECT_EQ(FolderFiles(folder), std::vector<std::string>{"in.gra"});
  }
}

}  // namespace
