#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "editor/undo_history.h"

namespace {

// Changes of every size the editor makes: a few dots (a stroke, a letter),
// most of the paper (an invert, a reread), only the settings (a reread that
// gives the same dots), and changes that set dots already set.
struct History {
  TUndoHistory history;
  TDotMatrix matrix{};
  TReadSettings settings{3, true};
  std::vector<TDotMatrix> matrices;  // after every kept change, the first included
  std::vector<TReadSettings> settingsSeen;

  History() {
    history.Reset(matrix, settings);
    Remember();
  }
  void Remember() {
    matrices.push_back(matrix);
    settingsSeen.push_back(settings);
  }
  void Change(int kind, std::mt19937& random) {
    switch (kind) {
      case 0:  // a few dots
        for (int i = 0; i < 5; ++i) matrix[random() % 112][random() % 76] = random() % 2;
        break;
      case 1:  // every dot of the paper turned over
        for (int r = 0; r < 112; ++r) {
          for (int c = 0; c < 76; ++c) matrix[r][c] ^= 1;
        }
        break;
      case 2:  // a reread: other settings, other dots
        settings.Darkness = static_cast<std::uint8_t>(1 + random() % 9);
        settings.Resize = !settings.Resize;
        for (int r = 0; r < 270; ++r) {
          for (int c = 0; c < 175; ++c) matrix[r][c] = random() % 2;
        }
        break;
      case 3:  // settings alone
        settings.Darkness = static_cast<std::uint8_t>(settings.Darkness % 9 + 1);
        break;
    }
    if (history.Commit(matrix, settings)) Remember();
  }
};

TEST(UndoHistory, UndoingEverythingGivesTheFirstMatrixAndRedoingTheLast) {
  std::mt19937 random(7);
  History h;
  for (int i = 0; i < 60; ++i) h.Change(static_cast<int>(random() % 4), random);
  ASSERT_EQ(h.history.UndoSteps() + 1, h.matrices.size());

  for (std::size_t back = h.matrices.size() - 1; back > 0; --back) {
    const TUndoStep step = h.history.Undo(h.matrix, h.settings);
    ASSERT_TRUE(step.Done);
    ASSERT_EQ(h.matrix, h.matrices[back - 1]) << "after undoing change " << back;
    ASSERT_EQ(h.settings, h.settingsSeen[back - 1]);
  }
  EXPECT_FALSE(h.history.Undo(h.matrix, h.settings).Done) << "nothing left to undo";
  for (std::size_t forth = 1; forth < h.matrices.size(); ++forth) {
    ASSERT_TRUE(h.history.Redo(h.matrix, h.settings).Done);
    ASSERT_EQ(h.matrix, h.matrices[forth]) << "after redoing change " << forth;
    ASSERT_EQ(h.settings, h.settingsSeen[forth]);
  }
  EXPECT_FALSE(h.history.Redo(h.matrix, h.settings).Done);
}

TEST(UndoHistory, AStepSaysWhichDotsItTurnedOver) {
  History h;
  h.matrix[5][7] = 1;
  h.matrix[200][170] = 1;
  ASSERT_TRUE(h.history.Commit(h.matrix, h.settings));
  TUndoStep step = h.history.Undo(h.matrix, h.settings);
  EXPECT_FALSE(step.ManyDots);
  EXPECT_EQ(std::vector<std::uint16_t>(step.Dots.begin(), step.Dots.end()),
            (std::vector<std::uint16_t>{5 * kMatrixCols + 7, 200 * kMatrixCols + 170}));

  for (auto& row : h.matrix) row.fill(1);
  ASSERT_TRUE(h.history.Commit(h.matrix, h.settings));
  step = h.history.Undo(h.matrix, h.settings);
  EXPECT_TRUE(step.ManyDots) << "the whole matrix turned over is redrawn whole";
  EXPECT_EQ(h.matrix, TDotMatrix{});
}

TEST(UndoHistory, NothingChangedIsNoStepAndANewChangeEndsRedo) {
  History h;
  EXPECT_FALSE(h.history.Commit(h.matrix, h.settings));
  EXPECT_EQ(h.history.UndoSteps(), 0u);
  const std::uint64_t opened = h.history.StateId();

  h.matrix[0][0] = 1;
  ASSERT_TRUE(h.history.Commit(h.matrix, h.settings));
  const std::uint64_t first = h.history.StateId();
  EXPECT_NE(first, opened);
  h.history.Undo(h.matrix, h.settings);
  EXPECT_EQ(h.history.StateId(), opened);
  h.history.Redo(h.matrix, h.settings);
  EXPECT_EQ(h.history.StateId(), first) << "back at the same change";

  h.history.Undo(h.matrix, h.settings);
  h.matrix[1][1] = 1;
  ASSERT_TRUE(h.history.Commit(h.matrix, h.settings));
  EXPECT_NE(h.history.StateId(), first);
  EXPECT_NE(h.history.StateId(), opened);
  EXPECT_FALSE(h.history.Redo(h.matrix, h.settings).Done) << "the undone change is gone";
  EXPECT_EQ(h.matrix[0][0], 0);
}

// The largest changes there are, one after another: the history keeps at
// least the promised number, stays within its budget, and what it keeps
// still undoes correctly after the oldest were dropped.
TEST(UndoHistory, LargestChangesStayWithinTheBudget) {
  std::mt19937 random(11);
  History h;
  const int changes = static_cast<int>(TUndoHistory::kGuaranteedSteps) * 3;
  for (int i = 0; i < changes; ++i) {
    // Every other dot of the whole matrix turned over, in a new pattern each time.
    for (int r = 0; r < kMatrixRows; ++r) {
      for (int c = 0; c < kMatrixCols; ++c) {
        if ((r + c + i) % 2 == 0 || random() % 3 == 0) h.matrix[r][c] ^= 1;
      }
    }
    ASSERT_TRUE(h.history.Commit(h.matrix, h.settings));
    h.Remember();
    ASSERT_LE(h.history.Bytes(), TUndoHistory::kBudgetBytes);
  }
  const std::size_t kept = h.history.UndoSteps();
  EXPECT_GE(kept, TUndoHistory::kGuaranteedSteps);
  EXPECT_LT(kept, static_cast<std::size_t>(changes)) << "the budget never bit";
  for (std::size_t i = 0; i < kept; ++i) ASSERT_TRUE(h.history.Undo(h.matrix, h.settings).Done);
  EXPECT_FALSE(h.history.Undo(h.matrix, h.settings).Done);
  EXPECT_EQ(h.matrix, h.matrices[h.matrices.size() - 1 - kept]);
}

}  // namespace
