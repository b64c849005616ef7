/*
 * Checks the progress the game master keeps: best score, cleared level, sound switch and level
 * stars, in memory and in the guarded preferences. Each Launch starts a new run over the same
 * stored data, so a second Launch shows what was really saved. The static GameMaster calls act on
 * the instance behind staticScript, while store() reaches the raw entries beneath the guard, which
 * lets a test read or damage them. The recorded writes are cleared before an action when a test
 * needs to know what that action alone stored.
 */
#include "shell/game_master.h"

#include <gtest/gtest.h>

#include <array>
#include <functional>

#include "build_settings.h"
#include "dumped_state.h"
#include "platform/audio/audio_listener.h"
#include "platform/audio/audio_source.h"
#include "platform/core/engine.h"
#include "platform/services/services.h"
#include "platform/storage/database.h"
#include "platform/storage/guarded_preferences.h"
#include "platform/storage/preference_store.h"
#include "shell/game_master_fixture.h"

namespace nestfall {
namespace {

using testing::GameMasterTest;

// The defaults come from the reads alone: a missing entry is not filled in, so the store stays
// empty until a value is set.
TEST_F(GameMasterTest, FirstLaunchHasTheDefaultsAndWritesNothing) {
  Launch();
  Step(1);
  EXPECT_EQ(GameMaster::LevelCleared(), 1);
  EXPECT_EQ(GameMaster::BestScore(), 0);
  EXPECT_EQ(GameMaster::SoundOnOff(), 1);
  EXPECT_EQ(GameMaster::CurrLevel(), 0);
  EXPECT_EQ(GameMaster::NumberCheckReviewRate(), 0);
  EXPECT_EQ(GameMaster::HaveShowReviewRate(), 0);
  EXPECT_EQ(GameMaster::GetLevelStar(1), 0);
  EXPECT_TRUE(GameMaster::staticScript->ListLevelStar.empty());
  EXPECT_FLOAT_EQ(ListenerVolume(*engine_), 1);
  EXPECT_TRUE(recording_->writes.empty());
}

// The build's private-key text and check keys must never change, or every save reads as new.
// Digests computed outside the game, e.g.
//   printf '%s' 'int_nestfall-test-devicek7#q2m.w9x-p4v_r8z_Qw7#Lp2!Zx9$Rt4&Mn6@_1200' | md5sum
TEST_F(GameMasterTest, StoresInTheGuardedFormatOfEarlierBuilds) {
  // One digest for each of the four check keys, in index order. Which key a write uses is not
  // fixed, so the test reads the stored index and compares with the digest at that place.
  const std::array<const char*, 4> bestScore1200 = {
      "81782ad0556729c07c503a5ce06a054e", "cb27282b1b6b98fd21f7c82945fe630b",
      "9f978cbeea36419f23bd323f9dce64f5", "1fcbbcbb0a1110a60af6c72fa25e9a0f"};
  const std::array<const char*, 4> record32 = {
      "3c1271fea062a1e926e40c2a63a9f322", "8e2b896f42ff2117dcebae3c5dab3e0c",
      "2c94d03846261944f958c08f098b121e", "35d7e654385d08248b822a1228b2ae2e"};
  Launch();
  GameMaster::BestScore(1200);
  GameMaster::UpdateLevelStar(3, 2);

  EXPECT_EQ(store().Get("best_score"), PreferenceValue(std::int64_t{1200}));
  const auto scoreKey = store().GetInt("best_score_used_key");
  // Has to stop the test when the index is out of range, because the array is then indexed without
  // a bounds check.
  ASSERT_TRUE(scoreKey >= 0 && scoreKey < 4);
  EXPECT_EQ(store().GetString("best_score_encryption_check"), bestScore1200[scoreKey]);

  EXPECT_EQ(store().Get("list_level_star"), PreferenceValue(std::string("3:2")));
  const auto recordKey = store().GetInt("list_level_star_used_key");
  ASSERT_TRUE(recordKey >= 0 && recordKey < 4);
  EXPECT_EQ(store().GetString("list_level_star_encryption_check"), record32[recordKey]);

  const std::vector<std::string> entries = {"best_score", "best_score_encryption_check",
                                            "best_score_used_key"};
  // The first write belongs to BestScore(1200), since launching writes nothing. Value, check and
  // key index go together, so a stored value is not left with a check that belongs to an older
  // one.
  EXPECT_EQ(recording_->writes.front(), entries) << "one write of three entries, in order";
}

TEST_F(GameMasterTest, EveryValueComesBackAtTheNextLaunch) {
  Launch();
  GameMaster::BestScore(4321);
  GameMaster::SoundOnOff(0);
  GameMaster::LevelCleared(8);
  // Set to 5 only to show that it is lost: the current level lives in memory and is back at 0
  // after the next launch.
  GameMaster::CurrLevel(5);
  GameMaster::NumberCheckReviewRate(3);
  GameMaster::HaveShowReviewRate(1);
  GameMaster::UpdateLevelStar(1, 3);
  GameMaster::UpdateLevelStar(2, 1);
  GameMaster::UpdateLevelStar(4, 2);
  EXPECT_EQ(store().GetString("list_level_star"), "1:3,2:1,4:2");

  Launch();
  EXPECT_EQ(GameMaster::BestScore(), 4321);
  EXPECT_EQ(GameMaster::SoundOnOff(), 0);
  EXPECT_EQ(GameMaster::LevelCleared(), 8);
  EXPECT_EQ(GameMaster::CurrLevel(), 0) << "never stored";
  EXPECT_EQ(GameMaster::NumberCheckReviewRate(), 3);
  EXPECT_EQ(GameMaster::HaveShowReviewRate(), 1);
  const std::vector<std::pair<int, int>> stars = {{1, 3}, {2, 1}, {4, 2}};
  EXPECT_EQ(GameMaster::staticScript->ListLevelStar, stars);
  EXPECT_EQ(GameMaster::GetLevelStar(4), 2);
  EXPECT_EQ(GameMaster::GetLevelStar(3), 0);
}

TEST_F(GameMasterTest, BestScoreIsStoredOnlyWhenBeaten) {
  struct Case {
    int x;
    int expected;
    bool written;
  };
  // The rows run in one launch, each starting from the best left by the row before. An equal score
  // does not count as beaten: the second 100 writes nothing, while 101 does.
  const Case cases[] = {
      {100, 100, true}, {100, 100, false}, {99, 100, false}, {-5, 100, false}, {101, 101, true}};
  Launch();
  for (const auto& [x, expected, written] : cases) {
    // Cleared for each row, or the write of an earlier row would satisfy Wrote.
    recording_->writes.clear();
    GameMaster::BestScore(x);
    EXPECT_EQ(GameMaster::BestScore(), expected) << x;
    EXPECT_EQ(Wrote("best_score"), written) << x;
  }
}

TEST_F(GameMasterTest, LevelClearedFreezesOnceAllLevelsAreCleared) {
  struct Case {
    int x;
    int expected;
    bool written;
  };
  // Rows build on each other. At 25 the setter still accepts 26; once the value is 26 it refuses
  // both 27 and 3, and writes nothing.
  const Case cases[] = {{25, 25, true}, {26, 26, true}, {27, 26, false}, {3, 26, false}};
  Launch();
  for (const auto& [x, expected, written] : cases) {
    recording_->writes.clear();
    GameMaster::LevelCleared(x);
    EXPECT_EQ(GameMaster::LevelCleared(), expected) << x;
    EXPECT_EQ(Wrote("level_cleared"), written) << x;
  }
  Launch();
  EXPECT_EQ(GameMaster::LevelCleared(), 26);
}

// From 20 the value may jump to 40, past the 26 levels, because only the old value is tested. From
// 40 even a lower value is refused, so the freeze holds for values above 26 and not just at 26.
TEST_F(GameMasterTest, TheFreezeTestsTheCurrentValueNotTheNewOne) {
  Launch();
  GameMaster::LevelCleared(20);
  GameMaster::LevelCleared(40);
  EXPECT_EQ(GameMaster::LevelCleared(), 40);
  GameMaster::LevelCleared(5);
  EXPECT_EQ(GameMaster::LevelCleared(), 40);
}

TEST_F(GameMasterTest, SoundOnOffSetsTheListenerAndIsAlwaysStored) {
  struct Case {
    int x;
    float volume;
  };
  // Repeated values are there to show that an unchanged setting is written again. The 2 is kept as
  // it is but gives full volume, so the volume follows whether the value is zero, not its size.
  const Case cases[] = {{0, 0}, {0, 0}, {1, 1}, {1, 1}, {0, 0}, {2, 1}};
  Launch();
  Step(1);
  for (const auto& [x, volume] : cases) {
    recording_->writes.clear();
    GameMaster::SoundOnOff(x);
    EXPECT_EQ(GameMaster::SoundOnOff(), x);
    EXPECT_FLOAT_EQ(ListenerVolume(*engine_), volume) << x;
    EXPECT_TRUE(Wrote("sound_on_off")) << x;
  }
}

TEST_F(GameMasterTest, SoundStoredOffSilencesFromTheStartStepButTheClickStillPlays) {
  Launch();
  GameMaster::SoundOnOff(0);
  Launch();
  // The stored 0 is already loaded here but reaches the listener only in the start step, so a
  // frame has to run before the volume can be checked.
  EXPECT_FLOAT_EQ(ListenerVolume(*engine_), 1) << "the creation step leaves the volume alone";
  Step(1);
  EXPECT_FLOAT_EQ(ListenerVolume(*engine_), 0);
  GameMaster::PlaySoundClick();
  // The click is counted as played although it is heard at volume 0: the listener silences it, and
  // PlaySoundClick does not skip it.
  EXPECT_EQ(PlaysOfClick(), 1);
  EXPECT_EQ(HeardClicks(), std::vector<float>{0});
}

TEST_F(GameMasterTest, TheClickPlaysOnTheGameMastersOwnSource) {
  Launch();
  Step(1);
  // Stops the test if the source is missing, since the next lines dereference it.
  ASSERT_TRUE(GameMaster::staticScript->audioClick);
  EXPECT_EQ(&GameMaster::staticScript->audioClick->gameObject(),
            &GameMaster::staticScript->gameObject());
  GameMaster::PlaySoundClick();
  GameMaster::PlaySoundClick();
  EXPECT_EQ(PlaysOfClick(), 2);
  EXPECT_EQ(HeardClicks(), (std::vector<float>{1, 1}));
}

// A lower count does not replace a higher one: level 7 stays at 3 stars after an update with 2. A
// higher count changes the entry in place, so the record keeps the order in which levels were
// first added.
TEST_F(GameMasterTest, LevelStarsKeepTheBestCountAndAreAlwaysRewritten) {
  Launch();
  GameMaster::UpdateLevelStar(7, 3);
  EXPECT_EQ(store().GetString("list_level_star"), "7:3") << "one entry, no separator";
  GameMaster::UpdateLevelStar(2, 2);
  recording_->writes.clear();
  GameMaster::UpdateLevelStar(7, 2);
  EXPECT_EQ(GameMaster::GetLevelStar(7), 3);
  EXPECT_TRUE(Wrote("list_level_star")) << "written again even when unchanged";
  GameMaster::UpdateLevelStar(2, 3);
  EXPECT_EQ(GameMaster::GetLevelStar(2), 3);
  EXPECT_EQ(store().GetString("list_level_star"), "7:3,2:3") << "first-entry order kept";
}

TEST_F(GameMasterTest, AlteredOrForeignEntriesReadAsDefaultsKeyByKey) {
  struct Case {
    const char* what;
    // Changes entries through the raw store, past the guard, so the check entry no longer fits the
    // value.
    std::function<void(Engine&, PreferenceStore&)> damage;
    int bestScore;
    int levelCleared;
    const char* stars;
  };
  // Each row damages one key and expects the default for that key alone: 0 for the best score, 1
  // for the cleared level, an empty record for the stars. An index of 9 lies outside the four
  // keys, 0 to 3, and counts as a failed check too.
  const Case cases[] = {
      {"best score replaced by hand",
       [](Engine&, PreferenceStore& s) { s.SetInt("best_score", 999999); }, 0, 9, "1:3,5:2"},
      {"record replaced by hand",
       [](Engine&, PreferenceStore& s) { s.SetString("list_level_star", "1:3,5:3"); }, 1500, 9, ""},
      {"check entry of the cleared level altered",
       [](Engine&, PreferenceStore& s) { s.SetString("level_cleared_encryption_check", "x"); },
       1500, 1, "1:3,5:2"},
      {"check index out of range",
       [](Engine&, PreferenceStore& s) { s.SetInt("best_score_used_key", 9); }, 0, 9, "1:3,5:2"},
  };
  for (const auto& c : cases) {
    // Gives each row an empty store, so values saved by the row before cannot pass for this row's
    // own.
    std::filesystem::remove_all(folder_.path() / Services::kDatabaseFileName);
    Launch();
    GameMaster::BestScore(1500);
    GameMaster::LevelCleared(9);
    GameMaster::UpdateLevelStar(1, 3);
    GameMaster::UpdateLevelStar(5, 2);
    c.damage(*engine_, store());

    Launch();
    EXPECT_EQ(GameMaster::BestScore(), c.bestScore) << c.what;
    EXPECT_EQ(GameMaster::LevelCleared(), c.levelCleared) << c.what;
    EXPECT_EQ(GameMaster::staticScript->LevelStarRecord(), c.stars) << c.what;
    EXPECT_TRUE(recording_->writes.empty()) << c.what << ": the bad entries are left as they are";
  }
}

// The damaged record loads as empty, so the next update starts a new one. Level 1's three stars
// are lost for good and only 4:1 is stored.
TEST_F(GameMasterTest, AFailedRecordIsReplacedByTheNextUpdate) {
  Launch();
  GameMaster::UpdateLevelStar(1, 3);
  store().SetString("list_level_star", "1:3,2:3");
  Launch();
  GameMaster::UpdateLevelStar(4, 1);
  Launch();
  EXPECT_EQ(GameMaster::staticScript->LevelStarRecord(), "4:1");
}

TEST_F(GameMasterTest, AnotherDeviceReadsEveryDefault) {
  Launch();
  GameMaster::BestScore(700);
  GameMaster::UpdateLevelStar(1, 2);
  {
    // The check covers the device id, so entries written under another id fail it. Values are
    // loaded during Launch, which is why only the launch has to sit inside this scope.
    testing::ScopedEnvironment elsewhere("NESTFALL_DEVICE_ID", "some-other-phone");
    Launch();
  }
  EXPECT_EQ(GameMaster::BestScore(), 0);
  EXPECT_EQ(GameMaster::GetLevelStar(1), 0);
}

// Pieces that are not two numbers around a colon are skipped: x, 2:a and 6. The later 1:1 does not
// replace 1:3, because the first entry for a level stands. The whole record is also logged, so the
// dropped parts can still be seen.
TEST_F(GameMasterTest, ARecordOfAnotherFormIsReadAsFarAsItGoes) {
  Launch();
  GameMaster::staticScript->ListLevelStar.clear();
  // Written through the guarded store, so it passes its check.
  Services::Install(*engine_).preferences().SetString("list_level_star", "1:3,x,2:a,4:2,1:1,6");
  Launch();
  const std::vector<std::pair<int, int>> stars = {{1, 3}, {4, 2}};
  EXPECT_EQ(GameMaster::staticScript->ListLevelStar, stars);
  EXPECT_TRUE(log().Contains("1:3,x,2:a,4:2,1:1,6"));
}

TEST_F(GameMasterTest, ASecondGameMasterLeavesTheFirstUntouched) {
  Launch();
  Step(1);
  GameMaster* first = GameMaster::staticScript.Get();
  GameMaster::BestScore(800);
  GameMaster::CurrLevel(4);
  // Were the newcomer to load, it would read this altered value as 0.
  store().SetInt("best_score", 5);
  recording_->writes.clear();

  engine_->scenes().LoadScene(1);
  Step(1);
  EXPECT_EQ(engine_->world().CountObjectsWith<GameMaster>(), 1);
  EXPECT_EQ(GameMaster::staticScript.Get(), first);
  EXPECT_EQ(GameMaster::BestScore(), 800);
  EXPECT_EQ(GameMaster::CurrLevel(), 4);
  EXPECT_TRUE(recording_->writes.empty());
  // 801 beats the 800 held in memory, so it is written over the altered 5. The relaunch can read
  // it only if it was checked with the right keys.
  GameMaster::BestScore(801);
  Launch();
  EXPECT_EQ(GameMaster::BestScore(), 801) << "the check keys are still the installed ones";
}

TEST_F(GameMasterTest, TheSecondCopyIsGoneWithinItsCreationStep) {
  Launch();
  // Loads the scene without running a frame, so only the creation step has had a chance to remove
  // the copy.
  engine_->scenes().LoadNow(*engine_, 1);
  int alive = 0;
  for (const auto& object : engine_->world().objects()) {
    // The world may still list a destroyed object, so the count asks for alive() as well as for
    // the component.
    alive += object->alive() && object->GetComponent<GameMaster>() ? 1 : 0;
  }
  EXPECT_EQ(alive, 1);
}

TEST_F(GameMasterTest, WithoutAGameMasterReadsGiveDefaultsAndWritesDoNothing) {
  Launch();
  // Destroying the engine takes the game master with it, and staticScript then tests as empty. The
  // static calls have to check for that before they touch the instance.
  engine_.reset();
  EXPECT_FALSE(GameMaster::staticScript);
  GameMaster::BestScore(50);
  GameMaster::UpdateLevelStar(1, 3);
  GameMaster::PlaySoundClick();
  GameMaster::UpdateBestScore(50);
  GameMaster::ShowLeaderBoard();
  GameMaster::LogEventAction("Click_Ranking");
  EXPECT_EQ(GameMaster::BestScore(), 0);
  EXPECT_EQ(GameMaster::SoundOnOff(), 1);
  EXPECT_EQ(GameMaster::LevelCleared(), 1);
  EXPECT_EQ(GameMaster::GetLevelStar(1), 0);
}

TEST_F(GameMasterTest, TheStateDumpCarriesTheProgress) {
  Launch();
  GameMaster::BestScore(321);
  GameMaster::UpdateLevelStar(1, 3);
  GameMaster::UpdateLevelStar(2, 1);
  GameMaster::CurrLevel(2);
  nlohmann::json state = testing::ParseState(engine_->DumpState().Dump());
  EXPECT_EQ(state["bestScore"], 321);
  EXPECT_EQ(state["soundOnOff"], 1);
  EXPECT_EQ(state["levelCleared"], 1);
  EXPECT_EQ(state["currLevel"], 2);
  // The dump gives the stars in the same level:count form as the stored record.
  EXPECT_EQ(state["levelStars"], "1:3,2:1");
}

}  // namespace
}  // namespace nestfall
