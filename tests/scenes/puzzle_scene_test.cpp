/*
 * Runs the real puzzle scene under a test engine and checks which level it starts, what the
 * autoplayer can see of the round, and which layers collide. InstallPuzzleLaunch has to come
 * before the first Load, since the level it is given applies only to a game that starts in the
 * puzzle. LookAtPuzzleRound then turns the running scene into a view, or into nothing when no
 * puzzle is loaded.
 */
#include "scenes/puzzle_scene.h"
#include "round/shot.h"

#include <gtest/gtest.h>

#include "autoplay/autoplayer.h"
#include "puzzle/puzzle_round_fixture.h"
#include "puzzle/puzzle_view.h"
#include "scenes/game_master_object.h"
#include "shell/game_master.h"

namespace nestfall {
namespace {

using testing::Wall;

class PuzzleSceneTest : public testing::PuzzleRoundTest {
 protected:
  // The map scene holds only the game master here, enough to carry a chosen level into the puzzle.
  // Levels 1, 4 and 6 are the ones the tests play.
  PuzzleSceneTest() {
    engine_->scenes().Register(kLevelMapScene, "LevelMap",
                               [](Engine& engine) { AddGameMasterObject(engine); });
    for (const int level : {1, 4, 6}) WriteLevel(level, {"1212", "33"}, "star3_bonus=5");
  }
  void Load(int scene) {
    engine_->scenes().LoadNow(*engine_, scene);
    Step(1);
  }
};

TEST_F(PuzzleSceneTest, TheCommandLinesLevelIsPlayedWhenTheGameStartsInThePuzzle) {
  InstallPuzzleLaunch(*engine_, 4);
  Load(kPuzzleScene);
  EXPECT_EQ(round().currLevel, 4);
  GameMaster::CurrLevel(6);
  Load(kPuzzleScene);
  EXPECT_EQ(round().currLevel, 6) << "a replay or the next level is the game's own choice";
}

TEST_F(PuzzleSceneTest, WithoutALevelAGameStartedInThePuzzlePlaysTheFirst) {
  InstallPuzzleLaunch(*engine_, std::nullopt);
  Load(kPuzzleScene);
  EXPECT_EQ(round().currLevel, 1);
}

TEST_F(PuzzleSceneTest, TheCommandLinesLevelLeavesALevelChosenOnTheMapAlone) {
  InstallPuzzleLaunch(*engine_, 4);
  Load(kLevelMapScene);
  GameMaster::CurrLevel(6);
  Load(kPuzzleScene);
  EXPECT_EQ(round().currLevel, 6);
}

TEST_F(PuzzleSceneTest, TheAutoplayerSeesTheLoadedEggTheWallsAndTheBoard) {
  InstallPuzzleLaunch(*engine_, 1);
  Load(kPuzzleScene);
  EXPECT_FALSE(LookAtPuzzleRound(*engine_)->readyToShoot) << "nothing is loaded yet";
  StepSeconds(0.1f);

  const auto view = LookAtPuzzleRound(*engine_);
  ASSERT_TRUE(view);
  EXPECT_TRUE(view->readyToShoot);
  EXPECT_EQ(view->loadedKind, EggStateOf(*cannon().currEgg).eggIndex);
  // Compared by address: the view refers to the round's own board and holds no copy, so it is of
  // use only while the scene lives.
  EXPECT_EQ(view->board, &round().listEgg);
  EXPECT_FLOAT_EQ(view->leftBounceX, -2.8f);
  EXPECT_FLOAT_EQ(view->rightBounceX, 2.8f);
  EXPECT_EQ(view->firePoint, cannon().Cannon->transform().position());
  EXPECT_EQ(view->firePoint.z, 0) << "shots fly in the board's plane";
  EXPECT_GT(view->topLimit, 100);
}

TEST_F(PuzzleSceneTest, TheAutoplayerWaitsWhileAShotFliesAndWhileThePlayerCannotShoot) {
  InstallPuzzleLaunch(*engine_, 1);
  Load(kPuzzleScene);
  StepSeconds(0.1f);
  cannon().ShootEgg();
  StepSeconds(0.3f);
  // The cannon already holds its next egg, so the refusal below comes from the flying shot and not
  // from an empty cannon.
  ASSERT_TRUE(cannon().currEgg);
  EXPECT_FALSE(LookAtPuzzleRound(*engine_)->readyToShoot) << "the last shot is still flying";
  StepSeconds(1);
  EXPECT_TRUE(LookAtPuzzleRound(*engine_)->readyToShoot);

  round().ShowPauseGame();
  EXPECT_FALSE(LookAtPuzzleRound(*engine_)->readyToShoot);
  Load(kLevelMapScene);
  EXPECT_FALSE(LookAtPuzzleRound(*engine_));
}

TEST_F(PuzzleSceneTest, TheAutoplayerPlaysThePuzzleRoundThroughThePointer) {
  InstallPuzzleLaunch(*engine_, 1);
  // The autoplayer gets the function and not a view, so it can look again as the round changes.
  engine_->SetInputSource(std::make_unique<Autoplayer>(LookAtPuzzleRound));
  Load(kPuzzleScene);
  StepSeconds(3);
  EXPECT_GT(round().eggShootedNumber, 0);
}

TEST_F(PuzzleSceneTest, ShotsCollideWithTheWallsButNotWithEachOther) {
  InstallPuzzleLaunch(*engine_, 1);
  Load(kPuzzleScene);
  const PhysicsWorld& physics = *PhysicsWorld::Of(*engine_);
  EXPECT_FALSE(physics.LayersCollide(kShotLayer, kShotLayer));
  EXPECT_TRUE(physics.LayersCollide(kShotLayer, engine_->world().Find("WallLeft")->layer()));
}

}  // namespace
}  // namespace nestfall
