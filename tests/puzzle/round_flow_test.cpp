/*
 * Plays puzzle rounds frame by frame and checks how a round starts, counts landings, steps the
 * wall down, is won or lost, and leads on to another scene. Each test begins with Play, which sets
 * up a level from a wall of digits, then lands eggs or calls the round directly, lets time pass
 * with Step or StepSeconds, and reads the round's own fields, the panels, the sounds and the
 * events. A plain Step is one frame of 1/60 s, so many expectations are exact frame counts.
 * Several tests set fields such as timeMoveDown or the wall's position by hand to reach a state at
 * once.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/animator.h"
#include "platform/services/services.h"
#include "platform/storage/memory_preference_store.h"
#include "platform/ui/ui_text.h"
#include "puzzle_round_fixture.h"
#include "shell/game_master.h"

namespace nestfall {
namespace {

using testing::Wall;

/// A top row that no landing below it matches: reds and blues taking turns.
const Wall kStripes{"121212121"};

// Both helpers use ASSERT inside a void function, so a failure there ends the helper but not the
// test that called it.
class RoundFlowTest : public testing::PuzzleRoundTest {
 protected:
  /// Lands `count` eggs in the second row, yellows and greens taking turns, so that nothing
  /// bursts or drops.
  void LandQuietly(int count, int firstColumn = 0) {
    // The colour depends on the column, not on `i`, so a second call that starts where the first
    // ended keeps the colours alternating: columns 0 to 5 end on kind 4, and column 6 goes on with
    // kind 3.
    for (int i = 0; i < count; ++i) {
      ASSERT_EQ(Land(1, firstColumn + i, 3 + (firstColumn + i) % 2), kPutPlaced);
    }
  }
  [[nodiscard]] bool Warning() const { return round().aniLeg->enabled; }

  /// Empties a wall of "11" with a red shot; the clear screen follows 0.5 s later.
  void ClearWithShots(int shots) {
    // Land does not add to the shot count, so the number set here is the one the stars are worked
    // out from. It has to be set before the landing that ends the round.
    round().eggShootedNumber = shots;
    // The third red lands beside the two in the top row, which makes a group of three and leaves
    // the wall empty.
    ASSERT_EQ(Land(0, 2, 1), kPutPlaced);
    ASSERT_TRUE(round().isGameClear);
  }
};

TEST_F(RoundFlowTest, TheStartStepSetsTheLevelUpAndReportsIt) {
  Play({"1203", ".4"}, 20, 30, 7);
  EXPECT_EQ(round().currLevel, 7);
  // A 0 in the wall leaves its cell empty, just as a dot does, and is drawn back as a dot.
  EXPECT_EQ(Drawn(), (Wall{"12.3", ".4"}));
  // The available types count from 0 while the wall's digits count from 1, so digits 1 to 4 give
  // types 0 to 3.
  EXPECT_EQ(round().eggTypeAvaiable, (std::vector<int>{0, 1, 2, 3}));
  EXPECT_EQ(round().timeForBonusStar3, 20);
  EXPECT_EQ(round().timeForBonusStar2, 30);
  EXPECT_EQ(round().timeMoveDown, 8);
  EXPECT_EQ(round().gameStatus, AdventureController::kPlaying);
  EXPECT_EQ(round().txtLevel->text, "7");
  EXPECT_EQ(round().txtTime->text, "00:00");
  EXPECT_EQ(engine_->time().targetFrameRate, 60);
  EXPECT_EQ(events_, (std::vector<std::string>{"Play_Puzzle_Mode"}));
  EXPECT_FALSE(Shown("PanelGamePause") || Shown("PanelGameOver") || Shown("PanelGameClear") ||
               Shown("PanelLevelError"));
}

// With a half height of 6.33 the top edge is at y = 6.33 and the container hangs 2.18 below it, at
// 4.15. The layout sits on the bottom edge, at -6.33.
TEST_F(RoundFlowTest, TheScreenFitHangsTheTopRowBelowTheTopEdge) {
  Play(kStripes);
  const Vector3 container = round().EggContainer->transform().position();
  EXPECT_FLOAT_EQ(container.x, -2.8f);
  EXPECT_FLOAT_EQ(container.y, 6.33f - 2.18f);
  EXPECT_FLOAT_EQ(round().Layout->transform().position().y, -6.33f);
}

// A landing counts only 18 frames (0.3 s) after it happens. No frame passes between the six
// landings, so they all count in the same frame and the countdown goes from 8 straight to 2, where
// the warning starts.
TEST_F(RoundFlowTest, TheWarningFollowsTheSixthLandingAndTheStepDownTheEighthEachLate) {
  Play(kStripes);
  const float top = ContainerY();
  LandQuietly(6);
  Step(17);
  EXPECT_FALSE(Warning());
  EXPECT_EQ(round().timeMoveDown, 8);
  Step(1);
  EXPECT_EQ(round().timeMoveDown, 2);
  EXPECT_TRUE(Warning());
  EXPECT_TRUE(round().isAniLegPlaying);

  // Two more landings bring the countdown from 2 to 0, again 18 frames late. The wall starts to
  // move in that same frame and the warning goes out with it.
  LandQuietly(2, 6);
  Step(17);
  EXPECT_FLOAT_EQ(ContainerY(), top);
  EXPECT_TRUE(Warning());
  Step(1);
  EXPECT_LT(ContainerY(), top);
  EXPECT_FALSE(Warning());
  EXPECT_FALSE(round().isAniLegPlaying);

  // The frame above made the first of four moves. Three more follow, and the fourth frame here
  // finds the wall far enough down, stops it and starts the countdown again at 8.
  Step(4);
  EXPECT_EQ(round().speedMoveEgg, 0);
  EXPECT_EQ(round().timeMoveDown, 8);
}

TEST_F(RoundFlowTest, LandingsDuringAStepDownDoNotCountTowardsTheNext) {
  Play(kStripes);
  LandQuietly(8);
  StepSeconds(0.3f);
  ASSERT_LT(round().speedMoveEgg, 0);
  // Stands for landings that were counted while the wall was moving. The end of the step sets the
  // countdown to 8 outright; adding 8 to what was left would give 5.
  round().timeMoveDown = -3;
  Step(5);
  EXPECT_EQ(round().speedMoveEgg, 0);
  EXPECT_EQ(round().timeMoveDown, 8);
}

// The speed starts at 10 units a second and grows by 1 each frame, however long the frame is. At
// 60 frames a second three moves add up to 33/60 = 0.55, which is not yet enough, so a fourth
// makes it 0.77. At 30 frames a second two moves reach 0.70 and the wall stops there. The zeros at
// the end of each list check that it stays put.
TEST_F(RoundFlowTest, AStepDownSpeedsUpEveryFrameSoItsMovesDependOnTheFrameRate) {
  struct Case {
    const char* name;
    float frameSeconds;
    std::vector<float> moves;
  };
  const Case cases[] = {
      {"60 frames a second", 1.0f / 60, {10.0f / 60, 11.0f / 60, 12.0f / 60, 13.0f / 60, 0, 0}},
      {"30 frames a second", 1.0f / 30, {10.0f / 30, 11.0f / 30, 0, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Play(kStripes);
    // A countdown at 0 starts the step in the next frame, without any landing or its delay.
    round().timeMoveDown = 0;
    for (std::size_t frame = 0; frame < c.moves.size(); ++frame) {
      const float before = ContainerY();
      Step(1, c.frameSeconds);
      EXPECT_NEAR(before - ContainerY(), c.moves[frame], 1e-4f) << "frame " << frame + 1;
    }
    EXPECT_EQ(round().timeMoveDown, 8);
  }
}

// 2.5 and 3.5 both lie halfway and go to the even neighbour, 2 and 4. 59.5 goes to 60 and so
// carries into the minute. Minutes are not turned into hours: 6000 s reads 100:00.
TEST_F(RoundFlowTest, TheClockRoundsHalvesToTheEvenSecond) {
  Play(kStripes);
  const std::pair<float, const char*> cases[] = {
      {0, "00:00"},     {2.5f, "00:02"}, {3.5f, "00:04"},  {59.4f, "00:59"},
      {59.5f, "01:00"}, {65, "01:05"},   {6000, "100:00"},
  };
  for (const auto& [seconds, label] : cases) {
    round().GetTimeFormat(seconds);
    EXPECT_EQ(round().txtTime->text, label) << seconds;
  }
}

TEST_F(RoundFlowTest, TheClockLabelChangesOnlyAtTheOnceASecondCheck) {
  Play(kStripes);
  StepSeconds(0.9f);
  // Rounding 0.9 s would already give 00:01, so the old label shows that it is not rewritten every
  // frame, although timePlay has moved on.
  EXPECT_EQ(round().txtTime->text, "00:00");
  EXPECT_GT(round().timePlay, 0.85f);
  StepSeconds(2.2f);
  EXPECT_EQ(round().txtTime->text, "00:03");
}

// The limit lies between 0.3 and 0.4 units above the rope. The danger line is looked at once a
// second, so each case runs 1.1 s to be sure of one check.
TEST_F(RoundFlowTest, AnEggLessThanHalfACellAboveTheDangerLineEndsTheLevel) {
  const std::pair<float, bool> cases[] = {{0.3f, true}, {0.4f, false}};
  for (const auto& [above, lost] : cases) {
    SCOPED_TRACE(above);
    Play({"1"});
    const float ropeY = round().rope->transform().position().y;
    round().EggContainer->transform().SetPosition({-2.8f, ropeY + above, 0});
    StepSeconds(1.1f);
    EXPECT_EQ(round().isGameOver, lost);
  }
}

TEST_F(RoundFlowTest, ThirteenRowsFitAboveTheDangerLineAtTheStart) {
  for (const int rows : {13, 14}) {
    SCOPED_TRACE(std::to_string(rows) + " rows");
    Wall column(static_cast<std::size_t>(rows), "1");
    Play(column);
    StepSeconds(1.1f);
    EXPECT_EQ(round().isGameOver, rows > 13);
  }
}

TEST_F(RoundFlowTest, TheGameOverSlidesTheWallAwayBurstsItAndShowsThePanel) {
  Play({"1212", "3434", "1"});
  const float ropeY = round().rope->transform().position().y;
  round().EggContainer->transform().SetPosition({-2.8f, ropeY + 1.0f, 0});
  StepSeconds(0.9f);
  // Stops at the very frame in which the check finds the loss, so that the clock and the slide can
  // be read before they change. The limit of 12 frames keeps a round that is never lost from
  // looping forever.
  for (int frame = 0; frame < 12 && !round().isGameOver; ++frame) Step(1);
  ASSERT_TRUE(round().isGameOver);
  const float clock = round().timePlay;
  EXPECT_EQ(round().speedMoveEgg, -20);
  // The slide ends 0.4 below the rope. From 1.0 above it that is 1.4 units, about 0.07 s at 20
  // units a second.
  EXPECT_FLOAT_EQ(round().posYStopDown, ropeY - 0.4f);

  StepSeconds(0.2f);
  EXPECT_TRUE(round().listEgg.empty());
  // The wall holds nine eggs in four colours, and the burst names count from 0 as the types do.
  // Each egg gives one burst, without the burst sound.
  EXPECT_EQ(CountOf("Burst 0") + CountOf("Burst 1") + CountOf("Burst 2") + CountOf("Burst 3"), 9);
  EXPECT_EQ(Plays("soundExpEgg"), 0);

  // The slide has arrived well within these frames; the panel waits 0.5 s after it.
  Step(12);
  ASSERT_EQ(round().speedMoveEgg, 0);
  // The wall may come to rest lower than the stop, since it moves by whole frames.
  EXPECT_LE(ContainerY(), ropeY - 0.4f);
  EXPECT_FALSE(Shown("PanelGameOver"));
  StepSeconds(0.5f);
  EXPECT_TRUE(Shown("PanelGameOver"));
  EXPECT_EQ(round().gameStatus, AdventureController::kEnded);
  EXPECT_EQ(Plays("soundGameOver"), 1);
  EXPECT_FALSE(cannon().enabled);
  EXPECT_EQ(engine_->time().timeScale, 1);
  EXPECT_EQ(events_.back(), "Puzzle_GameOver_1");
  // The clock stopped at the loss, though 0.9 s has passed since.
  EXPECT_EQ(round().timePlay, clock);
}

TEST_F(RoundFlowTest, ShotsFiredWhileLosingStillCountAndLand) {
  Play({"1212"});
  StepSeconds(0.1f);
  // Starts the loss directly, without waiting for the check at the danger line.
  round().PlayGameOverEffect();
  ASSERT_TRUE(cannon().currEgg);
  cannon().ShootEgg();
  EXPECT_EQ(round().eggShootedNumber, 1);
  EXPECT_EQ(Land(1, 0, 3), kPutPlaced);
}

TEST_F(RoundFlowTest, StarsCountTheShotsAgainstBothThresholdsStrictly) {
  struct Case {
    int shots, star3, star2, stars;
  };
  // Fewer shots than star3 earn three stars and fewer than star2 earn two: 24 against 25 gives 3,
  // 25 gives 2, and 35 against 35 gives 1. With star2 at 0 no count is below it, so the result
  // drops from three stars straight to one.
  const Case cases[] = {
      {19, 25, 35, 3}, {24, 25, 35, 3}, {25, 25, 35, 2}, {34, 25, 35, 2},
      {35, 25, 35, 1}, {50, 25, 35, 1}, {19, 25, 0, 3},  {30, 25, 0, 1},
  };
  int level = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.shots) + " shots against " + std::to_string(c.star3) + " and " +
                 std::to_string(c.star2));
    // Each case plays a level of its own, because a level keeps its best result and an earlier
    // case with more stars would hide a later one.
    Play({"11"}, c.star3, c.star2, ++level);
    ClearWithShots(c.shots);
    StepSeconds(0.5f);
    ASSERT_TRUE(Shown("PanelGameClear"));
    EXPECT_EQ(round().BonusStar, c.stars);
    EXPECT_EQ(GameMaster::GetLevelStar(level), c.stars);
  }
}

// Refuses every write that holds the unlock, as a full disk refuses the second of two writes.
class RefusesUnlockStore : public MemoryPreferenceStore {
 public:
  // Runs the change once to see what it would write, and turns down the whole batch if the unlock
  // is in it. Otherwise the entries already worked out are handed on, so the change is not run a
  // second time.
  bool Update(const Change& change) override {
    const std::vector<PreferenceEntry> entries = change(*this);
    for (const auto& entry : entries) {
      if (entry.key == "level_cleared") return false;
    }
    return MemoryPreferenceStore::Update([&](const PreferenceStore&) { return entries; });
  }
};

TEST_F(RoundFlowTest, AClearStoresItsStarsAndItsUnlockTogetherOrNeither) {
  for (const bool unlockRefused : {false, true}) {
    SCOPED_TRACE(unlockRefused ? "the unlock is refused" : "both are written");
    std::unique_ptr<PreferenceStore> store;
    if (unlockRefused) {
      store = std::make_unique<RefusesUnlockStore>();
    } else {
      store = std::make_unique<MemoryPreferenceStore>();
    }
    // Ownership of the store moves to the services on the next line; this reference still lets the
    // test look into it afterwards.
    PreferenceStore& stored = *store;
    Services::Install(*engine_).SetPreferenceStore(std::move(store));
    Play({"11"});
    ClearWithShots(10);
    StepSeconds(0.5f);
    ASSERT_TRUE(Shown("PanelGameClear"));
    EXPECT_EQ(GameMaster::LevelCleared(), 2) << "the run goes on with what it holds";
    // The store refuses only a batch that holds the unlock. Stars written in a batch of their own
    // would get through, so their absence shows that both go in a single Update.
    EXPECT_EQ(stored.Get("list_level_star").has_value(), !unlockRefused);
    EXPECT_EQ(stored.Get("level_cleared").has_value(), !unlockRefused);
  }
}

TEST_F(RoundFlowTest, TheClearStopsTheRoundAtOnceAndShowsThePanelHalfASecondLater) {
  // The 2 hangs below the two reds and goes with them when they burst, so one landing empties both
  // rows.
  Play({"11", ".2"});
  round().aniLeg->enabled = true;
  ASSERT_EQ(Land(0, 2, 1), kPutPlaced);
  EXPECT_TRUE(round().isGameClear);
  // A clear sets isGameOver as well, so that flag alone does not tell a loss from a win.
  EXPECT_TRUE(round().isGameOver);
  EXPECT_EQ(round().gameStatus, AdventureController::kEnded);
  EXPECT_FALSE(cannon().enabled);
  EXPECT_FALSE(round().aniLeg->enabled);
  EXPECT_EQ(Plays("soundGameClear"), 1);
  EXPECT_EQ(Plays("soundComboLevel1"), 1);

  // The panel comes in the 30th frame, 0.5 s after the landing, and not in the 29th.
  Step(29);
  EXPECT_FALSE(Shown("PanelGameClear"));
  Step(1);
  EXPECT_TRUE(Shown("PanelGameClear"));
  EXPECT_EQ(events_.back(), "Puzzle_GameClear_1");
  EXPECT_EQ(engine_->time().timeScale, 1);
}

TEST_F(RoundFlowTest, TheStarsAppearOneByOneWithASoundEach) {
  Play({"11"});
  ClearWithShots(10);
  StepSeconds(0.5f);
  ASSERT_TRUE(Shown("PanelGameClear"));
  // Seconds after the clear screen at which each effect, then its star, appears.
  const std::pair<const char*, float> reveals[] = {
      {"starEff1", 0.5f}, {"star1", 0.8f},    {"starEff2", 1.2f},
      {"star2", 1.5f},    {"starEff3", 1.9f}, {"star3", 2.2f},
  };
  // Counts on across all six reveals, so each time is measured from the clear screen and not from
  // the reveal before it. The limit of 600 frames ends the wait for a picture that never appears.
  int frames = 0;
  for (const auto& [name, seconds] : reveals) {
    SCOPED_TRACE(name);
    while (!Shown(std::string("PanelGameClear/") + name) && frames < 600) {
      Step(1);
      ++frames;
    }
    EXPECT_NEAR(frames / 60.0f, seconds, 1.5f / 60);
  }
  EXPECT_EQ(Plays("soundHitStar"), 3);
}

TEST_F(RoundFlowTest, FewerStarsRevealFewerStars) {
  Play({"11"}, 5, 20);
  ClearWithShots(10);
  // Four seconds cover the 0.5 s before the panel and the 2.2 s a third star would need, so a
  // missing third star is not merely late.
  StepSeconds(4);
  ASSERT_EQ(round().BonusStar, 2);
  EXPECT_TRUE(Shown("PanelGameClear/star1"));
  EXPECT_TRUE(Shown("PanelGameClear/star2"));
  EXPECT_FALSE(Shown("PanelGameClear/starEff3"));
  EXPECT_FALSE(Shown("PanelGameClear/star3"));
  EXPECT_EQ(Plays("soundHitStar"), 2);
}

// A level further than any reached (opened by number on the command line) opens the one after
// it, never fewer.
TEST_F(RoundFlowTest, AClearOpensTheLevelAfterItWhenItIsTheFurthestReached) {
  struct Case {
    int level, clearedBefore, clearedAfter;
  };
  // The result is the larger of the old value and level + 1: level 3 with 5 stays at 5, level 10
  // with 1 gives 11. Level 25 gives 26 though it is the last level.
  const Case cases[] = {{5, 5, 6}, {3, 5, 5}, {6, 5, 7}, {10, 1, 11}, {25, 25, 26}, {25, 1, 26}};
  for (const Case& c : cases) {
    SCOPED_TRACE("level " + std::to_string(c.level) + " with " + std::to_string(c.clearedBefore));
    Play({"11"}, 25, 35, c.level);
    // With an argument LevelCleared sets the value; without one it reads it.
    GameMaster::LevelCleared(c.clearedBefore);
    ClearWithShots(10);
    StepSeconds(0.5f);
    EXPECT_EQ(GameMaster::LevelCleared(), c.clearedAfter);
  }
}

TEST_F(RoundFlowTest, ALevelClearedAgainWithFewerStarsKeepsItsBest) {
  Play({"11"});
  ClearWithShots(10);
  StepSeconds(0.5f);
  ASSERT_EQ(GameMaster::GetLevelStar(1), 3);
  Click("PanelGameClear/ButtonReplay");
  Step(2);
  ClearWithShots(40);
  StepSeconds(0.5f);
  // BonusStar holds the result of this round alone, while GetLevelStar gives the best one stored:
  // 40 shots earn one star, but the three from the first clear stay.
  EXPECT_EQ(round().BonusStar, 1);
  EXPECT_EQ(GameMaster::GetLevelStar(1), 3);
}

TEST_F(RoundFlowTest, TheBackKeyPausesThenLeavesAndIsIgnoredOnceTheLevelIsOver) {
  Play(kStripes);
  PressBackKey();
  EXPECT_EQ(round().gameStatus, AdventureController::kPaused);
  EXPECT_EQ(engine_->time().timeScale, 0);
  EXPECT_TRUE(Shown("PanelGamePause"));
  EXPECT_FALSE(cannon().enabled);
  // The back key pauses without the click sound that the pause button makes.
  EXPECT_EQ(Plays("GameMaster"), 0);
  PressBackKey();
  EXPECT_EQ(engine_->scenes().activeSceneIndex(), kLevelMapScene);
  EXPECT_EQ(engine_->time().timeScale, 1);

  for (const bool cleared : {false, true}) {
    SCOPED_TRACE(cleared ? "cleared" : "lost");
    Play({"11"});
    if (cleared) {
      ClearWithShots(1);
    } else {
      round().PlayGameOverEffect();
    }
    PressBackKey();
    EXPECT_EQ(engine_->scenes().activeSceneIndex(), kPuzzleScene);
    EXPECT_FALSE(Shown("PanelGamePause"));
    EXPECT_EQ(engine_->time().timeScale, 1);
  }
}

TEST_F(RoundFlowTest, APauseHoldsTheClockTheChecksAndTheSlide) {
  Play({"1"});
  const float ropeY = round().rope->transform().position().y;
  // At 0.2 above the rope the egg would lose the level at the next check. Three paused seconds do
  // not bring that check, but 1.1 s after the pause ends do.
  round().EggContainer->transform().SetPosition({-2.8f, ropeY + 0.2f, 0});
  Click("ButtonPause");
  EXPECT_EQ(Plays("GameMaster"), 1);
  const float clock = round().timePlay;
  StepSeconds(3);
  EXPECT_FALSE(round().isGameOver);
  EXPECT_EQ(round().timePlay, clock);

  Click("PanelGamePause/ButtonContinue");
  EXPECT_EQ(round().gameStatus, AdventureController::kPlaying);
  EXPECT_EQ(engine_->time().timeScale, 1);
  EXPECT_FALSE(Shown("PanelGamePause"));
  EXPECT_TRUE(cannon().enabled);
  StepSeconds(1.1f);
  EXPECT_TRUE(round().isGameOver);
}

TEST_F(RoundFlowTest, TheButtonsReplayGoOnOrReturnToTheMap) {
  struct Case {
    const char* button;
    int level;
    int scene;
    int nextLevel;
  };
  const Case cases[] = {
      {"PanelGamePause/ButtonReplay", 4, kPuzzleScene, 4},
      {"PanelGameClear/ButtonReplay", 4, kPuzzleScene, 4},
      {"PanelGameOver/ButtonReplay", 4, kPuzzleScene, 4},
      {"PanelGameClear/ButtonNext", 4, kPuzzleScene, 5},
      {"PanelEnding/ButtonMap", 25, kLevelMapScene, 25},
      {"PanelGamePause/ButtonHome", 4, kLevelMapScene, 4},
      {"PanelGameOver/ButtonHome", 4, kLevelMapScene, 4},
      {"PanelGameClear/ButtonHome", 4, kLevelMapScene, 4},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.button) + " on level " + std::to_string(c.level));
    Play(kStripes, 25, 35, c.level);
    // Pausing first stops the time, so the check below that timeScale is 1 shows that every one of
    // these buttons sets it running again. The clear and game over buttons are clicked without the
    // round having been won or lost.
    round().ShowPauseGame();
    if (std::string(c.button).starts_with("PanelEnding")) round().ShowEnding();
    const int clicks = Plays("GameMaster");
    Click(c.button);
    EXPECT_EQ(Plays("GameMaster"), clicks + 1);
    EXPECT_EQ(engine_->time().timeScale, 1);
    Step(1);
    EXPECT_EQ(engine_->scenes().activeSceneIndex(), c.scene);
    EXPECT_EQ(GameMaster::CurrLevel(), c.nextLevel);
  }
}

TEST_F(RoundFlowTest, NextAfterTheLastLevelLeadsToTheEndingAndOnToTheMap) {
  Play({"11"}, 25, 35, 25);
  int stars = 0;
  // The stars run 2, 3, 1 over and over, so 24 levels give 8 times 6 = 48. The three stars won on
  // level 25 make it 51 of 75.
  for (int level = 1; level < 25; ++level) {
    GameMaster::UpdateLevelStar(level, level % 3 + 1);
    stars += level % 3 + 1;
  }
  ClearWithShots(10);
  StepSeconds(4);
  ASSERT_TRUE(Shown("PanelGameClear"));
  stars += round().BonusStar;
  Click("PanelGameClear/ButtonNext");
  Step(2);
  // There is no level 26 to load, so Next stays in the puzzle scene, shows the ending there and
  // leaves the current level at 25.
  EXPECT_EQ(engine_->scenes().activeSceneIndex(), kPuzzleScene) << "not level 25 again";
  EXPECT_TRUE(Shown("PanelEnding"));
  EXPECT_FALSE(Shown("PanelGameClear"));
  EXPECT_EQ(round().txtEndingStars->text, "\u2605 " + std::to_string(stars) + " of 75 stars");
  EXPECT_EQ(GameMaster::CurrLevel(), 25);
  Click("PanelEnding/ButtonMap");
  Step(1);
  EXPECT_EQ(engine_->scenes().activeSceneIndex(), kLevelMapScene);
}

}  // namespace
}  // namespace nestfall
