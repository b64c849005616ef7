// The game's progress writes, over and over, for scripts/kill-test: with --write it clears one
// puzzle level after another (stars and unlock, as a clear stores them) and then raises the best
// score, printing each step once it is stored; with --check it says whether the saved file is
// whole and agrees with itself and with the last step printed before the kill.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <memory>
#include <random>
#include <string>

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

constexpr int kLevels = 25;
const char* const kGuardedIntKeys[] = {"level_cleared", "best_score", "sound_on_off"};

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

[[noreturn]] void Write(const std::string& folder) {
  auto engine = Launch(folder);
  std::printf("ready %d %d\n", GameMaster::LevelCleared(), GameMaster::BestScore());
  std::fflush(stdout);
  for (;;) {
    const int level = GameMaster::LevelCleared();
    if (level <= kLevels) {
      GameMaster::StoreTogether([level] {
        GameMaster::UpdateLevelStar(level, 1 + level % 3);
        GameMaster::LevelCleared(level + 1);
      });
    } else {
      GameMaster::BestScore(GameMaster::BestScore() + 1);
      GameMaster::SoundOnOff(1 - GameMaster::SoundOnOff());
    }
    std::printf("stored %d %d\n", GameMaster::LevelCleared(), GameMaster::BestScore());
    std::fflush(stdout);
  }
}

int Fail(const std::string& what) {
  std::printf("%s\n", what.c_str());
  return 1;
}

int Check(const std::string& folder, int storedLevel, int storedBest) {
  Log log;
  log.SetEchoToStderr(false);
  auto database = Database::Open(std::string(folder) + "/" + Services::kDatabaseFileName, log);
  if (!log.lines().empty()) return Fail("damaged: " + log.lines().front());
  SqlitePreferenceStore store(*database);
  Random random(1);
  GuardedPreferences guarded(store, random, DeviceId(log) + build_settings::kPrefsKeySuffix);
  guarded.SetCheckKeys(
      {std::begin(build_settings::kPrefsCheckKeys), std::end(build_settings::kPrefsCheckKeys)});
  for (const char* key : kGuardedIntKeys) {
    if (store.Get(key) && guarded.GetInt(key, -1) == -1) return Fail(std::string("torn ") + key);
  }
  if (store.Get("list_level_star") && guarded.GetString("list_level_star", "?") == "?") {
    return Fail("torn list_level_star");
  }
  const int level = guarded.GetInt("level_cleared", 1);
  const int best = guarded.GetInt("best_score", 0);
  if (level < storedLevel || best < storedBest) {
    return Fail("gone back: level " + std::to_string(level) + " best " + std::to_string(best) +
                " after " + std::to_string(storedLevel) + " " + std::to_string(storedBest));
  }
  const ReadLevelStars stars = ReadLevelStarRecord(guarded.GetString("list_level_star", ""));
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

}  // namespace

int main(int argc, char** argv) {
  if (argc == 3 && std::strcmp(argv[1], "--write") == 0) Write(argv[2]);
  if (argc == 5 && std::strcmp(argv[1], "--check") == 0) {
    return Check(argv[2], std::atoi(argv[3]), std::atoi(argv[4]));
  }
  std::fprintf(stderr, "usage: %s --write FOLDER | --check FOLDER LEVEL BEST\n", argv[0]);
  return 2;
}
