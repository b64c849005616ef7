/*
 * Checks the three ways an object can be destroyed: at once, at the end of the frame and after a
 * delay. A Ref turns false when its target is gone, so the tests hold Refs and look at them before
 * and after stepping frames. Counter and Killer show what happens to the component callbacks
 * around the removal.
 */
#include <gtest/gtest.h>

#include "engine_fixture.h"
#include "platform/core/behaviour.h"

namespace nestfall {
namespace {

// Counts its own callbacks, so a test can tell whether OnDestroy has run, and how often.
class Counter : public Behaviour {
 public:
  using Behaviour::Behaviour;
  void Update() override { ++updates; }
  void OnDestroy() override { ++destroyed; }
  int updates = 0;
  int destroyed = 0;
};

// Destroys its victim in the middle of the Update step. The Ref is empty afterwards, so later
// updates do nothing.
class Killer : public Behaviour {
 public:
  using Behaviour::Behaviour;
  Ref<GameObject> victim;
  void Update() override {
    if (victim) DestroyImmediate(*victim);
  }
};

using DestroyTest = testing::EngineTest;

TEST_F(DestroyTest, AtOnceIsGoneBeforeTheCallReturns) {
  GameObject& shot = world().CreateObject("Shot");
  GameObject& shine = world().CreateObject("Shine", &shot);
  const Ref<GameObject> shotRef = RefTo(shot);
  const Ref<GameObject> shineRef = RefTo(shine);

  world().DestroyImmediate(shot);
  EXPECT_FALSE(shotRef);
  EXPECT_FALSE(shineRef) << "children go with their parent";
  EXPECT_EQ(world().Find("Shot"), nullptr);
  EXPECT_EQ(world().liveObjectCount(), 0u);
}

TEST_F(DestroyTest, EndOfFrameKeepsTheObjectUntilTheFlush) {
  GameObject& egg = world().CreateObject("Egg");
  auto& counter = egg.AddComponent<Counter>();
  world().CreateObject("Child", &egg);
  const Ref<Counter> counterRef = RefTo(counter);
  StepFrames(1);

  // Only marks the egg: the Ref holds and OnDestroy has not run until the next frame ends.
  world().Destroy(egg);
  EXPECT_TRUE(counterRef);
  EXPECT_EQ(counter.destroyed, 0);
  StepFrames(1);
  EXPECT_FALSE(counterRef);
  EXPECT_EQ(world().liveObjectCount(), 0u);
}

TEST_F(DestroyTest, AfterADelayWaitsInScaledTime) {
  GameObject& effect = world().CreateObject("BurstEffect");
  const Ref<GameObject> effectRef = RefTo(effect);
  world().DestroyAfter(effect, 2.0f);

  StepFrames(60);
  engine().time().timeScale = 0;
  StepFrames(600);
  EXPECT_TRUE(effectRef) << "a paused game holds the delay";

  engine().time().timeScale = 1;
  // The delay of 2 seconds is 120 unpaused frames: 60 before the pause, 59 here and the last one
  // below. The 600 paused frames add nothing.
  StepFrames(59);
  EXPECT_TRUE(effectRef);
  StepFrames(1);
  EXPECT_FALSE(effectRef);
}

TEST_F(DestroyTest, ADestroyedObjectRunsNoMoreStepsInTheSameFrame) {
  GameObject& killer = world().CreateObject("Killer");
  GameObject& victim = world().CreateObject("Victim");
  auto& counter = victim.AddComponent<Counter>();
  // The killer is created first, so the victim disappears while the frame is still working through
  // its objects.
  killer.AddComponent<Killer>().victim = RefTo(victim);
  const Ref<Counter> counterRef = RefTo(counter);

  StepFrames(1);
  EXPECT_FALSE(counterRef);
}

TEST_F(DestroyTest, OnDestroyRunsOnceWhicheverWayTheObjectGoes) {
  GameObject& egg = world().CreateObject("Egg");
  auto& counter = egg.AddComponent<Counter>();
  // Two requests for the end of the frame and then an immediate one; the final step runs the flush
  // with the egg already destroyed.
  world().Destroy(egg);
  world().Destroy(egg);
  world().DestroyImmediate(egg);
  EXPECT_EQ(counter.destroyed, 1);
  StepFrames(1);
}

}  // namespace
}  // namespace nestfall
