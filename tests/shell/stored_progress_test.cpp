#include <gtest/gtest.h>

#include "build_settings.h"
#include "platform/audio/audio_listener.h"
#include "platform/core/engine.h"
#include "platform/services/services.h"
#include "platform/storage/guarded_preferences.h"
#include "shell/game_master.h"
#include "shell/game_master_fixture.h"
#include "shell/progress_merge.h"

namespace nestfall {
namespace {

TEST(ProgressMergeTest, ProgressThatOnlyGrowsKeepsTheBetterOfBothSides) {
  struct Case {
    const char* what;
    const char* stored;
    const char* ours;
    const char* merged;
  };
  const Case cases[] = {
      {"nothing stored", "", "1:3,2:1", "1:3,2:1"},
      {"nothing of ours", "1:3,2:1", "", "1:3,2:1"},
      {"other levels on each side", "1:3,2:1", "5:2,6:1", "1:3,2:1,5:2,6:1"},
      {"the better count of a level either side holds", "1:1,2:3,3:2", "3:3,1:2,2:1",
       "1:2,2:3,3:3"},
      {"the stored order first, then ours", "4:1,2:2", "1:3,2:3,4:1", "4:1,2:3,1:3"},
      {"the same record", "1:3,7:2", "1:3,7:2", "1:3,7:2"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(MergedLevelStarRecord(c.stored, c.ours), c.merged) << c.what;
  }
  EXPECT_EQ(MergedLevelCleared(26, 4), 26) << "every level cleared stays so";
  EXPECT_EQ(MergedLevelCleared(3, 9), 9);
  EXPECT_EQ(MergedBestScore(18650, 5810), 18650);
  EXPECT_EQ(MergedBestScore(0, 5810), 5810);
}

// Another game on the same data folder stands in as a second connection to the store, writing
// through the guarded store as a game does.
class StoredProgressTest : public testing::GameMasterTest {
 protected:
  void SetUp() override {
    EngineOptions options;
    options.logToStderr = false;
    options.dataDir = folder_.path();
    other_ = std::make_unique<Engine>(options);
    Services::Install(*other_).preferences().SetCheckKeys(
        {std::begin(build_settings::kPrefsCheckKeys), std::end(build_settings::kPrefsCheckKeys)});
  }
  GuardedPreferences& OtherGame() { return Services::Install(*other_).preferences(); }
  GuardedPreferences& Stored() { return Services::Of(*engine_)->preferences(); }

  std::unique_ptr<Engine> other_;
};

TEST_F(StoredProgressTest, ASceneLoadTakesUpWhatAnotherGameStored) {
  Launch();
  GameMaster::UpdateLevelStar(1, 3);
  GameMaster::LevelCleared(2);
  GameMaster::BestScore(500);

  OtherGame().SetInt("level_cleared", 7);
  OtherGame().SetInt("best_score", 900);
  OtherGame().SetString("list_level_star", "1:2,4:3,6:1");
  OtherGame().SetInt("sound_on_off", 0);
  EXPECT_EQ(GameMaster::LevelCleared(), 2) << "not before the scene loads";

  engine_->scenes().LoadNow(*engine_, 1);
  EXPECT_EQ(GameMaster::LevelCleared(), 7);
  EXPECT_EQ(GameMaster::BestScore(), 900);
  EXPECT_EQ(GameMaster::staticScript->LevelStarRecord(), "1:3,4:3,6:1");
  EXPECT_EQ(GameMaster::SoundOnOff(), 0);
  EXPECT_FLOAT_EQ(ListenerVolume(*engine_), 0);
}

TEST_F(StoredProgressTest, AWriteKeepsWhatAnotherGameStoredSinceTheLastSceneLoad) {
  Launch();
  GameMaster::UpdateLevelStar(1, 3);
  GameMaster::LevelCleared(2);
  GameMaster::BestScore(500);

  // Meanwhile the other game clears levels and sets a record, unseen by this one.
  OtherGame().SetString("list_level_star", "1:2,4:3,9:3");
  OtherGame().SetInt("level_cleared", 26);
  OtherGame().SetInt("best_score", 18650);
  OtherGame().SetInt("sound_on_off", 0);

  GameMaster::StoreTogether([] {
    GameMaster::UpdateLevelStar(2, 1);
    GameMaster::LevelCleared(3);
  });
  GameMaster::BestScore(5810);
  GameMaster::SoundOnOff(1);

  EXPECT_EQ(Stored().GetString("list_level_star", ""), "1:3,4:3,9:3,2:1");
  EXPECT_EQ(Stored().GetInt("level_cleared", 1), 26);
  EXPECT_EQ(Stored().GetInt("best_score", 0), 18650);
  EXPECT_EQ(Stored().GetInt("sound_on_off", 1), 1) << "a setting: the last writer wins";
  // Memory follows the rules until the next scene load takes the rest up.
  EXPECT_EQ(GameMaster::LevelCleared(), 3);
  engine_->scenes().LoadNow(*engine_, 1);
  EXPECT_EQ(GameMaster::LevelCleared(), 26);
  EXPECT_EQ(GameMaster::BestScore(), 18650);
  EXPECT_EQ(GameMaster::SoundOnOff(), 1) << "the store holds what this game last wrote";
}

TEST_F(StoredProgressTest, ProgressWrittenOnAnotherDeviceIsNamedOnceAndLeftUntilWritten) {
  {
    testing::ScopedEnvironment elsewhere("NESTFALL_DEVICE_ID", "some-other-phone");
    Launch();
    GameMaster::BestScore(700);
    GameMaster::LevelCleared(12);
    GameMaster::UpdateLevelStar(1, 2);
  }
  Launch();
  EXPECT_EQ(GameMaster::BestScore(), 0);
  EXPECT_EQ(GameMaster::LevelCleared(), 1);
  int lines = 0;
  for (const auto& line : log().lines()) {
    lines += line.find("passes this device's checks") != std::string::npos ? 1 : 0;
  }
  EXPECT_EQ(lines, 1);
  const auto stored = [&] {
    std::vector<std::string> values;
    for (const char* key : {"best_score", "best_score_encryption_check", "level_cleared",
                            "level_cleared_encryption_check", "list_level_star"}) {
      values.push_back(store().Get(key) ? std::visit(
                                              [](const auto& v) {
                                                std::ostringstream text;
                                                text << v;
                                                return text.str();
                                              },
                                              *store().Get(key))
                                        : "<none>");
    }
    return values;
  };
  const auto before = stored();
  GameMaster::SoundOnOff(0);
  engine_->scenes().LoadNow(*engine_, 1);
  EXPECT_EQ(stored(), before) << "a value that fails its check stays until its key is written";
  GameMaster::BestScore(50);
  EXPECT_EQ(Stored().GetInt("best_score", 0), 50);
}

}  // namespace
}  // namespace nestfall
