/*
 * Checks the selection of a part of the paper and the blocks of dots it carries. Mark takes a
 * rectangle; moving, flipping or turning it lifts the part, which then floats while the matrix
 * keeps its dots. Place writes the floating part into the matrix, PutBack gives it up, and Delete
 * lowers the dots at the place it came from. A pasted block floats as well, but has no such place.
 * The matrix is handed to each call that needs it, so selection and matrix must be kept in step by
 * the caller.
 */
#include <gtest/gtest.h>

#include <random>

#include "editor/selection.h"
#include "support/dot_pictures.h"

namespace {

// The rectangle is column, row, width and height, so the block is the whole picture, with its
// lowered dots included.
TDotBlock BlockOf(const DotRows& picture) {
  return CopyBlock(MatrixOf(picture), {0, 0, PaperOf(picture).Width, PaperOf(picture).Height});
}

// The paper as the view shows it with the selection over it.
DotRows ShownPicture(const TSelection& selection, const TDotMatrix& matrix, PaperSize paper) {
  // Asks the selection for each dot and collects the answers in a separate matrix, so a floating
  // part can be compared without being put down.
  TDotMatrix shown{};
  for (int row = 0; row < paper.Height; ++row) {
    for (int column = 0; column < paper.Width; ++column) shown[row][column] = selection.Shown(matrix, {column, row});
  }
  return RowsOf(shown, paper);
}

TEST(Selection, FlipsAndTurnsOfABlock) {
  const TDotBlock block = BlockOf({"##.", "..#"});
  EXPECT_EQ(FlippedLeftRight(block), BlockOf({".##", "#.."}));
  EXPECT_EQ(FlippedTopBottom(block), BlockOf({"..#", "##."}));
  // A turn swaps width and height: a dot at column c, row r of a block h high goes to column h - 1
  // - r, row c. Here the dot at column 2, row 1 lands at column 0, row 2.
  EXPECT_EQ(TurnedClockwise(block), BlockOf({".#", ".#", "#."}));

  // The fixed seed gives the same blocks on every run, so a failure can be repeated. Sides run
  // from 1 to 9, which takes in single rows and columns.
  std::mt19937 random(23);
  for (int trial = 0; trial < 20; ++trial) {
    TDotBlock b{1 + static_cast<int>(random() % 9), 1 + static_cast<int>(random() % 9), {}};
    for (int i = 0; i < b.Width * b.Height; ++i) b.Dots.push_back(random() % 2);
    EXPECT_EQ(FlippedLeftRight(FlippedLeftRight(b)), b);
    EXPECT_EQ(FlippedTopBottom(FlippedTopBottom(b)), b);
    EXPECT_EQ(TurnedClockwise(TurnedClockwise(TurnedClockwise(TurnedClockwise(b)))), b);
    EXPECT_EQ(TurnedClockwise(TurnedClockwise(b)), FlippedLeftRight(FlippedTopBottom(b)));
  }
}

const DotRows kPaper = {
    "##....",
    "#.....",
    "......",
    "......",
};

TEST(Selection, AMovedPartFloatsOverTheMatrixUntilItIsPutDown) {
  TDotMatrix matrix = MatrixOf(kPaper);
  const PaperSize paper = PaperOf(kPaper);
  TSelection selection;
  // The corners come in reverse order, and the marked rectangle is still columns 0 to 1, rows 0 to
  // 1.
  selection.Mark({1, 1}, {0, 0}, paper);
  ASSERT_EQ(selection.State(), TSelection::TState::Marked);
  selection.Move(matrix, 3, 1, paper);
  selection.Move(matrix, 0, 1, paper);
  EXPECT_EQ(selection.State(), TSelection::TState::Floating);
  EXPECT_EQ(RowsOf(matrix, paper), kPaper) << "the matrix keeps its dots while the part floats";
  const DotRows moved = {"......", "......", "...##.", "...#.."};
  EXPECT_EQ(ShownPicture(selection, matrix, paper), moved);

  // Putting back is tried on a copy, so that the original still floats and can be placed below.
  TSelection back = selection;
  back.PutBack();
  EXPECT_EQ(back.State(), TSelection::TState::Marked);
  EXPECT_EQ(back.Rect(), (TDotRect{0, 0, 2, 2}));
  EXPECT_EQ(ShownPicture(back, matrix, paper), kPaper);

  EXPECT_TRUE(selection.Place(matrix, paper));
  EXPECT_EQ(selection.State(), TSelection::TState::None);
  EXPECT_EQ(RowsOf(matrix, paper), moved);
}

TEST(Selection, APartKeepsADotOnThePaperAndLosesWhatIsOffItWhenPutDown) {
  TDotMatrix matrix = MatrixOf(kPaper);
  const PaperSize paper = PaperOf(kPaper);
  TSelection selection;
  selection.Mark({0, 0}, {1, 1}, paper);
  selection.Move(matrix, 100, 100, paper);
  // The move stops with the part's top-left dot on the paper's last dot, column 5, row 3. One step
  // left then puts its upper row on columns 4 and 5, while its lower row stays off the paper and
  // is lost.
  EXPECT_EQ(selection.Rect(), (TDotRect{5, 3, 2, 2}));
  selection.Move(matrix, -1, 0, paper);
  EXPECT_TRUE(selection.Place(matrix, paper));
  EXPECT_EQ(RowsOf(matrix, paper), (DotRows{"......", "......", "......", "....##"}));

  // Marking clips to the paper, and a mark beside it marks nothing.
  selection.Mark({4, 2}, {9, 9}, paper);
  EXPECT_EQ(selection.Rect(), (TDotRect{4, 2, 2, 2}));
  selection.Mark({7, 0}, {9, 9}, paper);
  EXPECT_EQ(selection.State(), TSelection::TState::None);
}

TEST(Selection, CopyPasteFlipAndTurn) {
  TDotMatrix matrix = MatrixOf(kPaper);
  const PaperSize paper = PaperOf(kPaper);
  TSelection selection;
  selection.Mark({0, 0}, {2, 1}, paper);
  // The mark is three wide, so the block keeps its empty third column, which shifts the dots when
  // it is flipped.
  const TDotBlock clipboard = selection.Dots(matrix);
  EXPECT_EQ(clipboard, BlockOf({"##.", "#.."}));

  selection.Paste(clipboard, {3, 2});
  selection.FlipLeftRight(matrix);
  EXPECT_EQ(ShownPicture(selection, matrix, paper), (DotRows{"##....", "#.....", "....##", ".....#"}));
  selection.PutBack();
  EXPECT_EQ(selection.State(), TSelection::TState::None) << "a paste put back is dropped";

  selection.Paste(clipboard, {3, 1});
  selection.TurnClockwise(matrix, paper);
  // The block of 3 x 2 is now 2 x 3, and its last row is empty.
  EXPECT_EQ(selection.Rect(), (TDotRect{3, 1, 2, 3})) << "a turn keeps the top-left dot";
  EXPECT_TRUE(selection.Place(matrix, paper));
  EXPECT_EQ(RowsOf(matrix, paper), (DotRows{"##....", "#..##.", "....#.", "......"}));

  // Flipping a marked part lifts it: its old place shows empty, and only
  // putting it down changes the matrix.
  selection.Mark({0, 0}, {1, 1}, paper);
  selection.FlipTopBottom(matrix);
  EXPECT_EQ(ShownPicture(selection, matrix, paper), (DotRows{"#.....", "##.##.", "....#.", "......"}));
  EXPECT_TRUE(selection.Place(matrix, paper));
  EXPECT_EQ(RowsOf(matrix, paper), (DotRows{"#.....", "##.##.", "....#.", "......"}));
}

TEST(Selection, ATurnThatWouldStickOutOfThePaperStaysOnIt) {
  const PaperSize paper = PaperOf(kPaper);
  TDotMatrix matrix = MatrixOf(kPaper);
  TSelection selection;
  // Three wide and two high on the bottom rows: turned about its top-left
  // dot it would reach a row below the paper, so it goes up one.
  selection.Mark({0, 0}, {2, 1}, paper);
  selection.Move(matrix, 0, 2, paper);
  selection.TurnClockwise(matrix, paper);
  // Three rows from row 2 would end at row 4 of a paper whose last row is 3, hence row 1.
  EXPECT_EQ(selection.Rect(), (TDotRect{0, 1, 2, 3}));
  EXPECT_TRUE(selection.Place(matrix, paper));
  EXPECT_EQ(RowsOf(matrix, paper), (DotRows{"......", "##....", ".#....", "......"}));

  // Longer than the paper once turned: it covers the paper from its top.
  selection.Mark({0, 0}, {5, 3}, paper);
  selection.TurnClockwise(matrix, paper);
  // Six rows cannot fit on four, so the part starts at row 0 and its rectangle keeps the two rows
  // beyond the paper.
  EXPECT_EQ(selection.Rect(), (TDotRect{0, 0, 4, 6}));

  // A part moved off the paper but for one column keeps a dot on it.
  matrix = MatrixOf(kPaper);
  selection.Mark({0, 0}, {2, 0}, paper);
  selection.Move(matrix, -2, 0, paper);
  selection.TurnClockwise(matrix, paper);
  // At column -2 a part three wide still has a dot in column 0. Turned it is one wide and would be
  // off the paper, so it goes to column 0.
  EXPECT_EQ(selection.Rect(), (TDotRect{0, 0, 1, 3}));
}

TEST(Selection, DeleteCutAndAPartPutDownWhereItWas) {
  const PaperSize paper = PaperOf(kPaper);
  TDotMatrix matrix = MatrixOf(kPaper);
  TSelection selection;
  selection.Mark({0, 0}, {0, 1}, paper);
  // A cut is a copy followed by a delete; the dots must be read first, while they are still raised
  // in the matrix.
  const TDotBlock cut = selection.Dots(matrix);
  EXPECT_TRUE(selection.Delete(matrix, paper));
  EXPECT_EQ(cut, BlockOf({"#", "#"}));
  EXPECT_EQ(RowsOf(matrix, paper), (DotRows{".#....", "......", "......", "......"}));

  // A floating paste deleted leaves the matrix alone; a lifted part deleted
  // lowers the place it came from.
  selection.Paste(cut, {4, 0});
  // The result tells whether the matrix changed, and a paste has not touched it.
  EXPECT_FALSE(selection.Delete(matrix, paper));
  selection.Mark({1, 0}, {1, 0}, paper);
  selection.Move(matrix, 2, 2, paper);
  EXPECT_TRUE(selection.Delete(matrix, paper));
  EXPECT_EQ(RowsOf(matrix, paper), DotRows(4, "......"));

  matrix = MatrixOf(kPaper);
  selection.Mark({0, 0}, {1, 1}, paper);
  selection.Move(matrix, 1, 0, paper);
  selection.Move(matrix, -1, 0, paper);
  // Two opposite moves leave the part floating over its own place, so placing it writes back the
  // same dots and returns false.
  EXPECT_FALSE(selection.Place(matrix, paper)) << "put down where it was: nothing changed";
  EXPECT_EQ(RowsOf(matrix, paper), kPaper);
}

}  // namespace
