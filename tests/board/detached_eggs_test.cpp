/*
 * Checks which eggs fall once nothing holds them. Small walls are drawn as pictures, turned into
 * cells, searched from a set of anchors and compared with the picture that should remain; a last
 * test compares the search with a plain one over random walls. The anchors are indices into the
 * cells, so they are found on the same list that is searched.
 */
#include "board/detached_eggs.h"

#include <gtest/gtest.h>

#include <limits>
#include <random>
#include <vector>

#include "board/lattice.h"
#include "board/linked_search.h"
#include "board/wall_picture.h"

namespace nestfall {
namespace {

using testing::CellsOfPicture;
using testing::Picture;
using testing::PictureWithout;

// No egg's height reaches infinity, so in tests that pass this only a link to an anchor keeps an
// egg up.
constexpr float kNoLimit = std::numeric_limits<float>::infinity();

// Each wall is judged twice, as the two anchor rules differ: an egg apart in the top row falls
// when only the highest egg anchors, but stays when the whole row does.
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
    // `PictureWithout` counts eggs in the order `CellsOfPicture` adds them and steps through the
    // removal once, so the removed indices must be ascending.
    EXPECT_EQ(PictureWithout(c.wall, fromHighest), c.afterFromHighest);
    EXPECT_EQ(fromHighest.points, kDropPoints * static_cast<int>(fromHighest.eggs.size()));
    // The top row lies at 5 and the next at 5 - 0.624 = 4.376, so a bound of 4.9 takes the top row
    // alone.
    const float topRowBottom = testing::kPictureTop - 0.1f;
    const Removal fromTopRow =
        DetachedEggs(cells, TopRowEggs(cells, topRowBottom), kNeighbourRadius, kNoLimit);
    EXPECT_EQ(PictureWithout(c.wall, fromTopRow), c.afterFromTopRow);
  }
}

TEST(DetachedEggsRuleTest, EggsAtTheUpperLimitNeverDrop) {
  const Picture wall{"R . . B", " . . . .", "G"};
  // The top row is placed right at the limit. B is 2.1 away from the anchor R and linked to
  // nothing, yet stays; G, two rows lower, falls.
  const EggCells cells = CellsOfPicture(wall, kUpperPlayLimit);
  const Removal dropped = DetachedEggs(cells, {0}, kNeighbourRadius, kUpperPlayLimit);
  EXPECT_EQ(PictureWithout(wall, dropped), (Picture{"R . . B", " . . . .", "."}));
}

TEST(DetachedEggsRuleTest, TheHighestEggIsTheFirstOfEqualsAndNoneOnAnEmptyBoard) {
  EXPECT_TRUE(HighestEgg({}).empty());
  const EggCells cells = CellsOfPicture({". R", " B", "R B"});
  EXPECT_EQ(HighestEgg(cells), (std::vector<std::size_t>{0}));
  EXPECT_EQ(TopRowEggs(CellsOfPicture({"R B", " G"}), testing::kPictureTop - 0.1f),
            (std::vector<std::size_t>{0, 1}));
}

TEST(DetachedEggsRuleTest, WithoutAnchorsEverythingDrops) {
  const Picture wall{"R B", " G"};
  EXPECT_EQ(
      PictureWithout(wall, DetachedEggs(CellsOfPicture(wall), {}, kNeighbourRadius, kNoLimit)),
      (Picture{". .", " ."}));
}

TEST(DetachedEggsRuleTest, HoldsTheSameEggsAsASearchOfEveryPair) {
  // Loose walls whose eggs fall anywhere, on both sides of zero and of every square edge of the
  // search, some just within and some just beyond the neighbour radius of each other.
  std::mt19937 random(11);
  // The fixed seed repeats the same walls on each run with a given standard library, so a failing
  // wall number can be traced again.
  std::uniform_real_distribution<float> across(-3.5f, 3.5f);
  std::uniform_real_distribution<float> down(-6.0f, 4.0f);
  for (int wall = 0; wall < 40; ++wall) {
    SCOPED_TRACE(wall);
    EggCells cells;
    for (int i = 0; i < 120; ++i) cells.push_back({{across(random), down(random), 0}, i % 5});
    for (std::size_t i = 0; i < 20; ++i) {
      // Random eggs seldom fall close to the radius, so the first 20 each get a partner just
      // inside it.
      const Vector3 beside = cells[i].position + Vector3{kNeighbourRadius * 0.9999f, 0, 0};
      cells.push_back({beside, 0});
    }
    const std::vector<std::size_t> anchors = HighestEgg(cells);
    // Every pair, the plain way: from each held egg, every egg closer than the radius is held.
    std::vector<char> held(cells.size(), 0);
    held[anchors[0]] = 1;
    std::vector<std::size_t> open{anchors[0]};
    while (!open.empty()) {
      const Vector3 from = cells[open.back()].position;
      open.pop_back();
      for (std::size_t i = 0; i < cells.size(); ++i) {
        if (held[i] || Distance(cells[i].position, from) >= kNeighbourRadius) continue;
        // Marking an egg as it is pushed, not when it is popped, lets it enter `open` only once.
        held[i] = 1;
        open.push_back(i);
      }
    }
    std::vector<std::size_t> expected;
    // Collected in ascending order, so the comparison below checks the order of the removed eggs
    // as well as the set.
    for (std::size_t i = 0; i < cells.size(); ++i) {
      if (!held[i]) expected.push_back(i);
    }
    EXPECT_EQ(DetachedEggs(cells, anchors, kNeighbourRadius, kNoLimit).eggs, expected);
  }
}

}  // namespace
}  // namespace nestfall
