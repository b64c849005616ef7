/*
 * Checks that two games storing progress at the same time do not undo each other's. Values that
 * only grow, such as stars, the open level and the best score, are merged to the better of both
 * sides, while a setting goes to its last writer. One fixture runs two engines on a single data
 * folder; the other gives the second game a copied folder, which TakeUpCopy later merges into this
 * one. GameMaster keeps its own values in memory, so the tests look at the store first, then load
 * a scene and look at GameMaster again.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>

#include "build_settings.h"
#include "platform/audio/audio_listener.h"
#include "platform/core/engine.h"
#include "platform/core/random.h"
#include "platform/services/services.h"
#include "platform/storage/database.h"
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
  // A record is a list of level:stars pairs. In the case about the stored order, "4:1,2:2" keeps
  // its places, level 2 rises from 2 to 3 because ours is better, and level 1, which is only in
  // ours, goes to the end.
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
  // The second engine opens the same folder as the one under test, before Launch. It gets the
  // build's check keys before anything is written through it, so that what it stores is guarded in
  // the way a game would guard it.
  void SetUp() override {
    EngineOptions options;
    options.logToStderr = false;
    options.dataDir = folder_.path();
    other_ = std::make_unique<Engine>(options);
    Services::Install(*other_).preferences().SetCheckKeys(
        {std::begin(build_settings::kPrefsCheckKeys), std::end(build_settings::kPrefsCheckKeys)});
  }
  GuardedPreferences& OtherGame() { return Services::Install(*other_).preferences(); }
  // Reads the store rather than GameMaster, so a test can tell what was written from what the game
  // still holds in memory.
  GuardedPreferences& Stored() { return Services::Of(*engine_)->preferences(); }

  // Lives as long as the test, so both games have the folder open at once. As a member of the
  // derived class it is destroyed before the base fixture's members.
  std::unique_ptr<Engine> other_;
};

TEST_F(StoredProgressTest, ASceneLoadTakesUpWhatAnotherGameStored) {
  Launch();
  GameMaster::UpdateLevelStar(1, 3);
  GameMaster::LevelCleared(2);
  GameMaster::BestScore(500);

  // The other game is ahead on level and score but has fewer stars on level 1, so neither side can
  // simply replace the other.
  OtherGame().SetInt("level_cleared", 7);
  OtherGame().SetInt("best_score", 900);
  OtherGame().SetString("list_level_star", "1:2,4:3,6:1");
  OtherGame().SetInt("sound_on_off", 0);
  EXPECT_EQ(GameMaster::LevelCleared(), 2) << "not before the scene loads";

  // The scene load is the point at which GameMaster reads the store again and merges it with its
  // own values.
  engine_->scenes().LoadNow(*engine_, 1);
  EXPECT_EQ(GameMaster::LevelCleared(), 7);
  EXPECT_EQ(GameMaster::BestScore(), 900);
  // Level 1 keeps this game's 3 stars over the stored 2; levels 4 and 6 come from the store.
  EXPECT_EQ(GameMaster::staticScript->LevelStarRecord(), "1:3,4:3,6:1");
  EXPECT_EQ(GameMaster::SoundOnOff(), 0);
  // The sound setting must also reach the audio listener, not just the value GameMaster reports.
  EXPECT_FLOAT_EQ(ListenerVolume(*engine_), 0);
}

TEST_F(StoredProgressTest, AWriteKeepsWhatAnotherGameStoredSinceTheLastSceneLoad) {
  Launch();
  GameMaster::UpdateLevelStar(1, 3);
  GameMaster::LevelCleared(2);
  GameMaster::BestScore(500);

  // Meanwhile the other game clears levels and sets a record, unseen by this one.
  OtherGame().SetString("list_level_star", "1:2,4:3,9:3");
  // This game still believes the level is 2 and the best score 500. Writing from those values
  // alone would put the level back to 3 and the score to 5810.
  OtherGame().SetInt("level_cleared", 26);
  OtherGame().SetInt("best_score", 18650);
  OtherGame().SetInt("sound_on_off", 0);

  // The two changes are stored as one group, and the merge with the other game's values has to
  // work inside such a group too.
  GameMaster::StoreTogether([] {
    GameMaster::UpdateLevelStar(2, 1);
    GameMaster::LevelCleared(3);
  });
  // A new best for this game, whose memory says 500, yet below the stored 18650, which has to
  // stay.
  GameMaster::BestScore(5810);
  GameMaster::SoundOnOff(1);

  // Stored entries come first in their own order, with level 1 raised from 2 to 3, and the newly
  // cleared level 2 is added at the end.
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
    // The device id goes into the key that guards the values. The override ends with this block,
    // so the second Launch below runs under a different id and finds values whose checks do not
    // match.
    testing::ScopedEnvironment elsewhere("NESTFALL_DEVICE_ID", "some-other-phone");
    Launch();
    GameMaster::BestScore(700);
    GameMaster::LevelCleared(12);
    GameMaster::UpdateLevelStar(1, 2);
  }
  Launch();
  // Values that fail their check read as the defaults of a new game: best score 0 and level 1.
  EXPECT_EQ(GameMaster::BestScore(), 0);
  EXPECT_EQ(GameMaster::LevelCleared(), 1);
  // Three progress values fail, but the log should say so in a single line rather than once for
  // each key.
  int lines = 0;
  for (const auto& line : log().lines()) {
    lines += line.find("passes this device's checks") != std::string::npos ? 1 : 0;
  }
  EXPECT_EQ(lines, 1);
  // Takes the raw values, including two of the check entries, from the plain store. Going through
  // the guarded one would show defaults and hide a change to the bytes beneath.
  const auto stored = [&] {
    std::vector<std::string> values;
    for (const char* key : {"best_score", "best_score_encryption_check", "level_cleared",
                            "level_cleared_encryption_check", "list_level_star"}) {
      // A stored value is a variant, so it is streamed to text whatever type it holds. An absent
      // key becomes a marker, which makes a deleted value show up in the comparison.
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
  // Neither writing an unrelated key nor loading a scene may touch the values that failed their
  // checks.
  GameMaster::SoundOnOff(0);
  engine_->scenes().LoadNow(*engine_, 1);
  EXPECT_EQ(stored(), before) << "a value that fails its check stays until its key is written";
  // 50 is below the 700 stored under the other id, but a value that fails its check takes no part
  // in the merge, so 50 is what gets stored.
  GameMaster::BestScore(50);
  EXPECT_EQ(Stored().GetInt("best_score", 0), 50);
}

// A browser tab holds a copy of the data folder of its own; another tab's copy, stored since, is
// a folder copied from this one at launch and written on by a game of its own.
class StoredCopyTest : public testing::GameMasterTest {
 protected:
  /// The other tab's folder, as this game's stood when the copy was made: its files at rest.
  void CopyFolder() {
    namespace fs = std::filesystem;
    fs::create_directories(copy_.path());
    // In SQLite's write-ahead mode, recent commits may still be in the -wal file, so it has to
    // travel with the database. The device id goes along because the guarded values are checked
    // against it.
    for (const char* name : {"nestfall.sqlite3", "nestfall.sqlite3-wal", "device-id"}) {
      // The -wal file need not exist at the moment of the copy.
      if (fs::exists(folder_.path() / name)) {
        // Overwriting is needed because a test may copy the folder a second time after this tab
        // has written again.
        fs::copy_file(folder_.path() / name, copy_.path() / name,
                      fs::copy_options::overwrite_existing);
      }
    }
  }
  /// Writes into the other tab's copy as its game does, then leaves it at rest.
  void OtherTabWrites(const std::function<void(GuardedPreferences&)>& writes) {
    EngineOptions options;
    options.logToStderr = false;
    options.dataDir = copy_.path();
    // Being local, this engine is destroyed when the function returns, which leaves the copy at
    // rest before TakeUpCopy reads it.
    Engine other(options);
    other_engine_ = &other;
    GuardedPreferences& preferences = Services::Install(other).preferences();
    preferences.SetCheckKeys(
        {std::begin(build_settings::kPrefsCheckKeys), std::end(build_settings::kPrefsCheckKeys)});
    writes(preferences);
    // Cleared while the engine still exists, so the pointer does not outlive it.
    other_engine_ = nullptr;
  }
  // Looked up on each call because a test may replace engine_ with a new one.
  Services& services() { return *Services::Of(*engine_); }
  GuardedPreferences& Stored() { return services().preferences(); }

  testing::TempDirectory copy_;
  // The other tab's game while OtherTabWrites runs.
  Engine* other_engine_ = nullptr;
};

TEST_F(StoredCopyTest, TakingUpAnotherTabsCopyKeepsTheProgressOfBoth) {
  Launch();
  GameMaster::UpdateLevelStar(1, 2);
  CopyFolder();
  GameMaster::StoreTogether([] {
    GameMaster::UpdateLevelStar(2, 3);
    GameMaster::LevelCleared(3);
  });
  GameMaster::BestScore(500);
  // The other tab is better on level 1 and on the open level but worse on the best score, so the
  // result has to take something from each side.
  OtherTabWrites([](GuardedPreferences& other) {
    other.SetString("list_level_star", "1:3,5:1");
    other.SetInt("level_cleared", 6);
    other.SetInt("best_score", 400);
  });
  // A copy of the generator in its present state. If taking up the copy drew even one number, the
  // next draws of the two would almost surely differ over a range this wide.
  Random before = engine_->random();

  ASSERT_TRUE(services().TakeUpCopy(copy_.path()));
  EXPECT_EQ(Stored().GetString("list_level_star", ""), "1:3,2:3,5:1");
  EXPECT_EQ(Stored().GetInt("level_cleared", 1), 6);
  EXPECT_EQ(Stored().GetInt("best_score", 0), 500);
  EXPECT_EQ(engine_->random().Range(0, 1 << 30), before.Range(0, 1 << 30))
      << "a round's draws do not depend on another tab";
  // The two values are the stars and the level. The other tab's best score of 400 loses to 500 and
  // is not counted.
  EXPECT_EQ(LinesWith("Storage: took up 2 values another tab of the game stored"), 1);

  EXPECT_EQ(GameMaster::LevelCleared(), 3) << "the screens take it up at the next scene load";
  engine_->scenes().LoadNow(*engine_, 1);
  EXPECT_EQ(GameMaster::LevelCleared(), 6);
  EXPECT_EQ(GameMaster::BestScore(), 500);
  EXPECT_EQ(GameMaster::staticScript->LevelStarRecord(), "1:3,2:3,5:1");

  // Met once, the same copy adds nothing and writes nothing.
  const std::size_t writes = recording_->writes.size();
  ASSERT_TRUE(services().TakeUpCopy(copy_.path()));
  EXPECT_EQ(recording_->writes.size(), writes);
}

TEST_F(StoredCopyTest, ASettingGoesToTheLastTabThatChangedIt) {
  struct Case {
    const char* what;
    // No value means that this tab leaves the setting as both tabs began with it.
    std::optional<int> ours;
    // True when this tab has written its folder after its change, so that the other tab starts
    // from the changed value.
    bool oursWrittenWhole;
    std::optional<int> theirs;
    int kept;
  };
  const Case cases[] = {
      {"only the other tab changed it", std::nullopt, false, 9, 9},
      {"only this tab changed it", 5, false, std::nullopt, 5},
      {"both changed it: this tab writes after", 5, false, 9, 5},
      {"the other tab changed it after this one wrote its folder", 5, true, 9, 9},
      {"this tab wrote its folder, the other changed nothing since", 5, true, std::nullopt, 5},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The engine has the database open, so it goes before its folder is deleted. Each case then
    // starts from an empty folder.
    engine_.reset();
    std::filesystem::remove_all(folder_.path());
    std::filesystem::remove_all(copy_.path());
    Launch();
    GameMaster::NumberCheckReviewRate(3);
    // The stored folder as both tabs began from it.
    services().NoteCopyWriting();
    // The pair of calls marks the present values as the common starting point. A later difference
    // on either side counts as a change made by that side.
    services().NoteCopyWritten();
    CopyFolder();
    if (c.ours) GameMaster::NumberCheckReviewRate(*c.ours);
    // Moves the starting point from 3 to 5 and copies the folder again. If the other tab then
    // stores 9, it alone has changed the setting and 9 is kept; if it stores nothing, both sides
    // hold 5.
    if (c.oursWrittenWhole) {
      services().NoteCopyWriting();
      services().NoteCopyWritten();
      CopyFolder();
    }
    OtherTabWrites([&](GuardedPreferences& other) {
      if (c.theirs) other.SetInt("number_check_review", *c.theirs);
    });
    ASSERT_TRUE(services().TakeUpCopy(copy_.path()));
    EXPECT_EQ(Stored().GetInt("number_check_review", 0), c.kept);
    engine_->scenes().LoadNow(*engine_, 1);
    EXPECT_EQ(GameMaster::NumberCheckReviewRate(), c.kept);
  }
}

TEST_F(StoredCopyTest, PlainSettingsGoToTheLastTabThatChangedThem) {
  Launch();
  store().SetInt("effects_on", 0);
  // effects_on is 0 at the common starting point, so the 1 written by the other tab below is a
  // change made on one side only.
  services().NoteCopyWriting();
  services().NoteCopyWritten();
  CopyFolder();
  store().SetInt("music_on", 0);  // this tab's choice, not yet written
  OtherTabWrites([this](GuardedPreferences& other) {
    other.SetInt("best_score", 10);
    // These keys go to the plain store without a guard, reached through other_engine_ because the
    // callback is handed only the guarded preferences.
    Services* services = Services::Of(*other_engine_);
    services->store().SetInt("effects_on", 1);
    services->store().SetInt("music_on", 1);
    services->store().SetString("online_token", "the other tab's");
  });
  store().SetString("online_token", "this tab's");
  ASSERT_TRUE(services().TakeUpCopy(copy_.path()));
  EXPECT_EQ(store().GetInt("effects_on"), 1) << "changed by the other tab alone";
  EXPECT_EQ(store().GetInt("music_on"), 0) << "changed here since";
  EXPECT_EQ(store().GetString("online_token"), "this tab's") << "not a setting";
}

TEST_F(StoredCopyTest, ScoresAndEventsOfBothTabsAreKeptOnce) {
  // Adds one score and one event with the same time, so a lost or doubled row shows in both
  // tables.
  const auto add = [](Database& database, const std::string& player, int score,
                      const std::string& at) {
    database
        .Prepare(
            "INSERT INTO leaderboard (leaderboard_id, player, score, reported_at) "
            "VALUES ('board', ?1, ?2, ?3)")
        .Bind(1, player)
        .Bind(2, score)
        .Bind(3, at)
        .Step();
    database.Prepare("INSERT INTO analytics_events (name, logged_at) VALUES ('Round', ?1)")
        .Bind(1, at)
        .Step();
  };
  // Lists scores first and then events, each sorted, so the result does not depend on the order of
  // insertion.
  const auto rows = [](Database& database) {
    std::vector<std::string> found;
    auto select = database.Prepare(
        "SELECT player || ' ' || score || ' ' || reported_at FROM leaderboard ORDER BY 1");
    while (select.Step() == Database::Statement::Result::kRow)
      found.push_back(select.ColumnText(0));
    auto events = database.Prepare("SELECT logged_at FROM analytics_events ORDER BY 1");
    while (events.Step() == Database::Statement::Result::kRow)
      found.push_back(events.ColumnText(0));
    return found;
  };
  Launch();
  add(services().database(), "Ada", 300, "2027-01-01T10:00:00.000Z");
  // The 300 row is now in both folders and must still appear once after the merge. The 500 row
  // exists only here and the 700 row only in the copy.
  CopyFolder();
  add(services().database(), "Ada", 500, "2027-01-01T11:00:00.000Z");
  OtherTabWrites([&](GuardedPreferences& other) {
    other.SetInt("best_score", 700);
    add(Services::Of(*other_engine_)->database(), "Ada", 700, "2027-01-01T11:30:00.000Z");
  });
  // The second round takes up the same copy again and must add no rows.
  for (int time = 0; time < 2; ++time) {
    ASSERT_TRUE(services().TakeUpCopy(copy_.path()));
    EXPECT_EQ(rows(services().database()),
              (std::vector<std::string>{
                  "Ada 300 2027-01-01T10:00:00.000Z", "Ada 500 2027-01-01T11:00:00.000Z",
                  "Ada 700 2027-01-01T11:30:00.000Z", "2027-01-01T10:00:00.000Z",
                  "2027-01-01T11:00:00.000Z", "2027-01-01T11:30:00.000Z"}))
        << "taken up " << time + 1 << " times";
  }
}

TEST_F(StoredCopyTest, ACopyWithNothingThatReadsIsLeftAlone) {
  Launch();
  GameMaster::BestScore(300);
  struct Case {
    const char* what;
    std::function<void(const std::filesystem::path&)> make;
  };
  const Case cases[] = {
      {"no folder", [](const std::filesystem::path&) {}},
      {"no device id",
       [](const std::filesystem::path& folder) {
         std::filesystem::create_directories(folder);
         std::ofstream(folder / "nestfall.sqlite3") << "";
       }},
      {"not a database",
       [](const std::filesystem::path& folder) {
         std::filesystem::create_directories(folder);
         // With a device id present, it is the unreadable database that makes this case fail.
         std::ofstream(folder / "device-id") << "nestfall-0123\n";
         std::ofstream(folder / "nestfall.sqlite3") << "this is no database";
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    testing::ScopedEnvironment unset("NESTFALL_DEVICE_ID", "");
    // Removes what the case before left behind, so the first case really has no folder.
    std::filesystem::remove_all(copy_.path());
    c.make(copy_.path());
    EXPECT_FALSE(services().TakeUpCopy(copy_.path()));
    EXPECT_EQ(Stored().GetInt("best_score", 0), 300);
  }
}

}  // namespace
}  // namespace nestfall
