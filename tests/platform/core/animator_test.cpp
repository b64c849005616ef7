/*
 * Drives an Animator frame by frame and checks which state function it calls and with what time.
 * The states come from MakeAnimator, and their functions append to one list in the fixture, so a
 * test steps the engine or calls Play or Rebind and then reads the newest entry. The animator's
 * own normalizedTime() is checked beside it, because the two differ once a state has run past its
 * end. The cases cover looping, speed, seeking, disabling, pausing and requests that are refused.
 */
#include "platform/core/animator.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine_fixture.h"

namespace nestfall {
namespace {

// Expected times are frame counts times this step; the table below relies on 60 frames making one
// second.
constexpr float kFrame = Engine::kFixedFrameSeconds;

// One call of a state function: the name its recorder was given and the time it received.
struct Applied {
  std::string state;
  float time;
};

/// An animator whose states write down every time they are applied.
class AnimatorTest : public testing::EngineTest {
 protected:
  // Idle is added first and is the state the animator starts in. The lengths of 1, 0.5 and 2
  // seconds make the same number of frames give different normalised times.
  Animator& MakeAnimator(bool enabled = true) {
    Animator& animator = world().CreateObject("Bg").AddComponent<Animator>();
    animator.enabled = enabled;
    animator.AddState("Idle", 1, false, Recorder("Idle"));
    animator.AddState("Pulse", 0.5f, true, Recorder("Pulse"));
    animator.AddState("BomEff2", 2, false, Recorder("BomEff2"));
    return animator;
  }

  // Captures the fixture by pointer and the name by value, so the function may outlive the
  // argument but must not be called after the fixture is gone.
  Animator::StateFunction Recorder(std::string state) {
    return [this, state](GameObject&, float time) { applied_.push_back({state, time}); };
  }

  // Needs at least one recorded call, since back() on an empty vector is undefined.
  [[nodiscard]] const Applied& last() const { return applied_.back(); }

  std::vector<Applied> applied_;
};

TEST_F(AnimatorTest, StartsInTheDefaultStateAndAdvancesInScaledTime) {
  Animator& animator = MakeAnimator();
  StepFrames(30);
  EXPECT_EQ(animator.currentState(), "Idle");
  EXPECT_EQ(last().state, "Idle");
  EXPECT_NEAR(last().time, 30 * kFrame, 1e-5f);
  // Idle lasts one second, so its normalised time equals the seconds elapsed.
  EXPECT_NEAR(animator.normalizedTime(), 30 * kFrame, 1e-5f);
}

TEST_F(AnimatorTest, StateFunctionReceivesTheNormalisedTime) {
  struct Case {
    const char* state;
    float speed;
    int frames;
    float applied;
    float normalized;
  };
  // Expected progress is frames / 60 * speed / length. Pulse for 45 frames gives 0.75 / 0.5 = 1.5,
  // applied as 0.5 because it loops; BomEff2 for 180 frames gives 3 / 2 = 1.5, applied as 1
  // because it does not.
  const Case cases[] = {
      {"Pulse", 1, 15, 0.5f, 0.5f},     // half of a 0.5 s loop
      {"Pulse", 1, 45, 0.5f, 1.5f},     // a loop and a half: the function sees the fraction
      {"BomEff2", 1, 60, 0.5f, 0.5f},   // one second of a two-second state
      {"BomEff2", 1, 180, 1.0f, 1.5f},  // a state that does not loop holds its end
      {"BomEff2", 2, 30, 0.5f, 0.5f},   // speed doubles the advance
      {"Pulse", -1, 15, 0.5f, -0.5f},   // a negative speed runs a loop backward
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.state) + " for " + std::to_string(c.frames) + " frames");
    Animator& animator = MakeAnimator();
    StepFrames(1);
    animator.speed = c.speed;
    animator.Play(c.state, 0, 0);
    StepFrames(1);  // the frame in which it was played holds the time it was played at
    StepFrames(c.frames);
    EXPECT_EQ(last().state, c.state);
    EXPECT_NEAR(last().time, c.applied, 1e-4f);
    EXPECT_NEAR(animator.normalizedTime(), c.normalized, 1e-4f);
    // Each round's animator records into the same list, so one left alive would keep adding
    // entries and last() could belong to an earlier case.
    world().DestroyImmediate(animator.gameObject());
  }
}

TEST_F(AnimatorTest, PlayAtANormalisedTimeSeeksAndAppliesAtOnce) {
  Animator& animator = MakeAnimator();
  StepFrames(3);
  // No frame is stepped after this call, so the checks below see only what Play did itself.
  animator.Play("BomEff2", 0, 0.25f);
  EXPECT_EQ(animator.currentState(), "BomEff2");
  EXPECT_FLOAT_EQ(animator.normalizedTime(), 0.25f);
  EXPECT_EQ(last().state, "BomEff2");
  EXPECT_FLOAT_EQ(last().time, 0.25f);
}

TEST_F(AnimatorTest, SpeedZeroFreezesTheStateWhereItWasPlayed) {
  Animator& animator = MakeAnimator();
  animator.speed = 0;
  animator.Play("BomEff2", 0, 0.4f);
  StepFrames(120);
  EXPECT_FLOAT_EQ(animator.normalizedTime(), 0.4f);
  EXPECT_FLOAT_EQ(last().time, 0.4f);
  // A second Play must still move a frozen state: speed 0 stops the advance, not the seek.
  animator.Play("BomEff2", 0, 0.45f);
  StepFrames(10);
  EXPECT_FLOAT_EQ(last().time, 0.45f);
}

TEST_F(AnimatorTest, PlayBeforeTheFirstFrameIsNotOverriddenByTheDefault) {
  Animator& animator = MakeAnimator();
  animator.speed = 0;
  // Played before any frame has run, when the animator has yet to start its default state; that
  // start must not replace BomEff2.
  animator.Play("BomEff2", 0, 0);
  StepFrames(2);
  EXPECT_EQ(animator.currentState(), "BomEff2");
  EXPECT_EQ(last().state, "BomEff2");
}

TEST_F(AnimatorTest, RebindRestoresTheDefaultPoseAndStops) {
  Animator& animator = MakeAnimator();
  animator.Play("Pulse", 0, 0.3f);
  StepFrames(10);
  animator.Rebind();
  EXPECT_EQ(last().state, "Idle");
  EXPECT_FLOAT_EQ(last().time, 0);
  EXPECT_EQ(animator.currentState(), "Idle");
  EXPECT_FALSE(animator.playing());

  // Rebind has already recorded Idle at 0, so an unchanged count shows that the following frames
  // apply nothing more.
  const std::size_t appliedBefore = applied_.size();
  StepFrames(10);
  EXPECT_EQ(applied_.size(), appliedBefore);
  EXPECT_FLOAT_EQ(animator.normalizedTime(), 0);
}

TEST_F(AnimatorTest, DisabledAnimatorNeitherAdvancesNorApplies) {
  Animator& animator = MakeAnimator();
  StepFrames(10);
  const float heldAt = animator.normalizedTime();
  // The count is compared as well as the time, since applying the same held time again would leave
  // normalizedTime() unchanged.
  const std::size_t appliedBefore = applied_.size();
  animator.enabled = false;
  StepFrames(30);
  EXPECT_FLOAT_EQ(animator.normalizedTime(), heldAt);
  EXPECT_EQ(applied_.size(), appliedBefore);
}

TEST_F(AnimatorTest, ReEnablingPlaysTheDefaultStateFromTheStart) {
  Animator& animator = MakeAnimator(/*enabled=*/false);
  StepFrames(5);
  EXPECT_TRUE(applied_.empty()) << "an animator that starts disabled shows nothing";

  animator.enabled = true;  // the red alarm starts
  StepFrames(6);
  // The first enabling counts its first frame, so six frames give six steps.
  EXPECT_NEAR(last().time, 6 * kFrame, 1e-5f);
  animator.Play("Pulse", 0, 0.2f);
  StepFrames(3);
  animator.enabled = false;  // and stops
  StepFrames(3);
  animator.enabled = true;
  StepFrames(1);
  EXPECT_EQ(last().state, "Idle");
  // After a re-enable the first frame shows the default at time 0, and the Pulse position from
  // before is forgotten.
  EXPECT_FLOAT_EQ(last().time, 0);
}

TEST_F(AnimatorTest, ReactivatingTheObjectAlsoRestarts) {
  Animator& animator = MakeAnimator();
  StepFrames(20);
  animator.gameObject().SetActive(false);
  StepFrames(2);
  animator.gameObject().SetActive(true);
  StepFrames(1);
  EXPECT_FLOAT_EQ(last().time, 0);
}

TEST_F(AnimatorTest, PausedGameHoldsItUnlessItRunsInRealTime) {
  Animator& scaled = MakeAnimator();
  Animator& unscaled = MakeAnimator();
  unscaled.useUnscaledTime = true;
  StepFrames(6);
  engine().time().timeScale = 0;
  StepFrames(12);
  EXPECT_NEAR(scaled.normalizedTime(), 6 * kFrame, 1e-5f);
  // The unscaled animator keeps counting through the pause: 6 + 12 = 18 frames, against 6 for the
  // scaled one.
  EXPECT_NEAR(unscaled.normalizedTime(), 18 * kFrame, 1e-5f);
}

TEST_F(AnimatorTest, ReplacingAStateKeepsItsPlace) {
  Animator& animator = MakeAnimator();
  // Idle must remain the starting state when its function is replaced; if it moved behind the
  // others, the first frame would not record NewIdle.
  animator.AddState("Idle", 1, false, Recorder("NewIdle"));
  StepFrames(1);
  EXPECT_EQ(last().state, "NewIdle");
}

TEST_F(AnimatorTest, BadRequestsAreLoggedAndIgnored) {
  Animator& animator = MakeAnimator();
  StepFrames(2);
  // Three separate refusals: an unknown state, a layer other than 0 and a length of 0. Each leaves
  // Idle current and has its own log message.
  animator.Play("NoSuchState", 0, 0.5f);
  animator.Play("Pulse", 1, 0.5f);
  animator.AddState("Broken", 0, true, Recorder("Broken"));
  EXPECT_EQ(animator.currentState(), "Idle");
  EXPECT_TRUE(engine().log().Contains("no state \"NoSuchState\""));
  EXPECT_TRUE(engine().log().Contains("only layer 0"));
  EXPECT_TRUE(engine().log().Contains("length above 0"));
}

TEST_F(AnimatorTest, AnimatorWithoutStatesDoesNothing) {
  Animator& animator = world().CreateObject("Empty").AddComponent<Animator>();
  StepFrames(3);
  // With no default state to return to, Rebind must cope with an empty list and leave an empty
  // name and time 0.
  animator.Rebind();
  EXPECT_EQ(animator.currentState(), "");
  EXPECT_FLOAT_EQ(animator.normalizedTime(), 0);
}

}  // namespace
}  // namespace nestfall
