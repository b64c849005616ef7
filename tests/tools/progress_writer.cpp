// The game's progress writes, over and over, for scripts/kill-test: with --write it clears one
// puzzle level after another (stars and unlock, as a clear stores them) and then raises the best
// score, printing each step once it is stored; with --check it says whether the saved file is
// whole and agrees with itself and with the last step printed before the kill. For
// scripts/two-writers, --lost compares a store with the state dumps of the games that ran on it
// and prints what the store lost of what any of them held.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iostream>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "build_settings.h"
#include "platform/audio/audio_system.h"
#include "platform/audio/null_audio_device.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/random.h"
#include "platform/services/services.h"
#include "platform/storage/database.h"
#include "platform/storage/device_id.h"
#include "platform/storage/guarded_preferences.h"
#include "platform/storage/sqlite_preference_store.h"
#include "scenes/game_master_object.h"
#include "shell/game_master.h"
#include "shell/level_star_record.h"

namespace {

using namespace nestfall;

// The last puzzle level. The stored level is the next one to play, so it runs from 1 to 26, and 26
// means that all are cleared.
constexpr int kLevels = 25;
// The integer values that Check tests for a broken guard; the star record is a string and is
// tested separately.
const char* const kGuardedIntKeys[] = {"level_cleared", "best_score", "sound_on_off"};

// Starts a game without a window or sound output on the given folder. Audio and services are
// installed before the scene loads, because the scene creates the game master object. The caller
// must keep the returned engine alive while it uses GameMaster.
std::unique_ptr<Engine> Launch(const std::string& folder) {
  EngineOptions options;
  options.seed = static_cast<std::uint32_t>(std::random_device{}());
  options.logToStderr = false;
  options.dataDir = folder;
  auto engine = std::make_unique<Engine>(options);
  AudioSystem::Install(*engine, std::make_unique<NullAudioDevice>());
  Services::Install(*engine);
  engine->scenes().Register(0, "Progress", [](Engine& e) { AddGameMasterObject(e); });
  engine->scenes().LoadNow(*engine, 0);
  return engine;
}

// Runs until the process is killed. Once the levels run out it goes on raising the best score and
// switching the sound, so there is always a write for the kill to land in.
[[noreturn]] void Write(const std::string& folder) {
  auto engine = Launch(folder);
  std::printf("ready %d %d\n", GameMaster::LevelCleared(), GameMaster::BestScore());
  // Flushed at once, since output still in the buffer would be lost with the process.
  std::fflush(stdout);
  for (;;) {
    const int level = GameMaster::LevelCleared();
    if (level <= kLevels) {
      // Stars and level are stored as one group. A kill between two separate writes would leave a
      // record that Check reports as disagreeing.
      GameMaster::StoreTogether([level] {
        // Gives 1 to 3 stars by level: level 1 gets 2, level 2 gets 3 and level 3 gets 1.
        GameMaster::UpdateLevelStar(level, 1 + level % 3);
        GameMaster::LevelCleared(level + 1);
      });
    } else {
      GameMaster::BestScore(GameMaster::BestScore() + 1);
      GameMaster::SoundOnOff(1 - GameMaster::SoundOnOff());
    }
    // Printed after the store calls return, so the last line seen is a lower bound. The store may
    // already be one step ahead when the kill comes.
    std::printf("stored %d %d\n", GameMaster::LevelCleared(), GameMaster::BestScore());
    std::fflush(stdout);
  }
}

int Fail(const std::string& what) {
  std::printf("%s\n", what.c_str());
  return 1;
}

// Tests in order that the file opens cleanly, that no value is torn, that nothing is older than
// the last printed step, and that stars and level agree. The first failure ends the check.
int Check(const std::string& folder, int storedLevel, int storedBest) {
  Log log;
  log.SetEchoToStderr(false);
  auto database = Database::Open(std::string(folder) + "/" + Services::kDatabaseFileName, log);
  // The log is used for this open alone, so any line in it is taken as a sign of damage.
  if (!log.lines().empty()) return Fail("damaged: " + log.lines().front());
  SqlitePreferenceStore store(*database);
  Random random(1);
  // The key has to be built from the same device id and suffix as the game's, or sound values
  // would look torn.
  GuardedPreferences guarded(store, random, DeviceId(log) + build_settings::kPrefsKeySuffix);
  guarded.SetCheckKeys(
      {std::begin(build_settings::kPrefsCheckKeys), std::end(build_settings::kPrefsCheckKeys)});
  for (const char* key : kGuardedIntKeys) {
    // The writer never stores -1. A key that is present in the plain store but reads as this
    // default has therefore failed its guard, while an absent key is fine.
    if (store.Get(key) && guarded.GetInt(key, -1) == -1) return Fail(std::string("torn ") + key);
  }
  if (store.Get("list_level_star") && guarded.GetString("list_level_star", "?") == "?") {
    return Fail("torn list_level_star");
  }
  // The defaults are those of a new game, so a kill before the first write still passes.
  const int level = guarded.GetInt("level_cleared", 1);
  const int best = guarded.GetInt("best_score", 0);
  // Being ahead of the printed step is allowed, because the kill may fall between storing and
  // printing.
  if (level < storedLevel || best < storedBest) {
    return Fail("gone back: level " + std::to_string(level) + " best " + std::to_string(best) +
                " after " + std::to_string(storedLevel) + " " + std::to_string(storedBest));
  }
  const ReadLevelStars stars = ReadLevelStarRecord(guarded.GetString("list_level_star", ""));
  // A stored level of 4 needs exactly three entries, for levels 1, 2 and 3 in that order.
  bool agree = stars.wellFormed && static_cast<int>(stars.stars.size()) == level - 1;
  for (std::size_t i = 0; agree && i < stars.stars.size(); ++i) {
    agree = stars.stars[i].first == static_cast<int>(i) + 1;
  }
  if (!agree)
    return Fail("disagree: level " + std::to_string(level) + " with stars " +
                WriteLevelStarRecord(stars.stars));
  std::printf("ok %d %d\n", level, best);
  return 0;
}

// What the store at `folder` lacks of the progress in the state dumps: one line each, then a
// line with the count. 0 when nothing is lost.
int Lost(const std::string& folder, const std::vector<std::string>& dumps) {
  Log log;
  log.SetEchoToStderr(false);
  auto database = Database::Open(std::string(folder) + "/" + Services::kDatabaseFileName, log);
  SqlitePreferenceStore store(*database);
  Random random(1);
  GuardedPreferences guarded(store, random, DeviceId(log) + build_settings::kPrefsKeySuffix);
  guarded.SetCheckKeys(
      {std::begin(build_settings::kPrefsCheckKeys), std::end(build_settings::kPrefsCheckKeys)});
  const int level = guarded.GetInt("level_cleared", 1);
  const int best = guarded.GetInt("best_score", 0);
  const LevelStars stars = ReadLevelStarRecord(guarded.GetString("list_level_star", "")).stars;
  int lost = 0;
  for (const std::string& dump : dumps) {
    std::ifstream file(dump);
    // Parsing without exceptions gives a discarded value for a file that is absent or broken, and
    // that counts as one loss.
    const nlohmann::json state = nlohmann::json::parse(file, nullptr, false);
    if (state.is_discarded()) {
      std::printf("%s: no state dump (the game failed)\n", dump.c_str());
      ++lost;
      continue;
    }
    // Only a store that is behind counts as a loss; it may be ahead of a dump because another game
    // wrote to it. A field left out of the dump reads as a new game's value.
    if (state.value("levelCleared", 1) > level) {
      std::printf("%s: levels opened %d, the store %d\n", dump.c_str(),
                  state.value("levelCleared", 1), level);
      ++lost;
    }
    if (state.value("bestScore", 0) > best) {
      std::printf("%s: best score %d, the store %d\n", dump.c_str(), state.value("bestScore", 0),
                  best);
      ++lost;
    }
    for (const auto& [held, count] :
         ReadLevelStarRecord(state.value("levelStars", std::string())).stars) {
      // The init-capture copies the level number, since a structured binding cannot be captured
      // directly before C++20.
      const auto kept = std::find_if(stars.begin(), stars.end(), [held = held](const auto& entry) {
        return entry.first == held;
      });
      // A level that is absent from the store is reported as 0 stars, and one with more stars than
      // the dump is no loss.
      if (kept == stars.end() || kept->second < count) {
        std::printf("%s: level %d with %d stars, the store %d\n", dump.c_str(), held, count,
                    kept == stars.end() ? 0 : kept->second);
        ++lost;
      }
    }
  }
  std::printf("lost %d\n", lost);
  return lost == 0 ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc == 3 && std::strcmp(argv[1], "--write") == 0) Write(argv[2]);
  if (argc == 5 && std::strcmp(argv[1], "--check") == 0) {
    return Check(argv[2], std::atoi(argv[3]), std::atoi(argv[4]));
  }
  if (argc >= 3 && std::strcmp(argv[1], "--lost") == 0) {
    // With no dumps named, the list is empty and the result is "lost 0".
    return Lost(argv[2], std::vector<std::string>(argv + 3, argv + argc));
  }
  std::fprintf(stderr,
               "usage: %s --write FOLDER | --check FOLDER LEVEL BEST | --lost FOLDER DUMP...\n",
               argv[0]);
  // Differs from the 1 returned for a failed check, so a script can tell wrong usage from lost
  // progress.
  return 2;
}
