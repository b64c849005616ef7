/*
 * Runs the pause, continue, replay and leave steps of a round on a bare world with two panels and
 * one stand-alone component as the cannon, without a real round. Each test puts the status, clock,
 * panels and cannon into a starting state, calls one or more steps and reads the same state back.
 * No frame is stepped, so a scene change shows only as a pending load.
 */
#include "round/pause_flow.h"

#include <gtest/gtest.h>

#include <functional>

#include "engine_fixture.h"
#include "platform/core/behaviour.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"

namespace nestfall {
namespace {

constexpr int kRoundScene = 5;

class PauseFlowTest : public testing::EngineTest {
 protected:
  PauseFlowTest() {
    pausePanel_ = RefTo(world().CreateObject("PanelGamePause"));
    overPanel_ = RefTo(world().CreateObject("PanelGameOver"));
    cannon_ = RefTo(world().CreateObject("Cannon").AddComponent<Behaviour>());
  }

  // Built anew for each call from the fixture's current references, so a test that resets them
  // gets a flow without those parts. The steps write their new status back into gameStatus_.
  [[nodiscard]] PauseFlow Flow() {
    return {engine(), gameStatus_, pausePanel_, overPanel_, cannon_};
  }

  int gameStatus_ = kRoundPlaying;
  Ref<GameObject> pausePanel_;
  Ref<GameObject> overPanel_;
  Ref<Behaviour> cannon_;
};

struct FlowCase {
  const char* name;
  /// The state the round is in before the step: paused behind its panel, or ended behind its
  /// end panel, each time with the clock stopped and the cannon off.
  int statusBefore;
  // Takes the flow as an argument because the table is built before the loop sets up the state of
  // each row.
  std::function<void(const PauseFlow&)> step;
  int statusAfter;
  float timeScaleAfter;
  bool pausePanelAfter;
  bool overPanelAfter;
  bool cannonAfter;
  bool loadsTheRound;
};

TEST_F(PauseFlowTest, EachStepLeavesTheClockThePanelsAndTheCannonAsTheNextMoveNeedsThem) {
  const FlowCase cases[] = {
      {"pause", kRoundPlaying, [](const PauseFlow& flow) { flow.Pause(); }, kRoundPaused, 0, true,
       false, false, false},
      {"continue", kRoundPaused, [](const PauseFlow& flow) { flow.Continue(); }, kRoundPlaying, 1,
       false, false, true, false},
      {"replay", kRoundEnded, [](const PauseFlow& flow) { flow.Replay(kRoundScene); },
       kRoundPlaying, 1, false, false, true, true},
  };
  for (const FlowCase& c : cases) {
    SCOPED_TRACE(c.name);
    const bool paused = c.statusBefore == kRoundPaused;
    const bool ended = c.statusBefore == kRoundEnded;
    // The rows share one world, so every value a step may touch is set again here. A row that
    // starts ended, for example, gets a stopped clock, a visible end panel and a disabled cannon,
    // and replay has to undo all three.
    gameStatus_ = c.statusBefore;
    engine().time().timeScale = paused || ended ? 0 : 1;
    pausePanel_->SetActive(paused);
    overPanel_->SetActive(ended);
    cannon_->enabled = !paused && !ended;

    c.step(Flow());

    EXPECT_EQ(gameStatus_, c.statusAfter);
    EXPECT_EQ(engine().time().timeScale, c.timeScaleAfter);
    EXPECT_EQ(pausePanel_->activeSelf(), c.pausePanelAfter);
    EXPECT_EQ(overPanel_->activeSelf(), c.overPanelAfter);
    EXPECT_EQ(cannon_->enabled, c.cannonAfter);
    // Replay comes last: nothing before it may ask for a load.
    EXPECT_EQ(engine().scenes().loadPending(), c.loadsTheRound);
  }
}

TEST_F(PauseFlowTest, ARoundWithoutPanelsOrCannonStillPausesAndPlaysOn) {
  // Empty references stand for a scene that lacks these parts: the steps must skip them and still
  // change the status and the clock.
  pausePanel_.Reset();
  overPanel_.Reset();
  cannon_.Reset();
  Flow().Pause();
  EXPECT_EQ(gameStatus_, kRoundPaused);
  EXPECT_EQ(engine().time().timeScale, 0);
  Flow().Continue();
  EXPECT_EQ(gameStatus_, kRoundPlaying);
  EXPECT_EQ(engine().time().timeScale, 1);
}

TEST_F(PauseFlowTest, LeavingARoundUnfreezesTheClock) {
  // The time scale belongs to the engine and not to the round, so a round left while paused has to
  // set it back to 1 itself, or the next scene would start frozen.
  engine().time().timeScale = 0;
  LeaveRound(engine(), kRoundScene);
  EXPECT_EQ(engine().time().timeScale, 1);
  EXPECT_TRUE(engine().scenes().loadPending());
}

}  // namespace
}  // namespace nestfall
