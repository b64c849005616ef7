/*
 * Draws walls as text, names the egg that landed and compares the picture left after a burst with
 * an expected one. CellsOfPicture numbers the eggs row by row, IndexAt turns a row and column into
 * such a number, and ClusterMatch returns the numbers to remove together with their points. The
 * last test asks LinkedGroup directly for its marks.
 */
#include "board/cluster_match.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "board/lattice.h"
#include "board/wall_picture.h"

namespace nestfall {
namespace {

using testing::CellsOfPicture;
using testing::Picture;
using testing::PictureCell;
using testing::PictureWithout;

/// The index of the egg drawn at (`row`, `col`).
std::size_t IndexAt(const EggCells& cells, int row, int col, float top) {
  // A wall without an egg at that cell fails the test and still yields 0, so the drawing must hold
  // at least one egg for the caller to index.
  for (std::size_t i = 0; i < cells.size(); ++i) {
    if (Distance(cells[i].position, PictureCell(row, col, top)) < kOccupiedRadius) return i;
  }
  ADD_FAILURE() << "no egg at row " << row << ", column " << col;
  return 0;
}

// `row` and `col` give the landed egg's cell; `col` counts cells, not characters, so the last R of
// ". . . R" is column 3.
struct MatchCase {
  const char* name;
  JoinRule join;
  Picture wall;
  int row;
  int col;
  Picture after;
  float top = 5;
};

TEST(ClusterMatchRuleTest, BurstsTheLinkedGroupOfThreeOrMoreBelowTheUpperLimit) {
  constexpr JoinRule kEndless = JoinRule::kMulticolourAndBombs;
  constexpr JoinRule kPuzzle = JoinRule::kSameKind;
  // In the bomb case the landed R joins the r beside it, the r takes the Y and two Bs, and the
  // third B follows by colour; G touches just a B and the Y-side gap, so it stays.
  const MatchCase cases[] = {
      {"a pair stays", kEndless, {"B B B", " R R"}, 1, 0, {"B B B", " R R"}},
      {"three in a chain burst", kEndless, {"B R R R"}, 0, 1, {"B . . ."}},
      {"a chain runs round a corner", kPuzzle, {"R G G", " R", "R"}, 2, 0, {". G G", " .", "."}},
      {"another colour breaks the chain", kPuzzle, {"R R G R"}, 0, 0, {"R R G R"}},
      {"the multicolour egg joins every colour in the endless round",
       kEndless,
       {"R M B B"},
       0,
       0,
       {". . . ."}},
      {"the puzzle round has no multicolour join", kPuzzle, {"R M R R"}, 0, 0, {"R M R R"}},
      {"an armed bomb runs on to every neighbour",
       kEndless,
       {"G b Y", " Y"},
       0,
       1,
       {". . .", " ."}},
      {"the bomb's neighbours bring their own colour groups",
       kEndless,
       {"G B B B", " . Y r", ". . . R"},
       2,
       3,
       {"G . . .", " . . .", ". . . ."}},
      {"eggs at the upper play limit count but stay",
       kEndless,
       {"R R", " R"},
       1,
       0,
       {"R R", " ."},
       kUpperPlayLimit},
  };
  for (const MatchCase& c : cases) {
    SCOPED_TRACE(c.name);
    const EggCells cells = CellsOfPicture(c.wall, c.top);
    const Removal burst =
        ClusterMatch(cells, IndexAt(cells, c.row, c.col, c.top), kNeighbourRadius, c.join);
    EXPECT_EQ(PictureWithout(c.wall, burst), c.after);
    // Eggs held by the limit earn nothing: in the last case three are linked, one goes, and the
    // points are kBurstPoints once.
    EXPECT_EQ(burst.points, kBurstPoints * static_cast<int>(burst.eggs.size()));
  }
}

TEST(ClusterMatchRuleTest, TheGroupIsTheSameWhicheverEggOfItLanded) {
  const Picture wall{"R R B", " R B", "B R"};
  const EggCells cells = CellsOfPicture(wall);
  const std::vector<bool> fromFirst = LinkedGroup(cells, 0, kNeighbourRadius, JoinRule::kSameKind);
  for (std::size_t i = 0; i < cells.size(); ++i) {
    if (!fromFirst[i]) continue;
    EXPECT_EQ(LinkedGroup(cells, i, kNeighbourRadius, JoinRule::kSameKind), fromFirst) << i;
  }
  // Guards against a group of one, which would pass the loop trivially.
  EXPECT_EQ(std::ranges::count(fromFirst, true), 4);
}

}  // namespace
}  // namespace nestfall
