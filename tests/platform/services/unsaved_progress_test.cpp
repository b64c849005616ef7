/*
 * Makes one engine change a preference while a second connection holds a transaction on the same
 * database, then ends the engine with that transaction released or still open. The result is read
 * from two things that outlast the engine: its log file, and the store as a second engine reads
 * it. The order matters: the change must be made after the transaction has begun, and the log read
 * after the engine is gone.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <sstream>

#include "build_settings.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/services/services.h"
#include "platform/storage/database.h"
#include "platform/storage/guarded_preferences.h"
#include "platform/storage/temp_directory.h"

namespace nestfall {
namespace {

// A change made while another game held the store past the wait is kept in memory; the game
// tries it once more as it ends, and says so when even that cannot store it.
TEST(UnsavedProgressTest, AChangeTheStoreRefusedIsTriedAgainWhenTheGameEnds) {
  struct Case {
    const char* what;
    bool heldThroughTheEnd;
  };
  const Case cases[] = {
      {"the other game lets go before this one ends", false},
      {"the other game holds the store through this one's end", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    testing::TempDirectory folder;
    // Stays in place for the whole case, so that both engines run under the same device id.
    testing::ScopedEnvironment device("NESTFALL_DEVICE_ID", "unsaved-progress-device");
    EngineOptions options;
    options.dataDir = folder.path() / "data";
    options.logToStderr = false;
    const std::string logFile = (folder.path() / "game.log").string();

    auto engine = std::make_unique<Engine>(options);
    ASSERT_TRUE(engine->log().OpenFile(logFile));
    GuardedPreferences& preferences = Services::Install(*engine).preferences();
    preferences.SetCheckKeys(
        {std::begin(build_settings::kPrefsCheckKeys), std::end(build_settings::kPrefsCheckKeys)});
    {
      Log otherLog;
      otherLog.SetEchoToStderr(false);
      auto other = Database::Open(options.dataDir / Services::kDatabaseFileName, otherLog);
      // Held by pointer so that one case can end the transaction early, before the engine goes; in
      // the other it lasts to the end of this block.
      auto holding = std::make_unique<Database::Transaction>(*other);
      ASSERT_TRUE(holding->began());
      preferences.SetInt("best_score", 900);
      EXPECT_TRUE(preferences.HasUnsaved("best_score"));
      if (!c.heldThroughTheEnd) holding.reset();
      // Ending the engine inside the block puts its last try at storing 900 before `holding` is
      // destroyed. Moved below the brace, both cases would find the store free.
      engine.reset();
    }

    std::ifstream logged(logFile);
    std::stringstream log;
    log << logged.rdbuf();
    EXPECT_EQ(log.str().find("could not be stored") != std::string::npos, c.heldThroughTheEnd)
        << log.str();
    auto later = std::make_unique<Engine>(options);
    const std::vector<PreferenceEntry> read = Services::Install(*later).ReadProgress();
    const bool stored = std::any_of(read.begin(), read.end(), [](const PreferenceEntry& entry) {
      return entry.key == "best_score" && entry.value == PreferenceValue(std::int64_t{900});
    });
    EXPECT_EQ(stored, !c.heldThroughTheEnd);
  }
}

}  // namespace
}  // namespace nestfall
