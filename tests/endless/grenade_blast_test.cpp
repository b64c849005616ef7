/*
 * Fires grenades at hand-built boards through CheckForGraneda and reads the outcome from the egg
 * list, the named effect objects, the sounds and the score. Contact with one egg sets off a wider
 * blast, eggs left without support then fall, and the wall is pushed up for a moment. The later
 * tests step frames to see when the effects and the push end.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "endless_board_fixture.h"

namespace nestfall {
namespace {

using GrenadeBlastTest = testing::EndlessBoardTest;

struct ContactCase {
  float distance;
  bool explodes;
};

TEST_F(GrenadeBlastTest, AGrenadeExplodesWithinHalfAColumnPitchOfAnEgg) {
  // The miss runs first because nothing in the loop lowers isMoveUp: after a hit, a later miss
  // would still read true. The single bomb sound at the end also depends on the miss being silent.
  const std::vector<ContactCase> cases = {{0.36f, false}, {0.35f, true}};
  for (const ContactCase& c : cases) {
    SCOPED_TRACE(c.distance);
    game().listEgg.clear();
    AddEgg({0, 0, 0}, 1);
    EXPECT_EQ(GameController::CheckForGraneda({c.distance, 0, 0}), c.explodes);
    EXPECT_EQ(game().listEgg.empty(), c.explodes);
    EXPECT_EQ(game().isMoveUp, c.explodes);
  }
  EXPECT_EQ(Plays("soundBomb"), 1);
}

struct BlastCase {
  Vector3 egg;
  bool blasted;
};

// Each egg has its own colour, so its burst effect tells whether the blast took it.
TEST_F(GrenadeBlastTest, TheBlastTakesEggsStrictlyWithinThreeAndBelowTheLimit) {
  const Vector3 grenade{0, 8.8f, 0};
  // An egg that only loses its support shows a falling effect, so a burst count of 0 means the
  // blast itself did not take it. The last egg lies above the grenade but only about 0.51 away,
  // and is taken.
  const std::vector<BlastCase> cases = {
      {grenade, true},
      {grenade + Vector3(2.99f, 0, 0), true},
      {grenade + Vector3(3, 0, 0), false},
      {{0, kUpperPlayLimit, 0}, false},
      {{0.5f, 8.9f, 0}, true},
  };
  for (int kind = 0; kind < static_cast<int>(cases.size()); ++kind) AddEgg(cases[kind].egg, kind);
  ASSERT_TRUE(GameController::CheckForGraneda(grenade));

  for (int kind = 0; kind < static_cast<int>(cases.size()); ++kind) {
    SCOPED_TRACE(kind);
    EXPECT_EQ(CountOf("Burst " + std::to_string(kind)), cases[kind].blasted ? 1 : 0);
  }
  EXPECT_EQ(PositionsOf("Explosion"), std::vector<Vector3>{grenade + Vector3(0, 0, -1)});
  EXPECT_TRUE(AllIdle());
}

// A column of eggs 0.8 apart: the blast takes the six within 3 of the grenade, and the four
// hanging below them fall.
TEST_F(GrenadeBlastTest, BlastedAndDetachedEggsScoreWithoutAComboSound) {
  for (const float y :
       {4.0f, 3.2f, 1.6f, 0.8f, 0.0f, -0.8f, -1.6f, -2.4f, -3.2f, -4.0f, -4.8f, -5.6f}) {
    AddEgg({0, y, 0}, 1);
  }
  // From 0.1 the eggs between 1.6 and -2.4 are at most 2.5 away. The one at 3.2 is 3.1 away and
  // stays, while the one at -3.2 is 3.3 away and goes only by falling.
  ASSERT_TRUE(GameController::CheckForGraneda({0, 0.1f, 0}));

  EXPECT_EQ(game().listEgg.size(), 2u);
  EXPECT_EQ(CountOf("Burst 1"), 6);
  EXPECT_EQ(CountOf("Falling 1"), 4);
  EXPECT_EQ(ScoreText(), "260");
  // Only the four fallen eggs count here; the six blasted ones do not.
  EXPECT_EQ(game().totalEggDown, 4);
  EXPECT_EQ(SoundsPlayed(), 1);
  EXPECT_EQ(Plays("soundBomb"), 1);
}

TEST_F(GrenadeBlastTest, TheBlastLeavesTheShotCountToTheDropPass) {
  AddEgg({0, 0, 0}, 1);
  AddEgg({0, 5, 0}, 1);
  // The blast takes the egg at 0 and misses the one 5 away. The earlier 7 survives, so a blast
  // neither adds its own eggs nor resets the count.
  game().totalEggDown = 7;
  ASSERT_TRUE(GameController::CheckForGraneda({0, 0, 0}));
  EXPECT_EQ(game().totalEggDown, 7);
}

TEST_F(GrenadeBlastTest, BlastedEggsShowTheirKindsBurstButNoBombBurst) {
  AddEgg({0, 0, 0}, kMultiColorEgg);
  AddEgg({0.7f, 0, 0}, 0, true);
  ASSERT_TRUE(GameController::CheckForGraneda({0, 0, 0}));
  EXPECT_EQ(PositionsOf("Burst 50"), std::vector<Vector3>{Vector3(0, 0, -1)});
  EXPECT_EQ(PositionsOf("Burst 0"), std::vector<Vector3>{Vector3(0.7f, 0, -1)});
  EXPECT_EQ(CountOf("Bomb burst"), 0);
}

TEST_F(GrenadeBlastTest, TheExplosionGoesTwoSecondsAfterTheBlast) {
  AddEgg({0, 0, 0}, 1);
  ASSERT_TRUE(GameController::CheckForGraneda({0, 0, 0}));
  // At 60 frames a second the effects last through frame 119 and go in frame 120.
  StepFrames(119);
  EXPECT_EQ(CountOf("Explosion"), 1);
  EXPECT_EQ(CountOf("Burst 1"), 1);
  StepFrames(1);
  EXPECT_EQ(CountOf("Explosion"), 0);
  EXPECT_EQ(CountOf("Burst 1"), 0);
}

TEST_F(GrenadeBlastTest, TheWallIsPushedUpForAFractionOfASecond) {
  AddEgg({0, 0, 0}, 1);
  StepFrames(1);
  ASSERT_TRUE(GameController::CheckForGraneda({0, 0, 0}));
  EXPECT_TRUE(game().isMoveUp);
  EXPECT_EQ(game().speedMoveEgg, 10);

  StepFrames(8);
  EXPECT_TRUE(game().isMoveUp);
  StepFrames(1);
  EXPECT_FALSE(game().isMoveUp);
  EXPECT_FLOAT_EQ(game().speedMoveEgg, -0.1f);
}

TEST_F(GrenadeBlastTest, APauseHoldsThePush) {
  AddEgg({0, 0, 0}, 1);
  ASSERT_TRUE(GameController::CheckForGraneda({0, 0, 0}));
  // The push runs on scaled time: 120 frames at scale 0 use up none of it, and nine frames at
  // scale 1 then end it.
  engine().time().timeScale = 0;
  StepFrames(120);
  EXPECT_TRUE(game().isMoveUp);
  EXPECT_EQ(game().speedMoveEgg, 10);

  engine().time().timeScale = 1;
  StepFrames(9);
  EXPECT_FALSE(game().isMoveUp);
}

TEST_F(GrenadeBlastTest, ThePushEndsByName) {
  game().isMoveUp = true;
  // The method must stay reachable under this exact string; no frame is stepped, so the call alone
  // ends the push.
  EXPECT_TRUE(game().CallByName("ResetMoveDown"));
  EXPECT_FALSE(game().isMoveUp);
  EXPECT_FLOAT_EQ(game().speedMoveEgg, -0.1f);
}

}  // namespace
}  // namespace nestfall
