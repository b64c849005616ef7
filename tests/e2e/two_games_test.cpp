/*
 * Lets several copies of the game play at once on a single data folder and checks that none of
 * them overwrites another's progress with something lower. Each game gets its own generated input
 * and runs in the background of one shell command. When all have ended, the test opens the shared
 * store with the games' own storage classes and compares it with the state each game dumped.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "build_settings.h"
#include "dumped_state.h"
#include "e2e/run_binary.h"
#include "platform/core/log.h"
#include "platform/core/random.h"
#include "platform/storage/database.h"
#include "platform/storage/guarded_preferences.h"
#include "platform/storage/sqlite_preference_store.h"
#include "platform/storage/temp_directory.h"
#include "shell/level_star_record.h"

namespace nestfall::testing {
namespace {

namespace fs = std::filesystem;

// The games receive this id through their environment, and ReadStore builds its key from it, so
// both sides must use the same one.
constexpr const char* kDevice = "nestfall-two-games-device";
constexpr int kFrames = 30000;

// The scripted input of one game: a puzzle chain goes on to the next level after each clear
// (and plays a lost level again); an endless game fires a few shots per round, lets the wall
// come down, and plays again after the game over.
std::string InputFor(bool puzzle, unsigned seed) {
  std::string script;
  if (puzzle) {
    // A script cannot know when a level ends, so the clicks simply alternate: next on frames 50,
    // 150 and so on, replay on 100, 200 and so on.
    for (int frame = 50; frame < kFrames; frame += 100) {
      script += std::to_string(frame) + " click OnClickNextGame\n";
      script += std::to_string(frame + 50) + " click OnClickRelayGame\n";
    }
    return script;
  }
  // Seeded per game, so a failing run can be repeated with the same aims.
  std::mt19937 aims(seed);
  constexpr int kRound = 3000;
  // Ten rounds of 3000 frames fit into the run. In the first, the shots begin on frames 60 to 310
  // and the replay click comes on 2950, which leaves the wall over 2600 frames to come down.
  for (int base = 0; base + kRound <= kFrames; base += kRound) {
    for (int shot = 0; shot < 6; ++shot) {
      const int frame = base + 60 + shot * 50;
      // Gives an x from 120 to 419.
      const int x = 120 + static_cast<int>(aims() % 300);
      script += std::to_string(frame) + " down " + std::to_string(x) + " 500\n";
      script += std::to_string(frame + 2) + " up " + std::to_string(x) + " 500\n";
    }
    script += std::to_string(base + kRound - 50) + " click RePlayGame\n";
  }
  return script;
}

struct Game {
  bool puzzle;
  int level;
  unsigned seed;
};

// The first two defaults match the fallbacks passed to GetInt below.
struct Stored {
  int levelCleared = 1;
  int bestScore = 0;
  LevelStars stars;
  int rounds = 0;
};

// The store as a game on this device reads it, and how many rounds ended on it.
Stored ReadStore(const fs::path& folder) {
  Log log;
  log.SetEchoToStderr(false);
  auto database = Database::Open(folder / "nestfall.sqlite3", log);
  SqlitePreferenceStore store(*database);
  Random random(1);
  GuardedPreferences guarded(store, random, std::string(kDevice) + build_settings::kPrefsKeySuffix);
  guarded.SetCheckKeys(
      {std::begin(build_settings::kPrefsCheckKeys), std::end(build_settings::kPrefsCheckKeys)});
  Stored stored;
  stored.levelCleared = guarded.GetInt("level_cleared", 1);
  stored.bestScore = guarded.GetInt("best_score", 0);
  stored.stars = ReadLevelStarRecord(guarded.GetString("list_level_star", "")).stars;
  // Counts finished endless rounds and puzzle clears of any level; the trailing % accepts whatever
  // follows the name.
  auto rounds = database->Prepare(
      "SELECT count(*) FROM analytics_events "
      "WHERE name = 'Complete_Challenge' OR name LIKE 'Puzzle_GameClear_%'");
  if (rounds.Step() == Database::Statement::Result::kRow) {
    stored.rounds = static_cast<int>(rounds.ColumnInt(0));
  }
  return stored;
}

// Real games, side by side on one data folder, each ending rounds and clearing levels: what any
// of them ends up holding, the store holds too.
TEST(TwoGamesTest, GamesRunningOnOneDataFolderLoseNothingOfEachOther) {
  // First a puzzle game beside an endless one, then two of each, with one puzzle game starting at
  // level 13 so that the level records differ.
  const std::vector<std::vector<Game>> runs = {
      {{true, 1, 1}, {false, 0, 2}},
      {{true, 1, 3}, {true, 13, 4}, {false, 0, 5}, {false, 0, 6}},
  };
  int rounds = 0;
  for (const auto& games : runs) {
    SCOPED_TRACE(std::to_string(games.size()) + " games");
    // A new folder for each group, so no progress carries over from the one before.
    TempDirectory temp;
    const fs::path data = temp.path() / "data";
    std::string command;
    for (std::size_t i = 0; i < games.size(); ++i) {
      const Game& game = games[i];
      const fs::path input = temp.path() / ("input" + std::to_string(i));
      std::ofstream(input) << InputFor(game.puzzle, game.seed);
      const std::string state = (temp.path() / ("state" + std::to_string(i))).string();
      // Each game runs in its own background subshell. A plain wait returns 0 however the games
      // ended, so each subshell writes its exit status to a file that is checked later.
      command += "(env SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy NESTFALL_DEVICE_ID=" +
                 std::string(kDevice) + " '" + NESTFALL_BINARY + "' --headless --frames " +
                 std::to_string(kFrames) + " --seed " + std::to_string(game.seed) +
                 (game.puzzle ? " --autoplay --scene 3 --level " + std::to_string(game.level)
                              : std::string(" --scene 1")) +
                 " --input '" + input.string() + "' --data-dir '" + data.string() +
                 "' --dump-state '" + state + "' >'" + state + ".out' 2>&1; echo $? >'" + state +
                 ".status') & ";
    }
    command += "wait";
    ASSERT_EQ(std::system(command.c_str()), 0);

    const Stored stored = ReadStore(data);
    for (std::size_t i = 0; i < games.size(); ++i) {
      SCOPED_TRACE("game " + std::to_string(i));
      const fs::path state = temp.path() / ("state" + std::to_string(i));
      const std::string output = ReadFile(state.string() + ".out");
      EXPECT_EQ(ReadFile(state.string() + ".status"), "0\n") << output;
      EXPECT_EQ(output.find("Storage:"), std::string::npos) << output;
      const nlohmann::json dumped = ReadState(state);
      // The store may hold more than this game reached, because another one got further, but it
      // may not hold less.
      EXPECT_GE(stored.levelCleared, dumped["levelCleared"].get<int>());
      EXPECT_GE(stored.bestScore, dumped["bestScore"].get<int>());
      for (const auto& [level, count] :
           ReadLevelStarRecord(dumped["levelStars"].get<std::string>()).stars) {
        // The level is copied into the lambda under its own name, since capturing a structured
        // binding directly is not allowed before C++20.
        const auto kept =
            std::find_if(stored.stars.begin(), stored.stars.end(),
                         [level = level](const auto& entry) { return entry.first == level; });
        ASSERT_NE(kept, stored.stars.end()) << "level " << level << " lost";
        EXPECT_GE(kept->second, count) << "level " << level;
      }
    }
    // With no score at all the comparisons above would pass without testing anything.
    EXPECT_GT(stored.bestScore, 0);
    rounds += stored.rounds;
  }
  // Added up over both groups, for the same reason: the games must have written often enough to
  // get in each other's way.
  EXPECT_GE(rounds, 50) << "too few rounds ended to tell";
}

}  // namespace
}  // namespace nestfall::testing
