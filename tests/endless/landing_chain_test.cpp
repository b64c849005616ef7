/*
 * Lands shots on small boards through CheckToPut and checks its three results: no contact, contact
 * without a free cell, and placed. A placed egg snaps to a cell, joins the container and may
 * complete a group at once, so the next call sees the changed board. Refused shots must leave the
 * eggs, count, sounds and score alone.
 */
#include <gtest/gtest.h>

#include <vector>

#include "endless_board_fixture.h"

namespace nestfall {
namespace {

using testing::Picture;
using LandingChainTest = testing::EndlessBoardTest;

TEST_F(LandingChainTest, WithoutContactOrWithoutAFreeCellTheBoardStaysAsItWas) {
  EXPECT_EQ(GameController::CheckToPut({0, 0, 0}, 0), kPutNoContact);

  Draw({"B B B"});
  game().totalEggDown = 7;
  const Vector3 middle = testing::PictureCell(0, 1);
  // The offset is along z only, so it is the whole distance to the middle egg. Exactly 0.7 still
  // counts as contact and 0.71 does not.
  EXPECT_EQ(GameController::CheckToPut(middle + Vector3(0, 0, 0.7f), 0), kPutNoFreeCell);
  EXPECT_EQ(GameController::CheckToPut(middle + Vector3(0, 0, 0.71f), 0), kPutNoContact);

  EXPECT_EQ(Drawn(), (Picture{"B B B"}));
  EXPECT_EQ(game().totalEggDown, 7);
  EXPECT_EQ(SoundsPlayed(), 0);
  EXPECT_EQ(ScoreText(), "");
}

TEST_F(LandingChainTest, APlacedEggJoinsTheMovingContainerWhereItLanded) {
  game().EggContainer->transform().SetPosition({-2.8f, 1.3f, 0});
  GameObject& first = AddEgg({-2.8f, 6, 0}, 1);
  const Vector3 cell = NeighbourCells(first.transform().position())[4];
  game().totalEggDown = 7;

  // The shot arrives slightly off the cell, and the position check below shows that it snaps to
  // the cell.
  ASSERT_EQ(GameController::CheckToPut(cell + Vector3(0.01f, 0.02f, 0), 2), kPutPlaced);

  ASSERT_EQ(game().listEgg.size(), 2u);
  GameObject& placed = *game().listEgg.back();
  EXPECT_EQ(placed.name(), "Egg 2");
  EXPECT_EQ(&placed.transform().parent()->gameObject(), game().EggContainer.Get());
  EXPECT_NEAR(Distance(placed.transform().position(), cell), 0, 1e-5f);
  game().EggContainer->transform().SetPosition({-2.8f, 0, 0});
  EXPECT_NEAR(placed.transform().position().y, cell.y - 1.3f, 1e-5f);

  // A landing that drops nothing resets the earlier 7 to 0, unlike a refused shot.
  EXPECT_EQ(game().totalEggDown, 0);
  EXPECT_EQ(Plays("soundEggLand"), 1);
  EXPECT_EQ(ScoreText(), "0");
  EXPECT_TRUE(AllIdle());
}

TEST_F(LandingChainTest, AMulticolourShotBecomesAPlacedMulticolourEgg) {
  Draw({"B"});
  ASSERT_EQ(Land(1, 0, kMultiColorEgg), kPutPlaced);
  ASSERT_EQ(game().listEgg.size(), 2u);
  EXPECT_EQ(game().listEgg.back()->name(), "Egg 50");
  EXPECT_EQ(EggStateOf(*game().listEgg.back()).eggIndex, kMultiColorEgg);
}

TEST_F(LandingChainTest, TwoShotsInOneFrameEachSeeTheBoardTheOtherLeft) {
  Draw({"B B B B", " . R"});
  ASSERT_EQ(Land(1, 2, 0), kPutPlaced);
  // This shot completes a group of three with the R and the first shot's egg. That works only if
  // the first egg is already on the board, with no frame between the calls.
  ASSERT_EQ(Land(2, 1, 0), kPutPlaced);
  EXPECT_EQ(Drawn(), (Picture{"B B B B"}));
  EXPECT_EQ(game().totalEggDown, 3);
}

TEST_F(LandingChainTest, WithoutALiveControllerNothingIsTouched) {
  Draw({"B"});
  DestroyImmediateController();
  EXPECT_EQ(GameController::CheckToPut(testing::PictureCell(0, 0), 0), kPutNoContact);
  EXPECT_FALSE(GameController::CheckForGraneda(testing::PictureCell(0, 0)));
}

}  // namespace
}  // namespace nestfall
