/*
 * Moves the danger line against the wall and checks the hold it causes: the wall stops, a
 * four-second count runs, and the round ends unless the line is released. The hold is decided in
 * the late frame step, so tests change the rope first and then step a frame before reading the
 * result. Further tests cover the grenade alarm, which shares the background animation with the
 * hold warning, and the pause and game-over switches.
 */
#include <gtest/gtest.h>

#include "board/lattice.h"
#include "platform/core/game_time.h"
#include "round_fixture.h"

namespace nestfall {
namespace {

constexpr Color32 kCalm{137, 137, 137, 255};

class DangerLineTest : public testing::RoundTest {
 protected:
  // Steps one frame so that each test starts on a round already running.
  DangerLineTest() { StepFrames(1); }

  /// Raises the danger line above the whole wall: it is held from the next late frame step.
  void Hold() { MoveRope(100); }
  void Release() { MoveRope(kRopeFarBelow); }
  [[nodiscard]] bool Over() const { return game().isGameOver; }
};

TEST_F(DangerLineTest, AnEggExactlyTheMarginAboveTheLineDoesNotHoldTheWall) {
  // 0.7 - 0.35 is exactly 0.35 in 32-bit floats.
  ClearBoard();
  // The egg's lower edge is its centre minus 0.35, and the wall is held when that edge is less
  // than 0.35 above the line. At 0.7 the gap equals the margin, so there is no hold; at 0.69 it is
  // about 0.34, so there is.
  MoveRope(0.35f);
  GameObject& egg = AddEgg({0, 0.7f, 0});
  game().checkMoveEgg();
  EXPECT_FALSE(game().stopMoveEgg);
  egg.transform().SetPosition({0, 0.69f, 0});
  game().checkMoveEgg();
  EXPECT_TRUE(game().stopMoveEgg);
  egg.transform().SetPosition({0, -3, 0});
  game().checkMoveEgg();
  EXPECT_TRUE(game().stopMoveEgg) << "below the line holds it too";
}

TEST_F(DangerLineTest, AnyEggOfTheBoardCountsWhereverItIsInTheList) {
  MoveRope(0);
  // The board is not cleared here, so this egg shares the list with the others. Its edge is at
  // -0.15, below the line at 0.
  AddEgg({2.1f, 0.2f, 0}, 1);
  game().checkMoveEgg();
  EXPECT_TRUE(game().stopMoveEgg);
}

TEST_F(DangerLineTest, AHeldWallNeitherMovesNorIsFed) {
  Hold();
  StepFrames(1);
  ASSERT_TRUE(game().stopMoveEgg);
  const float y = game().EggContainer->transform().position().y;
  const std::size_t eggs = game().listEgg.size();
  const float played = game().timeToAddEggType;
  StepFrames(60);
  EXPECT_EQ(game().EggContainer->transform().position().y, y);
  EXPECT_EQ(game().listEgg.size(), eggs);
  EXPECT_NEAR(game().timeToAddEggType, played + 1, 1e-4f) << "played time still counts";
}

TEST_F(DangerLineTest, FourSecondsOfUnbrokenHoldEndTheRound) {
  Hold();
  StepFrames(1);
  // The hold began in the frame before. 239 frames are about 3.98 seconds, still short of four;
  // the two that follow pass the mark with a frame to spare for rounding.
  StepFrames(239);
  EXPECT_FALSE(Over());
  StepFrames(2);
  EXPECT_TRUE(Over());
}

TEST_F(DangerLineTest, AReleaseRestoresTheFullFourSeconds) {
  Hold();
  StepFrames(1 + 234);  // held for 3.9 seconds
  Release();
  StepFrames(1);
  EXPECT_FALSE(game().stopMoveEgg);
  EXPECT_FLOAT_EQ(game().timeToCheckOverGame, GameController::kHoldSeconds);
  Hold();
  // If the release had not refilled the count, only about 0.1 seconds would be left and the round
  // would end early in this stretch.
  StepFrames(1 + 239);
  EXPECT_FALSE(Over()) << "a new hold needs another four seconds";
  StepFrames(2);
  EXPECT_TRUE(Over());
}

TEST_F(DangerLineTest, APauseStopsTheCountAndContinuingResumesIt) {
  Hold();
  StepFrames(1 + 120);
  // About two of the four seconds are used up. The ten seconds of paused frames must leave the
  // rest untouched, so 119 more frames still fall short and two more end the round.
  const float left = game().timeToCheckOverGame;
  game().ShowPauseGame();
  StepFrames(600);
  EXPECT_FALSE(Over());
  EXPECT_EQ(game().timeToCheckOverGame, left);
  game().ContinuePlayGame();
  StepFrames(119);
  EXPECT_FALSE(Over());
  StepFrames(2);
  EXPECT_TRUE(Over());
}

TEST_F(DangerLineTest, AColourStepDueDuringTheHoldComesAtTheFirstTickAfterIt) {
  // The step falls due half a second into a hold of about one second, so it is overdue when the
  // wall is released.
  game().timeToAddEggType4 = game().timeToAddEggType + 0.5f;
  Hold();
  StepFrames(1 + 60);
  EXPECT_EQ(game().eggIndexAvaiable, 3) << "no feed ticks while held";
  Release();
  StepFrames(1 + 18);
  EXPECT_EQ(game().eggIndexAvaiable, 4);
}

TEST_F(DangerLineTest, TheWarningRunsExactlyWhileTheWallIsHeld) {
  Hold();
  StepFrames(1);
  EXPECT_TRUE(BackgroundAnimated());
  EXPECT_TRUE(Shown(game().RedEff));
  EXPECT_FALSE(Shown(game().WhiteEff)) << "the warning shows the red overlay only";
  // Gives the background animation a few frames to bring the colour to the alarm tint.
  StepFrames(5);
  EXPECT_EQ(BackgroundColour(), kAlarmTint);

  Release();
  StepFrames(1);
  EXPECT_FALSE(BackgroundAnimated());
  EXPECT_EQ(BackgroundColour(), kCalm);
  EXPECT_FALSE(Shown(game().RedEff));
}

TEST_F(DangerLineTest, TheRedAlarmRunsTwoSecondsFromTheGrenadeLoad) {
  cannon().nextEggIndex = kGrenadeEgg;
  Reload();
  EXPECT_EQ(cannon().currEgg->name(), "100");
  EXPECT_TRUE(BackgroundAnimated());
  EXPECT_TRUE(Shown(game().WhiteEff));
  TapStraightUp();  // fired or not, the alarm lasts its two seconds
  StepFrames(117);
  EXPECT_TRUE(Shown(game().WhiteEff));
  StepFrames(1);
  EXPECT_FALSE(Shown(game().WhiteEff));
  EXPECT_FALSE(BackgroundAnimated());
  EXPECT_EQ(BackgroundColour(), kCalm);
}

TEST_F(DangerLineTest, TheEndOfTheRedAlarmAlsoStillsTheWarningButKeepsItsOverlay) {
  Hold();
  StepFrames(1);
  GameController::PlayRedEffect();
  // Both alarms drive the same background animator, so stopping one stills it for the other. The
  // overlays are separate: WhiteEff belongs to the grenade alarm and RedEff to the hold.
  GameController::StopRedEffect();
  EXPECT_FALSE(BackgroundAnimated());
  EXPECT_EQ(BackgroundColour(), kCalm);
  EXPECT_TRUE(Shown(game().RedEff));
}

TEST_F(DangerLineTest, TheGameOverStopsEverything) {
  game().IncreaseScore(120);
  game().ShowGameOver();
  EXPECT_TRUE(game().isGameOver);
  EXPECT_EQ(game().gameStatus, GameController::kOver);
  EXPECT_TRUE(Shown(game().PanelGameOver));
  EXPECT_EQ(Plays("soundGameOver"), 1);
  EXPECT_FALSE(cannon().enabled);
  EXPECT_EQ(engine().time().timeScale, 0);
  EXPECT_EQ(game().txtYourScore->text, "120");
  EXPECT_EQ(game().txtBestScore->text, "0");

  // The late frame step does nothing more, even with time running again.
  engine().time().timeScale = 1;
  // With the clock still at zero these values would not change in any case; restarting it shows
  // that the finished round itself blocks the step.
  const float played = game().timeToAddEggType;
  const float y = game().EggContainer->transform().position().y;
  StepFrames(30);
  EXPECT_EQ(game().timeToAddEggType, played);
  EXPECT_EQ(game().EggContainer->transform().position().y, y);
}

TEST_F(DangerLineTest, PauseAndContinueSwitchTheCannonAndTheClock) {
  game().ShowPauseGame();
  EXPECT_EQ(game().gameStatus, GameController::kPaused);
  EXPECT_TRUE(Shown(game().PanelGamePause));
  EXPECT_FALSE(cannon().enabled);
  EXPECT_EQ(engine().time().timeScale, 0);
  game().ContinuePlayGame();
  EXPECT_EQ(game().gameStatus, GameController::kPlaying);
  EXPECT_FALSE(Shown(game().PanelGamePause));
  EXPECT_TRUE(cannon().enabled);
  EXPECT_EQ(engine().time().timeScale, 1);
}

}  // namespace
}  // namespace nestfall
