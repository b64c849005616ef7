/*
 * Checks the search that spreads from egg to egg, at two levels. The first tests go through
 * `DetachedEggs` and turn its removed eggs into marks of what is held; the later ones call
 * `MarkLinkedFrom` directly with their own marks and join rule. In both, an egg is reached through
 * a chain of steps each shorter than the neighbour radius.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <utility>
#include <vector>

#include "board/cell_buckets.h"
#include "board/detached_eggs.h"
#include "board/lattice.h"
#include "board/linked_search.h"
#include "board_fixture.h"

namespace nestfall {
namespace {

constexpr float kNoLimit = std::numeric_limits<float>::infinity();

struct NeighbourCase {
  std::string name;
  Vector3 offset;
  bool linked;
};

/// The eggs of `cells` that the connection search from `anchor` reaches, as marks.
std::vector<bool> HeldFrom(const EggCells& cells, std::size_t anchor) {
  // With no upper limit in play, whatever is not dropped was reached from the anchor, so the marks
  // start true and the dropped eggs are cleared.
  const Removal dropped = DetachedEggs(cells, {anchor}, kNeighbourRadius, kNoLimit);
  std::vector<bool> held(cells.size(), true);
  for (const std::size_t i : dropped.eggs) held[i] = false;
  return held;
}

TEST(LinkingTest, EggsAreLinkedOnlyWhenStrictlyCloserThanTheRadius) {
  // The two bounds at the radius are offset along z alone, so the distance is that one component
  // and no rounding blurs the strict comparison.
  const std::vector<NeighbourCase> cases = {
      {"side neighbour", {kColumnPitch, 0, 0}, true},
      {"diagonal neighbour, about 0.7155", {kOddRowOffset, kRowPitch, 0}, true},
      {"two rows apart, 1.248", {0, 2 * kRowPitch, 0}, false},
      {"just under the radius", {0, 0, std::nextafter(kNeighbourRadius, 0.0f)}, true},
      {"exactly the radius", {0, 0, kNeighbourRadius}, false},
  };
  for (const NeighbourCase& c : cases) {
    SCOPED_TRACE(c.name);
    const EggCells cells{{{0, 0, 0}, 0}, {c.offset, 0}};
    EXPECT_EQ(HeldFrom(cells, 0), (std::vector<bool>{true, c.linked}));
  }
}

TEST(LinkingTest, TheConnectionSearchFollowsChainsWhateverTheKinds) {
  // The anchor is the second egg, so the search must go sideways to the first as well as down the
  // diagonal chain. The last egg is 2.1 from its nearest neighbour in the row.
  const EggCells cells{{testing::CellAt(0, 0), 2}, {testing::CellAt(0, 1), 0},
                       {testing::CellAt(1, 1), 1}, {testing::CellAt(2, 2), 50},
                       {testing::CellAt(3, 2), 3}, {testing::CellAt(3, 5), 0}};  // an island
  EXPECT_EQ(HeldFrom(cells, 1), (std::vector<bool>{true, true, true, true, true, false}));
}

TEST(LinkingTest, AMarkedEggIsNeitherJoinedNorSearchedFromAgain) {
  const EggCells cells{
      {testing::CellAt(0, 0), 0}, {testing::CellAt(0, 1), 0}, {testing::CellAt(0, 2), 0}};
  // The middle egg is marked beforehand and is the only way to the third, which lies 1.4 from the
  // start. The rule accepts every pair, so the third stays unmarked only because the search does
  // not continue from the middle one.
  std::vector<char> marked{1, 1, 0};
  MarkLinkedFrom(cells, CellBuckets(cells, kNeighbourRadius), 0, kNeighbourRadius, marked,
                 [](const EggCell&, const EggCell&) { return true; });
  EXPECT_EQ(marked, (std::vector<char>{1, 1, 0}));
}

TEST(LinkingTest, TheJoinRuleSeesTheEggSearchedFromAndTheCandidate) {
  const EggCells cells{{testing::CellAt(0, 0), 0},
                       {testing::CellAt(0, 1), 0},
                       {testing::CellAt(0, 2), 1},  // joins from the second egg only
                       {testing::CellAt(0, 3), 1}};
  std::vector<char> marked{1, 0, 0, 0};
  std::vector<std::pair<int, int>> asked;
  MarkLinkedFrom(cells, CellBuckets(cells, kNeighbourRadius), 0, kNeighbourRadius, marked,
                 [&](const EggCell& from, const EggCell& to) {
                   asked.emplace_back(from.kind, to.kind);
                   // Compares addresses, so the search must pass the elements of `cells`
                   // themselves, not copies. Kinds 0 and 1 differ, but the second egg may still
                   // join the third, which then joins the fourth by kind.
                   return from.kind == to.kind || &from == &cells[1];
                 });
  EXPECT_EQ(marked, (std::vector<char>{1, 1, 1, 1}));
  EXPECT_EQ(asked.front(), (std::pair<int, int>{0, 0}));
}

}  // namespace
}  // namespace nestfall
