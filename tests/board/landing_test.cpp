#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "board_fixture.h"
#include "round/placed_eggs.h"

namespace nestfall {
namespace {

using LandingTest = testing::BoardTest;

TEST_F(LandingTest, AnEmptyBoardIsNotTouched) {
  EXPECT_EQ(ChooseLandingCell(board, {0, 0, 0}).Result(), kPutNoContact);
}

struct ReachCase {
  std::string name;
  Vector3 shot;
  int result;
  std::optional<Vector3> cell;
};

// One egg at the origin; its right-hand cell is (0.7, 0, 0).
TEST_F(LandingTest, ReachBoundsAreInclusive) {
  AddEgg({0, 0, 0});
  const std::vector<ReachCase> cases = {
      {"an egg exactly at reach is touched", {0, 0, 0.7f}, kPutNoFreeCell, std::nullopt},
      {"an egg just over reach is not",
       {0, 0, std::nextafter(0.7f, 1.0f)},
       kPutNoContact,
       std::nullopt},
      {"a cell exactly at cell reach is chosen", {0.35f, 0, 0}, kPutPlaced, Vector3(0.7f, 0, 0)},
      {"a cell just over cell reach is not",
       {std::nextafter(0.35f, 0.0f), 0, 0},
       kPutNoFreeCell,
       std::nullopt},
  };
  for (const ReachCase& c : cases) {
    SCOPED_TRACE(c.name);
    const LandingCell landing = ChooseLandingCell(board, c.shot);
    EXPECT_EQ(landing.Result(), c.result);
    EXPECT_EQ(landing.cell, c.cell);
  }
}

struct OccupancyCase {
  float eggFromCentre;
  bool occupied;
};

TEST_F(LandingTest, ACellIsOccupiedOnlyByAnEggStrictlyWithinATenth) {
  const std::vector<OccupancyCase> cases = {{0.09f, true}, {0.1f, false}};
  for (const OccupancyCase& c : cases) {
    SCOPED_TRACE(c.eggFromCentre);
    board.clear();
    AddEgg({0, 0, 0});
    // The blocker sits off the board's plane so that its distance from the cell is exact.
    AddEgg({0.7f, 0, c.eggFromCentre});
    EXPECT_EQ(IsCellOccupied(board, {0.7f, 0, 0}), c.occupied);

    const LandingCell landing = ChooseLandingCell(board, {0.35f, 0, 0});
    EXPECT_EQ(landing.Result(), c.occupied ? kPutNoFreeCell : kPutPlaced);
  }
}

TEST_F(LandingTest, NeighbourCellsAreTriedInLatticeOrder) {
  AddEgg({0, 0, 0});
  // Halfway between the upper-right and upper-left cells: the upper-right one comes first.
  const Vector3 shot{0, kRowPitch, 0};
  EXPECT_EQ(ChooseLandingCell(board, shot).cell, Vector3(kOddRowOffset, kRowPitch, 0));

  AddEgg({kOddRowOffset, kRowPitch, 0});
  EXPECT_EQ(ChooseLandingCell(board, shot).cell, Vector3(-kOddRowOffset, kRowPitch, 0));
}

// Two eggs both in reach of the shot, each with a free cell in reach: the first egg of the list
// wins, even when the other egg's cell is nearer.
TEST_F(LandingTest, TheFirstEggInListOrderWins) {
  const Vector3 first{0, 0, 0};
  const Vector3 offLattice{-0.05f, 0.1f, 0};
  const Vector3 shot{0.35f, 0, 0};
  const Vector3 firstCell = NeighbourCells(first)[1];
  const Vector3 offLatticeCell = NeighbourCells(offLattice)[1];
  ASSERT_LT(Distance(offLatticeCell, shot), Distance(firstCell, shot));

  AddEgg(first);
  AddEgg(offLattice);
  EXPECT_EQ(ChooseLandingCell(board, shot).cell, firstCell);

  board.clear();
  AddEgg(offLattice);
  AddEgg(first);
  EXPECT_EQ(ChooseLandingCell(board, shot).cell, offLatticeCell);
}

TEST_F(LandingTest, TheSecondEggIsUsedWhenTheFirstHasNoFreeCellInReach) {
  AddEgg({0, 0, 0});
  AddEgg({0.7f, 0, 0.05f});  // fills the first egg's right-hand cell
  EXPECT_EQ(ChooseLandingCell(board, {0.35f, 0, 0}).Result(), kPutNoFreeCell);

  const Vector3 second{-0.05f, 0.1f, 0};
  AddEgg(second);
  EXPECT_EQ(ChooseLandingCell(board, {0.35f, 0, 0}).cell, NeighbourCells(second)[1]);
}

TEST_F(LandingTest, TheSearchChangesNothing) {
  AddEgg({0, 0, 0});
  EggStateOf(AddEgg({0.7f, 0, 0})).state = 1;
  const LandingCell landing = ChooseLandingCell(board, {0.35f, -0.5f, 0});
  EXPECT_TRUE(landing.cell);
  EXPECT_EQ(board.size(), 2u);
  EXPECT_EQ(States(), (std::vector<int>{0, 1}));
}

}  // namespace
}  // namespace nestfall
