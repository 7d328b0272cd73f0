// Writing the dot matrix to a braille graphic file and reading one back.
#include <gtest/gtest.h>

#include <csignal>
#include <random>
#include <sys/resource.h>

#include "picture_files.h"

namespace {

// An application on the given paper size writing to out.gra in a fresh folder.
struct Graphic {
  explicit Graphic(PaperSize paper) {
    app->Con = &console;
    app->PaperSizes[9] = paper;
    app->SizeIndex = 9;
    app->OutputName = folder / "out.gra";
  }
  Bytes Write() {
    app->WriteGraphicFile();
    return TempFolder::Read(app->OutputName);
  }
  // Reads the file's bytes into a zeroed matrix.
  void Read(const Bytes& file) {
    folder.Write("in.gra", file);
    app->Matrix.fill({});
    app->InputName = folder / "in.gra";
    app->InStream.Init(app->InputName, StreamMode::ReadExisting, 4096);
    app->ReadGraphicFile();
  }
  TempFolder folder;
  RecordingConsole console;
  std::unique_ptr<TGraphicApp> app = std::make_unique<TGraphicApp>();
};

const Art kEmpty(kMatrixRows, std::string(kMatrixCols, '.'));

Bytes Text(const std::string& text) { return Bytes(text.begin(), text.end()); }

Bytes Framed(const std::string& lines) {
  Bytes out = {0x1B, 0x35, 0x00, 0x1B, 0x07};
  for (char c : lines) {
    if (c == '\n') {
      out.push_back(0x0D);
      out.push_back(0x0A);
    } else {
      out.push_back(static_cast<std::uint8_t>(c));
    }
  }
  out.insert(out.end(), {0x1B, 0x06, 0x1A});
  return out;
}

TEST(WriteGraphicFile, FramesOneLinePerFourDotRows) {
  Graphic all({2, 2});
  for (int y = 0; y < 2; ++y) all.app->Matrix[y] = {1, 1};
  EXPECT_EQ(all.Write(), (Bytes{0x1B, 0x35, 0x00, 0x1B, 0x07, 0x43, 0x43, 0x0D, 0x0A, 0x1B, 0x06, 0x1A}));

  // Columns: only the top dot, only the second, the first and fourth, all
  // four, none; then a last line of two rows.
  Graphic cells({5, 6});
  auto& m = cells.app->Matrix;
  m[0][0] = m[1][1] = m[0][2] = m[3][2] = 1;
  for (int y = 0; y < 4; ++y) m[y][3] = 1;
  m[4][0] = m[5][1] = m[4][2] = m[5][2] = 1;
  m[6][0] = m[0][5] = 1;  // beyond the paper: not written
  m[1][4] = 2;            // only the lowest bit counts
  EXPECT_EQ(cells.Write(), Framed("ABIO \nABC  \n"));
}

TEST(WriteGraphicFile, EmptyDefaultPaperIs2192Bytes) {
  Graphic empty({76, 112});
  empty.app->SizeIndex = 0;
  std::string lines;
  for (int i = 0; i < 28; ++i) lines += std::string(76, ' ') + "\n";
  const Bytes file = empty.Write();
  EXPECT_EQ(file.size(), 2192u);
  EXPECT_EQ(file, Framed(lines));
}

TEST(WriteGraphicFile, ClosesTheInputFirstSoThatItMayBeReplaced) {
  Graphic same({4, 4});
  same.folder.Write("out.gra", Framed("OOOO\n"));
  same.app->InputName = same.app->OutputName;
  same.app->InStream.Init(same.app->InputName, StreamMode::ReadExisting, 4096);
  same.app->ReadGraphicFile();
  same.app->Matrix[0][0] = 0;
  EXPECT_EQ(same.Write(), Framed("NOOO\n"));
  EXPECT_FALSE(same.app->InStream.IsOpen());
}

TEST(WriteGraphicFile, ReportsAFileThatCannotBeCreated) {
  Graphic missing({4, 4});
  missing.app->OutputName = missing.folder / "no/such/folder.gra";
  EXPECT_EQ(EndCode([&] { missing.app->WriteGraphicFile(); }), 2);
  EXPECT_EQ(missing.console.Output,
            ErrorText("Output file \"" + missing.app->OutputName + "\" error. Cannot initialize stream"));
}

TEST(WriteGraphicFile, ReportsAFailedWriteAndKeepsTheOldFile) {
  // A full device: the bytes cannot be written out when the file is closed.
  Graphic full({4, 4});
  full.app->OutputName = "/dev/full";
  EXPECT_EQ(EndCode([&] { full.app->WriteGraphicFile(); }), 4);
  EXPECT_EQ(full.console.Output, ErrorText("Output file \"/dev/full\" error. Cannot expand stream"));

  // A file size limit: the old file stays as it was.
  Graphic limited({100, 200});
  const Bytes old = Text("old drawing");
  limited.folder.Write("out.gra", old);
  const int code = EndCode([&] {
    struct rlimit saved;
    getrlimit(RLIMIT_FSIZE, &saved);
    struct rlimit small = saved;
    small.rlim_cur = 100;
    setrlimit(RLIMIT_FSIZE, &small);
    signal(SIGXFSZ, SIG_IGN);
    try {
      limited.app->WriteGraphicFile();
    } catch (...) {
      setrlimit(RLIMIT_FSIZE, &saved);
      throw;
    }
    setrlimit(RLIMIT_FSIZE, &saved);
  });
  EXPECT_EQ(code, 4);
  EXPECT_EQ(TempFolder::Read(limited.app->OutputName), old);
}

TEST(ReadGraphicFile, RestoresWhatTheWriterWrote) {
  std::mt19937 random(11);
  for (PaperSize paper : {PaperSize{76, 112}, PaperSize{175, 270}, PaperSize{3, 6}, PaperSize{2, 5}}) {
    Graphic g(paper);
    for (int y = 0; y < paper.Height; ++y)
      for (int x = 0; x < paper.Width; ++x) g.app->Matrix[y][x] = random() % 2;
    const TDotMatrix written = g.app->Matrix;
    const Bytes file = g.Write();
    g.Read(file);
    for (int y = 0; y < paper.Height; ++y)
      for (int x = 0; x < paper.Width; ++x)
        ASSERT_EQ(g.app->Matrix[y][x], written[y][x]) << paper.Width << "x" << paper.Height << " " << y << "," << x;
  }
}

TEST(ReadGraphicFile, IgnoresForeignBytesAndWhatLiesBeyondThePaper) {
  const struct {
    const char* what;
    Bytes file;
    Art dots;  // the top left 8 rows and 4 columns
  } rows[] = {
      {"0x40 does not advance", Text("A@B"), {"#...", ".#..", "....", "...."}},
      {"letters past O, lower case, line feeds", Text("PaZ\n\x1A" "B o\r\nC"),
       {"....", "#...", "....", "....", "#...", "#..."}},
      {"a space advances", Text(" A"), {".#..", "....", "....", "...."}},
      {"0D and any byte end a line", Text("A\rxB"), {"#...", "....", "....", "....", "....", "#..."}},
      {"escape pairs skip a byte", Text("\x1B" "AB\x1B"), {"....", "#...", "....", "...."}},
      {"zero bytes are ignored", Bytes{0x41, 0x00, 0x48}, {"#...", "....", "....", ".#.."}},
      {"wider than the paper", Text("OOOOOO"), {"###.", "###.", "###.", "###."}},
      {"more lines than the paper", Text("A\r\nA\r\nA"), {"#...", "....", "....", "....", "#...", "...."}},
  };
  for (const auto& row : rows) {
    Graphic g({3, 6});
    g.Read(row.file);
    EXPECT_EQ(MatrixArt(*g.app, static_cast<int>(row.dots.size()), 4), row.dots) << row.what;
  }
}

TEST(ReadGraphicFile, RowsOfALineBelowThePaperStillLand) {
  // Paper height 6: the second line holds rows 4 to 7; rows 6 and 7 lie
  // below the paper but inside the matrix.
  Graphic g({3, 6});
  g.Read(Text("\r\nO"));
  EXPECT_EQ(MatrixArt(*g.app, 8, 1), (Art{".", ".", ".", ".", "#", "#", "#", "#"}));
  Graphic last({2, 270});
  std::string lines;
  for (int i = 0; i < 67; ++i) lines += "\r\n";
  last.Read(Text(lines + "O"));
  EXPECT_EQ(last.app->Matrix[268][0], 1);
  EXPECT_EQ(last.app->Matrix[270][0], 1);
}

// Counters that could wrap would bring far-off characters back onto the
// paper: after 65536 spaces a 16-bit column is 0 again, after 16384 line ends
// a 16-bit row is.
TEST(ReadGraphicFile, FarOffCharactersNeverComeBack) {
  Graphic wide({4, 8});
  wide.Read(Text(std::string(65536, ' ') + "OO"));
  EXPECT_EQ(MatrixArt(*wide.app, 271, 176), kEmpty);

  Graphic deep({4, 8});
  std::string lines;
  for (int i = 0; i < 16384; ++i) lines += "\r\n";
  deep.Read(Text(lines + "OO"));
  EXPECT_EQ(MatrixArt(*deep.app, 271, 176), kEmpty);
}

TEST(ReadGraphicFile, EmptyFileLeavesTheMatrixEmpty) {
  Graphic g({4, 8});
  g.Read({});
  EXPECT_EQ(MatrixArt(*g.app, 271, 176), kEmpty);
}

}  // namespace
