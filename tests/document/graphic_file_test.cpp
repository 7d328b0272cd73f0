// Writing the dot matrix of a paper to a braille graphic file, reading one
// back, the probe of an output and the rescue file.
#include <gtest/gtest.h>

#include <cerrno>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <random>
#include <sys/resource.h>

#include "document/graphic_file.h"
#include "support/temp_folder.h"

namespace {

namespace fs = std::filesystem;

using Bytes = std::vector<std::uint8_t>;
// Dots drawn as text, top row first: '#' raised, '.' flat.
using Art = std::vector<std::string>;

// A matrix on the given paper, written to out.gra in a fresh folder.
struct Graphic {
  explicit Graphic(PaperSize paper) : paper(paper) {}
  std::string Out() const { return folder / "out.gra"; }
  TFileResult Write() { return WriteGraphic(Out(), StreamMode::Create, matrix, paper); }
  Bytes Written() {
    EXPECT_TRUE(Write().Ok());
    return TempFolder::Read(Out());
  }
  // Reads the file's bytes into a zeroed matrix.
  void Read(const Bytes& file) {
    matrix.fill({});
    TFileStream in;
    in.Init(folder.Write("in.gra", file), StreamMode::ReadExisting, 4096);
    ASSERT_EQ(in.Status, stOk);
    ReadGraphic(in, paper, matrix);
  }
  // The dots of rows 0..rows-1 and columns 0..columns-1.
  Art Dots(int rows, int columns) const {
    Art art;
    for (int y = 0; y < rows; ++y) {
      std::string row;
      for (int x = 0; x < columns; ++x) row += matrix[y][x] ? '#' : '.';
      art.push_back(row);
    }
    return art;
  }
  TempFolder folder;
  PaperSize paper;
  TDotMatrix matrix{};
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

std::vector<std::string> FolderFiles(const TempFolder& folder) {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(folder.Path())) names.push_back(entry.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

TEST(WriteGraphic, FramesOneLinePerFourDotRows) {
  Graphic all({2, 2});
  for (int y = 0; y < 2; ++y) all.matrix[y] = {1, 1};
  EXPECT_EQ(all.Written(), (Bytes{0x1B, 0x35, 0x00, 0x1B, 0x07, 0x43, 0x43, 0x0D, 0x0A, 0x1B, 0x06, 0x1A}));

  // Columns: only the top dot, only the second, the first and fourth, all
  // four, none; then a last line of two rows.
  Graphic cells({5, 6});
  auto& m = cells.matrix;
  m[0][0] = m[1][1] = m[0][2] = m[3][2] = 1;
  for (int y = 0; y < 4; ++y) m[y][3] = 1;
  m[4][0] = m[5][1] = m[4][2] = m[5][2] = 1;
  m[6][0] = m[0][5] = 1;  // beyond the paper: not written
  m[1][4] = 2;            // only the lowest bit counts
  EXPECT_EQ(cells.Written(), Framed("ABIO \nABC  \n"));
}

TEST(WriteGraphic, EmptyDefaultPaperIs2192Bytes) {
  Graphic empty(DefaultPaperSizes[0]);
  std::string lines;
  for (int i = 0; i < 28; ++i) lines += std::string(76, ' ') + "\n";
  const Bytes file = empty.Written();
  EXPECT_EQ(file.size(), 2192u);
  EXPECT_EQ(file, Framed(lines));
}

// A failure is the stream's status and the system's reason; what was in
// place stays, and no temporary file is left beside it.
TEST(WriteGraphic, FailureGivesTheStatusAndTheReasonAndKeepsTheOldFile) {
  Graphic missing({4, 4});
  const TFileResult noFolder = WriteGraphic(missing.folder / "no/such/folder.gra", StreamMode::Create,
                                            missing.matrix, missing.paper);
  EXPECT_EQ(noFolder.Status, stInitError);
  EXPECT_EQ(noFolder.Error, ENOENT);

  // A full device: the bytes cannot be written out when the file is closed.
  const TFileResult full = WriteGraphic("/dev/full", StreamMode::Create, missing.matrix, missing.paper);
  EXPECT_EQ(full.Status, stWriteError);
  EXPECT_EQ(full.Error, ENOSPC);

  // A file size limit stops the write part of the way.
  Graphic limited({100, 200});
  const Bytes old = Text("old drawing");
  limited.folder.Write("out.gra", old);
  struct rlimit saved;
  getrlimit(RLIMIT_FSIZE, &saved);
  struct rlimit small = saved;
  small.rlim_cur = 100;
  setrlimit(RLIMIT_FSIZE, &small);
  const auto previous = signal(SIGXFSZ, SIG_IGN);
  const TFileResult cut = limited.Write();
  setrlimit(RLIMIT_FSIZE, &saved);
  signal(SIGXFSZ, previous);
  EXPECT_EQ(cut.Status, stWriteError);
  EXPECT_EQ(cut.Error, EFBIG);
  EXPECT_EQ(TempFolder::Read(limited.Out()), old);
  EXPECT_EQ(FolderFiles(limited.folder), std::vector<std::string>{"out.gra"});

  // A name that must be new is never replaced.
  const TFileResult taken = WriteGraphic(limited.Out(), StreamMode::CreateNew, limited.matrix, limited.paper);
  EXPECT_EQ(taken.Status, stInitError);
  EXPECT_EQ(taken.Error, EEXIST);
  EXPECT_EQ(TempFolder::Read(limited.Out()), old);
}

TEST(ProbeGraphicOutput, TellsWhetherTheNameCanBeCreatedAndTouchesNothing) {
  TempFolder folder;
  const Bytes old = Text("old drawing");
  folder.Write("there.gra", old);
  fs::create_directory(folder / "folder.gra");
  const struct {
    const char* name;
    std::int16_t status;
    int error;
  } cases[] = {
      {"new.gra", stOk, 0},
      {"there.gra", stOk, 0},
      {"no/such/folder.gra", stInitError, ENOENT},
      {"folder.gra", stInitError, EISDIR},
  };
  for (const auto& c : cases) {
    const TFileResult probed = ProbeGraphicOutput(folder / c.name);
    EXPECT_EQ(probed.Status, c.status) << c.name;
    EXPECT_EQ(probed.Error, c.error) << c.name;
  }
  EXPECT_EQ(FolderFiles(folder), (std::vector<std::string>{"folder.gra", "there.gra"}));
  EXPECT_EQ(TempFolder::Read(folder / "there.gra"), old);
}

TEST(WriteRescueGraphic, TakesTheFirstFreeNameBesideTheOutputElseInTheTemporaryFolder) {
  TempFolder root;
  const std::string out = root / "out", temp = root / "temp/";
  fs::create_directory(out);
  fs::create_directory(temp);
  Graphic g({4, 4});
  g.matrix[1][2] = 1;
  const char* saved = std::getenv("TMPDIR");
  const std::string savedTemp = saved ? saved : "";
  setenv("TMPDIR", temp.c_str(), 1);
  const Bytes file = Framed("  B \n");
  EXPECT_EQ(WriteRescueGraphic(out + "/drawing.gra", g.matrix, g.paper), out + "/drawing-rescue.gra");
  // Taken names are passed over; a name without an ending keeps its whole stem.
  EXPECT_EQ(WriteRescueGraphic(out + "/drawing.gra", g.matrix, g.paper), out + "/drawing-rescue-2.gra");
  EXPECT_EQ(WriteRescueGraphic(out + "/drawing", g.matrix, g.paper), out + "/drawing-rescue-3.gra");
  EXPECT_EQ(TempFolder::Read(out + "/drawing-rescue-2.gra"), file);
  // A folder that is gone sends the rescue to the temporary folder; a name
  // that is all ending is its own stem.
  EXPECT_EQ(WriteRescueGraphic(root / "gone/.gra", g.matrix, g.paper), temp + ".gra-rescue.gra");
  EXPECT_EQ(TempFolder::Read(temp + ".gra-rescue.gra"), file);

  // A name too long for any folder: nothing is written, nothing is left.
  EXPECT_EQ(WriteRescueGraphic(out + "/" + std::string(300, 'x') + ".gra", g.matrix, g.paper), "");
  EXPECT_EQ(FolderFiles(root), (std::vector<std::string>{"out", "temp"}));
  EXPECT_EQ(std::distance(fs::directory_iterator(out), fs::directory_iterator()), 3);
  EXPECT_EQ(std::distance(fs::directory_iterator(temp), fs::directory_iterator()), 1);

  if (saved) {
    setenv("TMPDIR", savedTemp.c_str(), 1);
  } else {
    unsetenv("TMPDIR");
  }
}

TEST(ReadGraphic, RestoresWhatTheWriterWrote) {
  std::mt19937 random(11);
  for (PaperSize paper : {PaperSize{76, 112}, PaperSize{175, 270}, PaperSize{3, 6}, PaperSize{2, 5}}) {
    Graphic g(paper);
    for (int y = 0; y < paper.Height; ++y)
      for (int x = 0; x < paper.Width; ++x) g.matrix[y][x] = random() % 2;
    const TDotMatrix written = g.matrix;
    const Bytes file = g.Written();
    g.Read(file);
    for (int y = 0; y < paper.Height; ++y)
      for (int x = 0; x < paper.Width; ++x)
        ASSERT_EQ(g.matrix[y][x], written[y][x]) << paper.Width << "x" << paper.Height << " " << y << "," << x;
  }
}

TEST(ReadGraphic, IgnoresForeignBytesAndWhatLiesBeyondThePaper) {
  const struct {
    const char* what;
    Bytes file;
    Art dots;  // the top left rows and 4 columns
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
    EXPECT_EQ(g.Dots(static_cast<int>(row.dots.size()), 4), row.dots) << row.what;
  }
}

TEST(ReadGraphic, RowsOfALineBelowThePaperStillLand) {
  // Paper height 6: the second line holds rows 4 to 7; rows 6 and 7 lie
  // below the paper but inside the matrix.
  Graphic g({3, 6});
  g.Read(Text("\r\nO"));
  EXPECT_EQ(g.Dots(8, 1), (Art{".", ".", ".", ".", "#", "#", "#", "#"}));
  Graphic last({2, 270});
  std::string lines;
  for (int i = 0; i < 67; ++i) lines += "\r\n";
  last.Read(Text(lines + "O"));
  EXPECT_EQ(last.matrix[268][0], 1);
  EXPECT_EQ(last.matrix[270][0], 1);
}

// Counters that could wrap would bring far-off characters back onto the
// paper: after 65536 spaces a 16-bit column is 0 again, after 16384 line ends
// a 16-bit row is.
TEST(ReadGraphic, FarOffCharactersNeverComeBack) {
  Graphic wide({4, 8});
  wide.Read(Text(std::string(65536, ' ') + "OO"));
  EXPECT_EQ(wide.Dots(271, 176), kEmpty);

  Graphic deep({4, 8});
  std::string lines;
  for (int i = 0; i < 16384; ++i) lines += "\r\n";
  deep.Read(Text(lines + "OO"));
  EXPECT_EQ(deep.Dots(271, 176), kEmpty);
}

TEST(ReadGraphic, EmptyFileLeavesTheMatrixEmpty) {
  Graphic g({4, 8});
  g.Read({});
  EXPECT_EQ(g.Dots(271, 176), kEmpty);
}

}  // namespace
