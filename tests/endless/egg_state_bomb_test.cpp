/*
 * Follows a bomb egg from its start step, which draws a random countdown, through the stepwise
 * countdown picture to the expiry that turns it into a plain egg. Tests build real bomb eggs in
 * the controller's list, let the start step run and then overwrite the timer with a known value.
 * The last test lands a shot beside a bomb to show how being armed or expired changes the group
 * that bursts.
 */
#include "endless/egg_state_bomb.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "endless_board_fixture.h"
#include "platform/core/animator.h"

namespace nestfall {
namespace {

using testing::Picture;

/// Bomb eggs with the parts the countdown drives: a glow, the bomb picture, the plain picture
/// (hidden), a countdown animator and a wobble animator on the egg itself.
class EggStateBombTest : public testing::EndlessBoardTest {
 protected:
  EggStateBomb& AddBomb(Vector3 at, int kind = 0) {
    // Static, so the template is built once and shared by the tests in this process; each egg is a
    // separate instance of it.
    static const TemplateRef recipe = MakeTemplate("Bomb egg", [](GameObject& egg) {
      Animator& wobble = egg.AddComponent<Animator>();
      // Turns the egg visibly, so that a return to the default pose at expiry can be checked.
      wobble.AddState("Wobble", 1, true, [](GameObject& target, float t) {
        target.transform().SetLocalRotation(10 * t);
      });
      EggStateBomb& bomb = egg.AddComponent<EggStateBomb>();
      bomb.haveBomb = true;
      bomb.effect = RefTo(egg.world().CreateObject("Glow", &egg));
      bomb.bombEffect = RefTo(egg.world().CreateObject("Bomb picture", &egg));
      GameObject& countdown = egg.world().CreateObject("Countdown", &egg);
      Animator& ring = countdown.AddComponent<Animator>();
      ring.AddState("BomEff2", 1, false, [](GameObject&, float) {});
      bomb.bombAni = RefTo(ring);
      GameObject& plain = egg.world().CreateObject("Plain picture", &egg);
      plain.SetActive(false);
      bomb.spriteNormal = RefTo(plain);
    });
    GameObject& egg = world().Instantiate(recipe, at, 0, game().EggContainer.Get());
    EggStateBomb& bomb = *egg.GetComponent<EggStateBomb>();
    bomb.eggIndex = kind;
    // Landings and the board picture read this list, so an egg left out of it would be ignored by
    // both.
    game().listEgg.push_back(RefTo(egg));
    return bomb;
  }

  /// Lets the start step run, then sets the time left.
  void StartWith(EggStateBomb& bomb, float timeOut) {
    // The order matters: the start step sets the time itself and would overwrite values given
    // before it ran.
    StepFrames(1);
    bomb.timeOut = timeOut;
    bomb.currTimeOut = timeOut;
    bomb.perTime = 0;
    bomb.perTimeTmp = 0;
  }

  static bool Armed(const EggStateBomb& bomb) {
    return bomb.haveBomb && bomb.enabled && bomb.effect->activeSelf() &&
           bomb.bombEffect->activeSelf() && !bomb.spriteNormal->activeSelf();
  }
};

struct RangeCase {
  int colours;
  float shortest;
  float longest;
};

TEST_F(EggStateBombTest, TheCountdownLengthFollowsTheColoursInPlay) {
  const std::vector<RangeCase> cases = {{3, 40, 55}, {4, 50, 60}, {5, 50, 60},
                                        {6, 55, 65}, {7, 60, 75}, {8, 60, 75}};
  for (const RangeCase& c : cases) {
    SCOPED_TRACE(c.colours);
    // Has to be set before the frame below, in which the new bombs draw their length.
    game().eggIndexAvaiable = c.colours;
    std::vector<EggStateBomb*> bombs;
    for (int i = 0; i < 40; ++i) bombs.push_back(&AddBomb({0.7f * i, 50, 0}));
    StepFrames(1);
    float shortest = 1e9f;
    float longest = 0;
    for (EggStateBomb* bomb : bombs) {
      shortest = std::min(shortest, bomb->timeOut);
      longest = std::max(longest, bomb->timeOut);
      // The start step and the first countdown step share a frame, so one frame's time is already
      // gone.
      EXPECT_FLOAT_EQ(bomb->currTimeOut, bomb->timeOut - Engine::kFixedFrameSeconds);
    }
    EXPECT_GE(shortest, c.shortest);
    EXPECT_LE(longest, c.longest);
    // Forty draws spread over most of the range.
    EXPECT_LT(shortest, c.shortest + (c.longest - c.shortest) / 4);
    // For three colours the range is 40 to 55 and a quarter of it is 3.75, so the shortest draw
    // must be under 43.75 and the longest over 51.25.
    EXPECT_GT(longest, c.longest - (c.longest - c.shortest) / 4);
  }
}

TEST_F(EggStateBombTest, TheStartStepFreezesTheCountdownPictureAtItsStart) {
  EggStateBomb& bomb = AddBomb({0, 0, 0});
  bomb.state = 1;
  StepFrames(1);
  EXPECT_EQ(bomb.state, 0);
  // At speed 0 the picture does not run by itself; it moves only when the countdown seeks it.
  EXPECT_EQ(bomb.bombAni->speed, 0);
  EXPECT_EQ(bomb.bombAni->currentState(), "BomEff2");
  EXPECT_EQ(bomb.bombAni->normalizedTime(), 0);
  EXPECT_TRUE(Armed(bomb));
}

// With a 50-second countdown the picture moves once more than 2.25 seconds have passed, and then
// about every 2.25 seconds, never in between.
TEST_F(EggStateBombTest, TheCountdownPictureMovesInSteps) {
  EggStateBomb& bomb = AddBomb({0, 0, 0});
  StartWith(bomb, 50);

  // 134 frames are about 2.233 seconds, or 0.0447 of the countdown, just under the 0.045 that
  // triggers a move.
  StepFrames(134);
  EXPECT_EQ(bomb.perTimeTmp, 0);
  EXPECT_EQ(bomb.bombAni->normalizedTime(), 0);

  std::vector<float> seeks;
  while (bomb.haveBomb) {
    StepFrames(1);
    if (bomb.haveBomb && (seeks.empty() || bomb.perTimeTmp != seeks.back())) {
      // Zero is the value set by StartWith and not a move, so it is not recorded.
      if (bomb.perTimeTmp > 0) seeks.push_back(bomb.perTimeTmp);
      EXPECT_EQ(bomb.bombAni->normalizedTime(), bomb.perTimeTmp);
    }
  }
  ASSERT_FALSE(seeks.empty());
  // Each move needs more than 0.045 of the whole, and 1 / 0.045 is about 22.2, so at most 22 fit.
  EXPECT_LE(seeks.size(), 22u);
  EXPECT_GT(seeks.front(), 0.045f);
  // One frame is 1/3000 of a 50-second countdown. The move comes on the first frame past 0.045,
  // and two frames of slack allow for rounding.
  EXPECT_LT(seeks.front(), 0.045f + 2 * Engine::kFixedFrameSeconds / 50);
  for (std::size_t i = 1; i < seeks.size(); ++i) {
    EXPECT_GT(seeks[i] - seeks[i - 1], 0.045f);
    EXPECT_LT(seeks[i] - seeks[i - 1], 0.045f + 2 * Engine::kFixedFrameSeconds / 50);
  }
}

TEST_F(EggStateBombTest, TheBombExpiresOnlyOnceTheTimeLeftIsBelowZero) {
  EggStateBomb& bomb = AddBomb({0, 0, 0}, 2);
  // One frame's worth of time: the first step brings it to exactly 0, which still counts as armed,
  // and the second takes it below.
  StartWith(bomb, Engine::kFixedFrameSeconds);
  StepFrames(1);
  EXPECT_EQ(bomb.currTimeOut, 0);
  EXPECT_TRUE(Armed(bomb));

  StepFrames(1);
  EXPECT_FALSE(bomb.haveBomb);
  EXPECT_FALSE(bomb.enabled);
  EXPECT_FALSE(bomb.effect->activeSelf());
  EXPECT_FALSE(bomb.bombEffect->activeSelf());
  EXPECT_TRUE(bomb.spriteNormal->activeSelf());
  const Animator& wobble = *bomb.gameObject().GetComponent<Animator>();
  EXPECT_FALSE(wobble.enabled);
  EXPECT_EQ(bomb.transform().localRotation(), 0);  // back in its default pose
  // Expiry keeps the egg: its kind and its place in the list do not change.
  EXPECT_EQ(bomb.eggIndex, 2);
  EXPECT_EQ(game().listEgg.size(), 1u);
}

TEST_F(EggStateBombTest, APauseHoldsTheCountdown) {
  EggStateBomb& bomb = AddBomb({0, 0, 0});
  StartWith(bomb, 10);
  StepFrames(30);
  const float left = bomb.currTimeOut;
  engine().time().timeScale = 0;
  StepFrames(600);
  EXPECT_EQ(bomb.currTimeOut, left);
  EXPECT_TRUE(Armed(bomb));
}

TEST_F(EggStateBombTest, AnArmedBombTakesItsNeighboursAndAnExpiredOneOnlyItsColour) {
  for (const bool expired : {false, true}) {
    SCOPED_TRACE(expired);
    game().listEgg.clear();
    // The wall "G B B B" over " . Y r", with a real bomb egg as r.
    Draw({"G B B B", " . Y"});
    EggStateBomb& bomb = AddBomb(testing::PictureCell(1, 2), 0);
    // Zero seconds drop below zero in the next frame, so that bomb expires; 30 seconds leave the
    // other armed.
    StartWith(bomb, expired ? 0.0f : 30.0f);
    StepFrames(1);
    ASSERT_EQ(bomb.haveBomb, !expired);

    // The shot touches the bomb. Armed, it takes in its neighbours and all but the green goes;
    // expired, it makes a red pair, which is too few to burst.
    ASSERT_EQ(Land(2, 3, 0), kPutPlaced);
    EXPECT_EQ(Drawn(), expired ? (Picture{"G B B B", " . Y R", ". . . R"}) : (Picture{"G"}));
    // Finishes the landing's frame before the next pass draws in the same cells.
    StepFrames(1);
  }
}

}  // namespace
}  // namespace nestfall
