/*
 * Drives named delayed calls and step sequences through whole engine frames and checks the frame
 * in which each one lands. The Cannon behaviour records the frame number of each call, and
 * StepFrames moves the clock by a sixtieth of a second at a time, so a delay in seconds turns into
 * a frame count. Most tests start a call, change one condition such as pausing, disabling or
 * destroying, and then step past the moment it was due.
 */
#include "platform/core/scheduler.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine_fixture.h"
#include "platform/core/behaviour.h"

namespace nestfall {
namespace {

class Cannon : public Behaviour {
 public:
  using Behaviour::Behaviour;
  void GenNextEgg() {
    loadedAt.push_back(engine().time().frameCount());
    ++callsOnAnyCannon;
  }

  std::vector<long> loadedAt;
  /// Outlives every cannon, so a test can see a call that ran after its cannon was gone.
  static inline int callsOnAnyCannon = 0;

 protected:
  const InvokeTable& Invokables() const override {
    // The table maps a name to a member function for Invoke and CallByName. It is static because
    // the method returns a reference, which must stay valid after the return.
    static const InvokeTable table = InvokeTable::Of<Cannon>({{"GenNextEgg", &Cannon::GenNextEgg}});
    return table;
  }
};

class SchedulerTest : public testing::EngineTest {
 protected:
  Cannon& MakeCannon() {
    GameObject& object = world().CreateObject("Cannon");
    return object.AddComponent<Cannon>();
  }
};

TEST_F(SchedulerTest, ADelayedCallWaitsInScaledTime) {
  Cannon& cannon = MakeCannon();
  StepFrames(1);  // frame 0
  // 0.3 s is 18 frames. Asked for after frame 0, the call is due in frame 18, so 17 more frames
  // leave it waiting and the next one runs it.
  cannon.Invoke("GenNextEgg", 0.3f);
  EXPECT_TRUE(cannon.IsInvoking("GenNextEgg"));

  StepFrames(17);
  EXPECT_TRUE(cannon.loadedAt.empty());
  StepFrames(1);
  EXPECT_EQ(cannon.loadedAt, std::vector<long>{18});
  EXPECT_FALSE(cannon.IsInvoking("GenNextEgg"));
}

TEST_F(SchedulerTest, APausedGameHoldsDelayedCalls) {
  Cannon& cannon = MakeCannon();
  cannon.Invoke("GenNextEgg", 0.15f);
  engine().time().timeScale = 0;
  StepFrames(120);
  EXPECT_TRUE(cannon.loadedAt.empty());
  engine().time().timeScale = 1;
  // 0.15 s is 9 frames; the 120 paused ones counted for nothing.
  StepFrames(9);
  EXPECT_EQ(cannon.loadedAt.size(), 1u);
}

TEST_F(SchedulerTest, ADelayedCallRunsWhileItsBehaviourIsDisabled) {
  Cannon& cannon = MakeCannon();
  cannon.Invoke("GenNextEgg", 0.1f);
  cannon.enabled = false;
  StepFrames(10);
  EXPECT_EQ(cannon.loadedAt.size(), 1u);
}

TEST_F(SchedulerTest, ADelayedCallIsDroppedWithItsObject) {
  Cannon& cannon = MakeCannon();
  cannon.Invoke("GenNextEgg", 0.1f);
  // The counter is static and shared with the other tests, so it has to start from zero here.
  Cannon::callsOnAnyCannon = 0;
  world().Destroy(cannon.gameObject());
  StepFrames(30);
  EXPECT_EQ(Cannon::callsOnAnyCannon, 0);
}

TEST_F(SchedulerTest, AnUnknownMethodNameIsLoggedAndIgnored) {
  Cannon& cannon = MakeCannon();
  cannon.Invoke("GenNextEg", 0.1f);
  StepFrames(30);
  EXPECT_TRUE(engine().log().Contains("no method named \"GenNextEg\" on Cannon"));
  EXPECT_TRUE(cannon.loadedAt.empty());
  // CallByName tells through its result whether the name is in the table.
  EXPECT_FALSE(cannon.CallByName("Missing"));
  EXPECT_TRUE(cannon.CallByName("GenNextEgg"));
}

TEST_F(SchedulerTest, CancelInvokeDropsPendingCalls) {
  Cannon& cannon = MakeCannon();
  cannon.Invoke("GenNextEgg", 0.1f);
  cannon.CancelInvoke("GenNextEgg");
  StepFrames(30);
  EXPECT_TRUE(cannon.loadedAt.empty());
}

TEST_F(SchedulerTest, ASequenceWaitsBetweenItsSteps) {
  Cannon& cannon = MakeCannon();
  std::vector<long> stepFrames;
  // The lambda captures by reference, so stepFrames must outlive the sequence.
  auto note = [&] { stepFrames.push_back(engine().time().frameCount()); };
  StepFrames(1);  // frame 0
  cannon.StartSequence()
      .Wait(0.5f)
      .Then(note)
      .Wait(0.3f)
      .Then(note)
      .WaitFrame()
      .Then(note)
      .Wait(0.4f)
      .Then(note);

  StepFrames(120);
  // Started after frame 0's pass: it reaches its first wait in frame 1.
  EXPECT_EQ(stepFrames, (std::vector<long>{31, 49, 50, 74}));
}

TEST_F(SchedulerTest, ASequenceHoldsWhilePausedAndEndsWithItsOwner) {
  Cannon& cannon = MakeCannon();
  int steps = 0;
  cannon.StartSequence().Wait(0.5f).Then([&] { ++steps; }).Wait(0.5f).Then([&] { ++steps; });
  engine().time().timeScale = 0;
  StepFrames(100);
  EXPECT_EQ(steps, 0);
  engine().time().timeScale = 1;
  StepFrames(31);
  EXPECT_EQ(steps, 1);
  // The second step is still half a second away here, so the 60 frames that follow would reach it
  // if the sequence outlived its owner.
  world().DestroyImmediate(cannon.gameObject());
  StepFrames(60);
  EXPECT_EQ(steps, 1);
}

}  // namespace
}  // namespace nestfall
