/*
 * Checks the searches that spread from one egg to its neighbours and leave their result in each
 * egg's `state`, along with the reset of those marks and removal from the board list. States()
 * reads the marks in list order, so the expected vectors follow the order of the AddEgg calls.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "board/board.h"
#include "board_fixture.h"

namespace nestfall {
namespace {

using LinkingTest = testing::BoardTest;

struct NeighbourCase {
  std::string name;
  Vector3 offset;
  bool linked;
};

TEST_F(LinkingTest, EggsAreLinkedOnlyWhenStrictlyCloserThanTheRadius) {
  // The radius lies between the diagonal step, about 0.7155, and two rows, 1.248. The last two
  // offsets run along z alone, so the distance is exactly the value under test.
  const std::vector<NeighbourCase> cases = {
      {"side neighbour", {kColumnPitch, 0, 0}, true},
      {"diagonal neighbour, about 0.7155", {kOddRowOffset, kRowPitch, 0}, true},
      {"two rows apart, 1.248", {0, 2 * kRowPitch, 0}, false},
      {"just under the radius", {0, 0, std::nextafter(kNeighbourRadius, 0.0f)}, true},
      {"exactly the radius", {0, 0, kNeighbourRadius}, false},
  };
  for (const NeighbourCase& c : cases) {
    SCOPED_TRACE(c.name);
    // Without this the eggs of earlier cases would stay in the list and add entries to States().
    board.clear();
    GameObject& anchor = AddEgg({0, 0, 0});
    AddEgg(c.offset);
    MarkConnected(ViewBoard(board), anchor, kNeighbourRadius);
    EXPECT_EQ(States(), (std::vector<int>{1, c.linked ? 1 : 0}));
  }
}

TEST_F(LinkingTest, TheConnectionSearchFollowsChainsWhateverTheKinds) {
  AddEgg(testing::CellAt(0, 0), 2);
  GameObject& anchor = AddEgg(testing::CellAt(0, 1), 0);
  AddEgg(testing::CellAt(1, 1), 1);
  AddEgg(testing::CellAt(2, 2), 50);
  AddEgg(testing::CellAt(3, 2), 3);
  // It shares the anchor's kind, 0, but lies three columns from the nearest egg, so a match by
  // kind alone would show up here.
  AddEgg(testing::CellAt(3, 5), 0);  // an island
  MarkConnected(ViewBoard(board), anchor, kNeighbourRadius);
  EXPECT_EQ(States(), (std::vector<int>{1, 1, 1, 1, 1, 0}));
}

TEST_F(LinkingTest, AMarkedEggIsNeitherJoinedNorSearchedFromAgain) {
  GameObject& start = AddEgg(testing::CellAt(0, 0));
  AddEgg(testing::CellAt(0, 1));
  AddEgg(testing::CellAt(0, 2));
  // The test marks the start itself before MarkLinked, whereas MarkConnected above marks its
  // anchor. The third egg is 1.4 from the start and reachable just through the second, whose mark
  // stops the search.
  EggStateOf(start).state = 1;
  EggStateOf(*board[1]).state = 1;
  MarkLinked(ViewBoard(board), start, kNeighbourRadius,
             [](const EggState&, const EggState&) { return true; });
  EXPECT_EQ(States(), (std::vector<int>{1, 1, 0}));
}

TEST_F(LinkingTest, TheJoinRuleSeesTheEggSearchedFromAndTheCandidate) {
  GameObject& start = AddEgg(testing::CellAt(0, 0), 0);
  AddEgg(testing::CellAt(0, 1), 0);
  AddEgg(testing::CellAt(0, 2), 1);  // joins from the second egg only
  AddEgg(testing::CellAt(0, 3), 1);
  EggStateOf(start).state = 1;
  std::vector<std::pair<int, int>> asked;
  MarkLinked(ViewBoard(board), start, kNeighbourRadius,
             [&](const EggState& from, const EggState& to) {
               asked.emplace_back(from.eggIndex, to.eggIndex);
               // Comparing addresses works because the rule receives the eggs' own states, not
               // copies. It lets the second egg, kind 0, take in the third, kind 1, which then
               // joins the fourth by kind.
               return from.eggIndex == to.eggIndex || (&from == &EggStateOf(*board[1]));
             });
  EXPECT_EQ(States(), (std::vector<int>{1, 1, 1, 1}));
  EXPECT_EQ(asked.front(), (std::pair<int, int>{0, 0}));
}

TEST_F(LinkingTest, ResetSetsEveryMarkBackToZero) {
  for (int col = 0; col < 4; ++col) EggStateOf(AddEgg(testing::CellAt(0, col))).state = col % 2;
  ResetEggStates(board);
  EXPECT_EQ(States(), (std::vector<int>{0, 0, 0, 0}));
}

TEST_F(LinkingTest, RemovingAnEggKeepsTheOrderOfTheOthers) {
  GameObject& first = AddEgg(testing::CellAt(0, 0), 0);
  GameObject& second = AddEgg(testing::CellAt(0, 1), 1);
  GameObject& third = AddEgg(testing::CellAt(0, 2), 2);
  RemoveFromBoard(board, {&second});
  EXPECT_EQ(board, (EggList{RefTo(first), RefTo(third)}));
  // Leaving the list does not destroy the object, so the reference is still good to read here.
  EXPECT_TRUE(second.alive());
}

}  // namespace
}  // namespace nestfall
