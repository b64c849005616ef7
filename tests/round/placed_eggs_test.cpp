/*
 * Checks the helpers that work on the list of placed eggs: clearing marks, taking eggs out, and
 * viewing the list as records. An egg's index in the view is what a Removal refers to.
 */
#include "round/placed_eggs.h"

#include <gtest/gtest.h>

#include <vector>

#include "board/board_fixture.h"

namespace nestfall {
namespace {

using PlacedEggsTest = testing::BoardTest;

TEST_F(PlacedEggsTest, ResetSetsEveryMarkBackToZero) {
  for (int col = 0; col < 4; ++col) EggStateOf(AddEgg(testing::CellAt(0, col))).state = col % 2;
  ResetEggStates(board);
  EXPECT_EQ(States(), (std::vector<int>{0, 0, 0, 0}));
}

TEST_F(PlacedEggsTest, RemovingAnEggKeepsTheOrderOfTheOthers) {
  GameObject& first = AddEgg(testing::CellAt(0, 0), 0);
  GameObject& second = AddEgg(testing::CellAt(0, 1), 1);
  GameObject& third = AddEgg(testing::CellAt(0, 2), 2);
  RemoveFromBoard(board, {&second});
  EXPECT_EQ(board, (EggList{RefTo(first), RefTo(third)}));
  // Removal takes the egg off the list only; the object itself lives on.
  EXPECT_TRUE(second.alive());
}

TEST_F(PlacedEggsTest, APassSeesEachEggOnceWithItsRecordAndWorldPosition) {
  GameObject& first = AddEgg(testing::CellAt(0, 0), 3);
  GameObject& second = AddEgg(testing::CellAt(1, 1), 50);
  const BoardView eggs = ViewBoard(board);
  ASSERT_EQ(eggs.size(), 2u);
  EXPECT_EQ(IndexOf(eggs, second), 1u);
  const EggCells cells = CellsOf(eggs);
  EXPECT_EQ(cells[0].kind, 3);
  EXPECT_EQ(cells[1].kind, 50);
  EXPECT_EQ(cells[1].position, second.transform().position());
  // The eggs come back in the order the removal names them, 1 before 0, not in board order.
  EXPECT_EQ(EggsOf(eggs, Removal{{1, 0}, 0}).front().object, &second);
  EXPECT_EQ(EggsOf(eggs, Removal{{1, 0}, 0}).back().object, &first);
}

}  // namespace
}  // namespace nestfall
