/*
 * Drives whole endless rounds through the game's own scenes, with the back key, clicks on named
 * buttons and a scripted touch. The tests follow a round through pause, resume, replay, game over
 * and the way home, checking the scene, the panels, the time scale and the clicks heard. The score
 * tests store a best score, launch the round, force its end with PlayOutWithScore, and compare the
 * game-over labels with what was stored and reported.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "e2e/scene_flow_fixture.h"
#include "endless/cannon_controller.h"
#include "endless/game_controller.h"
#include "platform/core/game_time.h"
#include "platform/services/local_games_services.h"
#include "platform/ui/ui_text.h"
#include "round/shot.h"
#include "shell/game_master.h"

namespace nestfall {
namespace {

/// The endless round in the whole game, as the binary sets it up.
class RoundControlsTest : public testing::GameScenesTest {
 protected:
  // Looks up the current round at each call, because a replay or a new launch puts a different
  // controller in staticScript. Don't keep the reference across a scene load.
  GameController& round() {
    EXPECT_TRUE(GameController::staticScript);
    return *GameController::staticScript;
  }
  CannonController& cannon() { return *round().gameObject().GetComponent<CannonController>(); }

  /// Holds the wall at a danger line raised above it until the round ends.
  void PlayOutWithScore(int score) {
    // The score goes in while the round is still being played. The rope is then lifted to y = 100,
    // so that the wall is past it without waiting for step-downs, and the steps cover the whole
    // ending. A failed ASSERT leaves only this helper, and the calling test goes on.
    round().IncreaseScore(score);
    round().rope->transform().SetPosition({0, 100, 0});
    Step(1 + 242);
    ASSERT_TRUE(round().isGameOver);
  }
  [[nodiscard]] std::vector<std::int64_t> ReportedScores() {
    // A dynamic_cast to a reference throws std::bad_cast if another kind of games service is
    // installed, so the test fails at this line.
    auto& games = dynamic_cast<LocalGamesServices&>(Services::Install(engine()).games());
    std::vector<std::int64_t> scores;
    for (const auto& row : games.TopScores(GameMaster::staticScript->leaderboardID, 10)) {
      scores.push_back(row.score);
    }
    return scores;
  }
  [[nodiscard]] std::string Label(const char* path) {
    return world().Find(path)->GetComponent<UiText>()->text;
  }
};

TEST_F(RoundControlsTest, TheStartTakesTheStoredBestAndSendsTheRoundsEvent) {
  Launch(kHomeScene);
  // The best must be stored before the endless scene is launched, since the round takes it at its
  // start.
  GameMaster::BestScore(500);
  Launch(kEndlessScene);
  EXPECT_EQ(round().bestScore, 500);
  EXPECT_EQ(EventNames(), (std::vector<std::string>{"Play_Challenge_Mode"}));
  EXPECT_EQ(round().gameStatus, GameController::kPlaying);
  EXPECT_EQ(Label("txtScore"), "0");
}

// The panel used to show "BEST 500" beside "New best!"; a new best shows as the best.
TEST_F(RoundControlsTest, ANewBestIsShownAsTheBestWithItsRibbonAndStored) {
  Launch(kHomeScene);
  GameMaster::BestScore(500);
  Launch(kEndlessScene);
  PlayOutWithScore(800);
  EXPECT_EQ(round().bestScore, 500) << "the round keeps the best it began with";
  EXPECT_EQ(Label("PanelGameOver/txtBestScore"), "800");
  EXPECT_EQ(Label("PanelGameOver/txtYourScore"), "800");
  EXPECT_TRUE(Shown("PanelGameOver/NewBest"));
  EXPECT_EQ(GameMaster::BestScore(), 800);
  EXPECT_EQ(WritesOf("best_score"), 1);
  EXPECT_EQ(ReportedScores(), (std::vector<std::int64_t>{800}));
  EXPECT_EQ(EventNames(), (std::vector<std::string>{"Play_Challenge_Mode", "Complete_Challenge"}));
  EXPECT_EQ(engine().time().timeScale, 0);

  // Replay loads the scene within the same launch, so the write count and the reported scores
  // carry on from the first round.
  Click("PanelGameOver/ButtonReplay");
  ASSERT_EQ(scene(), kEndlessScene);
  EXPECT_EQ(engine().time().timeScale, 1);
  EXPECT_FALSE(round().isGameOver) << "a fresh round";
  PlayOutWithScore(100);
  EXPECT_EQ(Label("PanelGameOver/txtBestScore"), "800");
  EXPECT_EQ(Label("PanelGameOver/txtYourScore"), "100");
  EXPECT_FALSE(Shown("PanelGameOver/NewBest")) << "no ribbon below the best";
  EXPECT_EQ(GameMaster::BestScore(), 800);
  EXPECT_EQ(WritesOf("best_score"), 1) << "a lower score stores nothing";
  EXPECT_EQ(ReportedScores(), (std::vector<std::int64_t>{800, 100})) << "but is reported";
}

// Without a new best the ribbon's place stood empty; it tells how far the round fell short.
TEST_F(RoundControlsTest, WithoutANewBestThePanelTellsHowFarTheBestWas) {
  struct Case {
    const char* what;
    int best;
    int score;
    const char* line;
  };
  // In this order: each round's best stays for the next.
  const Case cases[] = {{"nothing stored yet", 0, 0, ""},
                        {"short of it", 500, 120, "380 more to beat your best"},
                        {"equal to it", 500, 500, "You matched your best!"},
                        {"above it", 500, 800, ""}};
  // A best of 0 counts as none, so 0 against 0 gives an empty line and not a match. For 120
  // against 500 the line tells 500 - 120 = 380.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Launch(kHomeScene);
    GameMaster::BestScore(c.best);
    Launch(kEndlessScene);
    PlayOutWithScore(c.score);
    EXPECT_EQ(Label("PanelGameOver/txtToBest"), c.line);
    EXPECT_EQ(Shown("PanelGameOver/NewBest"), c.score > c.best);
  }
}

TEST_F(RoundControlsTest, TheBackKeyPausesAPlayingRoundAndLeavesAPausedOne) {
  Launch(kEndlessScene);
  PressBack();
  EXPECT_EQ(scene(), kEndlessScene);
  EXPECT_EQ(round().gameStatus, GameController::kPaused);
  EXPECT_TRUE(Shown("PanelGamePause"));
  EXPECT_FALSE(cannon().enabled);
  EXPECT_EQ(engine().time().timeScale, 0);
  EXPECT_TRUE(clickVolumes().empty()) << "the back key makes no click";

  // The same key now meets a paused round and leaves for home. The time scale must go back to 1,
  // or the home scene would run with its time stopped.
  PressBack();
  EXPECT_EQ(scene(), kHomeScene);
  EXPECT_EQ(engine().time().timeScale, 1);
}

TEST_F(RoundControlsTest, TheBackKeyLeavesAnEndedRound) {
  Launch(kEndlessScene);
  PlayOutWithScore(0);
  PressBack();
  EXPECT_EQ(scene(), kHomeScene);
  EXPECT_EQ(engine().time().timeScale, 1);
}

TEST_F(RoundControlsTest, ThePauseButtonAndThePausePanelsButtons) {
  Launch(kEndlessScene);
  Click("ButtonPause");
  EXPECT_EQ(round().gameStatus, GameController::kPaused);
  EXPECT_EQ(clickVolumes().size(), 1u);
  Click("PanelGamePause/ButtonContinue");
  EXPECT_EQ(round().gameStatus, GameController::kPlaying);
  EXPECT_FALSE(Shown("PanelGamePause"));
  EXPECT_TRUE(cannon().enabled);
  EXPECT_EQ(engine().time().timeScale, 1);
  EXPECT_EQ(clickVolumes().size(), 2u);

  Click("ButtonPause");
  Click("PanelGamePause/ButtonHome");
  EXPECT_EQ(scene(), kHomeScene);
  EXPECT_EQ(engine().time().timeScale, 1);
  // Pause and home add two clicks to the two before; the count runs on across the change of scene.
  EXPECT_EQ(clickVolumes().size(), 4u);
}

TEST_F(RoundControlsTest, TheGameOverPanelsHomeButton) {
  Launch(kEndlessScene);
  PlayOutWithScore(0);
  Click("PanelGameOver/ButtonHome");
  EXPECT_EQ(scene(), kHomeScene);
  EXPECT_EQ(engine().time().timeScale, 1);
  EXPECT_EQ(clickVolumes().size(), 1u);
}

TEST_F(RoundControlsTest, AShotFiredStraightUpLandsOnTheWall) {
  Launch(kEndlessScene);
  Step(60);  // the wall slides in
  const float centre = static_cast<float>(engine().screenWidth()) / 2;
  // Script frames are absolute, so the press and the release are set one and two frames after the
  // current count, and Step(2) plays both.
  engine().SetInputSource(std::make_unique<ScriptedInput>(std::vector<ScriptedInput::Event>{
      {engine().time().frameCount() + 1, ScriptedInput::Kind::kDown, {centre, 600}, {}},
      {engine().time().frameCount() + 2, ScriptedInput::Kind::kUp, {centre, 600}, {}}}));
  Step(2);
  ASSERT_FALSE(cannon().currEgg) << "fired";
  Step(40);
  const auto played = sounds().played();
  // The shot may or may not complete a group on the starting wall, so either sound counts as a
  // landing.
  const bool landed = std::any_of(played.begin(), played.end(), [](const auto& sound) {
    return sound.source == "soundEggLand" || sound.source == "soundExpEgg";
  });
  EXPECT_TRUE(landed);
  // Only a live object on the shot layer would mean that the egg is still flying.
  EXPECT_TRUE(std::none_of(world().objects().begin(), world().objects().end(), [](const auto& o) {
    return o->alive() && o->layer() == kShotLayer;
  })) << "the shot is gone";
}

}  // namespace
}  // namespace nestfall
