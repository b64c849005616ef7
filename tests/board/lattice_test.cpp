#include <gtest/gtest.h>

#include <array>

#include "board/lattice.h"
#include "board_fixture.h"

namespace nestfall {
namespace {

TEST(LatticeTest, NeighbourCellsGoLeftRightThenUpperAndLowerPairs) {
  const Vector3 c{1, 2, 0};
  const std::array<Vector3, 6> expected = {
      Vector3(1 - 0.7f, 2),           Vector3(1 + 0.7f, 2),
      Vector3(1 + 0.35f, 2 + 0.624f), Vector3(1 - 0.35f, 2 + 0.624f),
      Vector3(1 - 0.35f, 2 - 0.624f), Vector3(1 + 0.35f, 2 - 0.624f)};
  EXPECT_EQ(NeighbourCells(c), expected);
}

// On a patch of the lattice the neighbour radius takes exactly the six cells around an egg, and
// they are the cells NeighbourCells names.
TEST(LatticeTest, TheNeighbourRadiusTakesExactlyTheSixCellsAround) {
  for (int centreRow : {2, 3}) {
    SCOPED_TRACE(centreRow);
    const Vector3 centre = testing::CellAt(centreRow, 3);
    int within = 0;
    for (int row = 0; row < 6; ++row) {
      for (int col = 0; col < 7; ++col) {
        const Vector3 cell = testing::CellAt(row, col);
        if (cell == centre || Distance(cell, centre) >= kNeighbourRadius) continue;
        ++within;
        bool named = false;
        for (const Vector3 neighbour : NeighbourCells(centre)) {
          named = named || Distance(neighbour, cell) < 1e-5f;
        }
        EXPECT_TRUE(named) << "row " << row << " col " << col;
      }
    }
    EXPECT_EQ(within, 6);
  }
}

}  // namespace
}  // namespace nestfall
