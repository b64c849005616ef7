/*
 * Checks the level files in the default asset folder, first as data and then in the running scene.
 * Read parses both files of a level with the same readers the reader tests cover, and the data
 * tests examine the result for size, hanging eggs, thresholds and the growth in colours. The scene
 * test then opens each level and compares the round with what Read returned, so a difference there
 * points to the scene's use of the data and not to the files.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <variant>
#include <vector>

#include "board/lattice.h"
#include "platform/core/resources.h"
#include "puzzle/level_reader.h"
#include "puzzle_round_fixture.h"
#include "shell/level_count.h"

namespace nestfall {
namespace {

/// Rows of a wall that fit above the danger line at the start, on a 9:16 screen.
constexpr int kRowsAboveTheLine = 13;

struct Level {
  LevelGrid grid;
  LevelSettings settings;
};

// Reads both files of a level. A fault in either one records a test failure and returns an empty
// Level, so callers must expect a wall without cells.
Level Read(int level) {
  const Resources resources(Resources::DefaultRoot({}));
  Level read;
  const auto grid = resources.LoadText(LevelGridResource(level));
  const auto settings = resources.LoadText(LevelSettingsResource(level));
  if (!grid || !settings) {
    ADD_FAILURE() << "level " << level << " is missing a file";
    return read;
  }
  // The test is given kinds, which are one below the values in the file: value 1 asks about kind
  // 0.
  auto wall = ReadLevelGrid(*grid, [](int kind) { return kind >= 0 && kind < kColourCount; });
  auto thresholds = ReadLevelSettings(*settings);
  if (auto* error = std::get_if<LevelFileError>(&wall)) {
    ADD_FAILURE() << "level " << level << " grid line " << error->line << ": " << error->message;
    return read;
  }
  if (auto* error = std::get_if<LevelFileError>(&thresholds)) {
    ADD_FAILURE() << "level " << level << " settings line " << error->line << ": "
                  << error->message;
    return read;
  }
  return {std::get<LevelGrid>(wall), std::get<LevelSettings>(thresholds)};
}

/// How many eggs hang from the top row, through chains of neighbours.
int LinkedToTheTop(const std::vector<Egg>& cells) {
  // An egg is marked when it is pushed, not when it is popped, so it enters the stack once and the
  // search ends.
  std::vector<bool> linked(cells.size(), false);
  std::vector<std::size_t> open;
  for (std::size_t i = 0; i < cells.size(); ++i) {
    if (cells[i].row == 0) {
      linked[i] = true;
      open.push_back(i);
    }
  }
  while (!open.empty()) {
    // Refers into cells, which does not change, so the pushes to open below cannot invalidate it.
    const Egg& at = cells[open.back()];
    open.pop_back();
    for (std::size_t i = 0; i < cells.size(); ++i) {
      // Neighbours are found by distance because odd rows are shifted sideways, which makes column
      // arithmetic differ by row. A distance equal to the radius no longer counts.
      if (linked[i] ||
          Distance(PuzzleCellPosition(at.row, at.col),
                   PuzzleCellPosition(cells[i].row, cells[i].col)) >= kNeighbourRadius) {
        continue;
      }
      linked[i] = true;
      open.push_back(i);
    }
  }
  return static_cast<int>(std::count(linked.begin(), linked.end(), true));
}

TEST(LevelFilesTest, EveryLevelFitsTheScreenHangsTogetherAndHasTwoThresholds) {
  for (int level = 1; level <= kLevelCount; ++level) {
    SCOPED_TRACE("level " + std::to_string(level));
    const Level read = Read(level);
    // Ends the whole test at the first unreadable level; the checks below would pass trivially on
    // an empty wall.
    ASSERT_FALSE(read.grid.cells.empty());
    for (const Egg& cell : read.grid.cells) {
      EXPECT_LT(cell.col, cell.row % 2 == 0 ? kWideRowCells : kNarrowRowCells)
          << "row " << cell.row;
      EXPECT_LT(cell.row, kRowsAboveTheLine);
    }
    // A smaller count means that some eggs float with no chain to the top row.
    EXPECT_EQ(LinkedToTheTop(read.grid.cells), static_cast<int>(read.grid.cells.size()));
    // A missing key reads as 0, so this pair of checks fails whichever of the two thresholds is
    // absent.
    EXPECT_GT(read.settings.timeForBonusStar3, 0);
    EXPECT_LT(read.settings.timeForBonusStar3, read.settings.timeForBonusStar2);
  }
}

TEST(LevelFilesTest, ColoursGrowFromThreeToEight) {
  std::vector<int> colours;
  for (int level = 1; level <= kLevelCount; ++level) {
    colours.push_back(static_cast<int>(Read(level).grid.eggTypeAvaiable.size()));
  }
  EXPECT_EQ(colours.front(), 3);
  EXPECT_EQ(colours.back(), 8);
  // Neighbouring levels may have equal counts; only a drop fails. Index i holds level i + 1.
  for (std::size_t i = 1; i < colours.size(); ++i) {
    EXPECT_GE(colours[i], colours[i - 1]) << "level " << i + 1;
  }
}

// Points the engine at the default asset folder instead of the temporary one, so a test here must
// not use the fixture's WriteLevel or Play, which write level files.
class LevelSceneTest : public testing::PuzzleRoundTest {
 protected:
  LevelSceneTest() : PuzzleRoundTest(Resources::DefaultRoot({})) {}
};

TEST_F(LevelSceneTest, EveryLevelStartsWithItsWholeWall) {
  for (int level = 1; level <= kLevelCount; ++level) {
    SCOPED_TRACE("level " + std::to_string(level));
    const Level read = Read(level);
    Open(level);
    Step(1);
    EXPECT_FALSE(round().isLevelBroken);
    EXPECT_FALSE(Shown("PanelLevelError"));
    EXPECT_EQ(round().listEgg.size(), read.grid.cells.size());
    EXPECT_EQ(round().eggTypeAvaiable, read.grid.eggTypeAvaiable);
    EXPECT_EQ(round().timeForBonusStar3, read.settings.timeForBonusStar3);
    EXPECT_EQ(round().timeForBonusStar2, read.settings.timeForBonusStar2);
  }
}

}  // namespace
}  // namespace nestfall
