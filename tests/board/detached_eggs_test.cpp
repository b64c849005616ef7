/*
 * Checks which eggs fall once they no longer hang from an anchor. HighestEgg or TopRowEggs
 * supplies the anchors as egg numbers, DetachedEggs returns the eggs not linked to them, and the
 * result is compared as a picture.
 */
#include "board/detached_eggs.h"

#include <gtest/gtest.h>

#include <limits>

#include "board/lattice.h"
#include "board/wall_picture.h"

namespace nestfall {
namespace {

using testing::CellsOfPicture;
using testing::Picture;
using testing::PictureWithout;

// No height reaches infinity, so the upper limit holds no egg and the links alone decide.
constexpr float kNoLimit = std::numeric_limits<float>::infinity();

// One wall is judged under two anchor choices. In the island case the G at the right end of the
// top row drops when just the highest egg anchors, but stays when the whole top row does.
struct DetachCase {
  const char* name;
  Picture wall;
  Picture afterFromHighest;
  Picture afterFromTopRow;
};

TEST(DetachedEggsRuleTest, DropsWhatHangsFromNoAnchorWhateverItsColour) {
  const DetachCase cases[] = {
      {"a linked wall stays", {"R B G", " Y R"}, {"R B G", " Y R"}, {"R B G", " Y R"}},
      {"an island drops",
       {"R B . . G", " Y", ". . . R"},
       {"R B . . .", " Y", ". . . ."},
       {"R B . . G", " Y", ". . . ."}},
      {"a chain hangs through any colours",
       {"R", " B", "G", " Y"},
       {"R", " B", "G", " Y"},
       {"R", " B", "G", " Y"}},
      {"the top row holds every piece under it",
       {"R . . B", " G . . Y"},
       {"R . . .", " G . . ."},
       {"R . . B", " G . . Y"}},
  };
  for (const DetachCase& c : cases) {
    SCOPED_TRACE(c.name);
    const EggCells cells = CellsOfPicture(c.wall);
    const Removal fromHighest = DetachedEggs(cells, HighestEgg(cells), kNeighbourRadius, kNoLimit);
    EXPECT_EQ(PictureWithout(c.wall, fromHighest), c.afterFromHighest);
    EXPECT_EQ(fromHighest.points, kDropPoints * static_cast<int>(fromHighest.eggs.size()));
    // The top row lies at 5 and the next one a row pitch lower, near 4.38, so a bound of 4.9
    // separates them.
    const float topRowBottom = testing::kPictureTop - 0.1f;
    const Removal fromTopRow =
        DetachedEggs(cells, TopRowEggs(cells, topRowBottom), kNeighbourRadius, kNoLimit);
    EXPECT_EQ(PictureWithout(c.wall, fromTopRow), c.afterFromTopRow);
  }
}

TEST(DetachedEggsRuleTest, EggsAtTheUpperLimitNeverDrop) {
  const Picture wall{"R . . B", " . . . .", "G"};
  const EggCells cells = CellsOfPicture(wall, kUpperPlayLimit);
  // Egg 0, the R, is the sole anchor. The B has no link to it but lies at the limit and stays,
  // while the G two rows below drops.
  const Removal dropped = DetachedEggs(cells, {0}, kNeighbourRadius, kUpperPlayLimit);
  EXPECT_EQ(PictureWithout(wall, dropped), (Picture{"R . . B", " . . . .", "."}));
}

TEST(DetachedEggsRuleTest, TheHighestEggIsTheFirstOfEqualsAndNoneOnAnEmptyBoard) {
  EXPECT_TRUE(HighestEgg({}).empty());
  const EggCells cells = CellsOfPicture({". R", " B", "R B"});
  // Numbers count eggs, not cells, so the R in column 1 is egg 0.
  EXPECT_EQ(HighestEgg(cells), (std::vector<std::size_t>{0}));
  EXPECT_EQ(TopRowEggs(CellsOfPicture({"R B", " G"}), testing::kPictureTop - 0.1f),
            (std::vector<std::size_t>{0, 1}));
}

// An empty anchor list clears the whole wall, so a caller must not pass one to mean that nothing
// should drop.
TEST(DetachedEggsRuleTest, WithoutAnchorsEverythingDrops) {
  const Picture wall{"R B", " G"};
  EXPECT_EQ(
      PictureWithout(wall, DetachedEggs(CellsOfPicture(wall), {}, kNeighbourRadius, kNoLimit)),
      (Picture{". .", " ."}));
}

}  // namespace
}  // namespace nestfall
