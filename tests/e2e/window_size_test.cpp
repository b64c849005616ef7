/*
 * Runs the game binary at a range of window sizes and checks what each run leaves behind. Most
 * tests go through RunAt, which gives the run a fresh data folder, reads the JSON state the game
 * dumps at its end and removes the folder, so runs share no saved data. The last test plants a
 * stored window size by hand, lets the game run a few frames and then reads the config file back.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <tuple>

#include "dumped_state.h"
#include "e2e/run_binary.h"
#include "platform/app/window_settings.h"
#include "platform/core/log.h"
#include "platform/storage/database.h"
#include "platform/storage/sqlite_preference_store.h"

namespace nestfall::testing {
namespace {

// Each entry goes unchanged into --size and also into the test name, where googletest takes only
// letters, digits and underscores; 1280x720 becomes Size1280x720.
constexpr const char* kSizes[] = {"540x960",   "768x1024",  "1024x1024", "1280x720",
                                  "1920x1080", "3840x2160", "360x480"};

/// The game binary in a window of `size`, headless, on a data folder of its own; the state dump.
nlohmann::json RunAt(const std::string& size, const std::string& arguments) {
  const std::filesystem::path dir = MakeTempDir("nestfall-size");
  const auto run =
      RunGame("--headless --size " + size + " " + arguments + " --data-dir '" +
              (dir / "data").string() + "' --dump-state '" + (dir / "state.json").string() + "'");
  // A fatal ASSERT needs a function returning void, so a failed run is only recorded here and the
  // state is still read afterwards.
  EXPECT_EQ(run.exitStatus, 0) << run.output;
  // Read into memory before the folder that holds the file is removed.
  nlohmann::json state = ReadState(dir / "state.json");
  std::filesystem::remove_all(dir);
  return state;
}

class WindowSizeTest : public ::testing::TestWithParam<const char*> {};

TEST_P(WindowSizeTest, IdlePuzzleLevelsAreNotLostInTheirFirstTenSeconds) {
  // The levels with the deepest starting walls.
  for (const int level : {1, 15, 19, 22, 25}) {
    SCOPED_TRACE(level);
    nlohmann::json state =
        RunAt(GetParam(), "--scene 3 --level " + std::to_string(level) + " --frames 600");
    // Indexing a missing key of a non-const json object yields null, which is not equal to false,
    // so a field absent from the dump fails too.
    EXPECT_EQ(state["isGameOver"], false) << state.dump(2);
    EXPECT_EQ(state["activePanels"], nlohmann::json::array()) << state.dump(2);
  }
}

TEST_P(WindowSizeTest, TheEndlessRoundPlaysForTwoMinutes) {
  // 7200 frames are 120 seconds at 60 frames a second. The seed is fixed, so each size is given
  // the same one.
  nlohmann::json state = RunAt(GetParam(), "--scene 1 --seed 3 --autoplay --frames 7200");
  EXPECT_EQ(state["isGameOver"], false) << state.dump(2);
  // Rules out a round that lasted only because nothing was ever scored.
  EXPECT_GT(state["currScore"], 0) << state.dump(2);
}

INSTANTIATE_TEST_SUITE_P(EverySize, WindowSizeTest, ::testing::ValuesIn(kSizes),
                         [](const ::testing::TestParamInfo<const char*>& info) {
                           return "Size" + std::string(info.param);
                         });

class WindowSizeAutoplayTest : public ::testing::TestWithParam<std::tuple<const char*, int>> {};

TEST_P(WindowSizeAutoplayTest, TheGamePlaysTheLevelToItsClear) {
  const auto [size, level] = GetParam();
  nlohmann::json state = RunAt(
      size, "--scene 3 --level " + std::to_string(level) + " --autoplay --seed 19 --frames 6000");
  EXPECT_EQ(state["isGameClear"], true) << state.dump(2);
}

// Range leaves out its end, so the levels are 1 to 25; with two sizes that makes 50 runs, named
// like Size1280x720Level7.
INSTANTIATE_TEST_SUITE_P(SquareAndLandscape, WindowSizeAutoplayTest,
                         ::testing::Combine(::testing::Values("768x1024", "1280x720"),
                                            ::testing::Range(1, 26)),
                         [](const ::testing::TestParamInfo<std::tuple<const char*, int>>& info) {
                           return "Size" + std::string(std::get<0>(info.param)) + "Level" +
                                  std::to_string(std::get<1>(info.param));
                         });

// The window keeps its size between runs; a size no one can play in (1x1, written by hand or by
// a window manager) comes back as the smallest the command line takes, from the config file or
// from the rows earlier versions kept in the saved data.
TEST(RememberedWindowTest, AStoredSizeTooSmallToPlayInIsHeldToTheSmallest) {
  for (const bool inConfigFile : {true, false}) {
    SCOPED_TRACE(inConfigFile ? "window.conf" : "the rows of earlier versions");
    const std::filesystem::path dir = MakeTempDir("nestfall-window");
    const std::filesystem::path config = dir / "config" / "nestfall" / WindowSettings::kFileName;
    if (inConfigFile) {
      std::filesystem::create_directories(config.parent_path());
      // The temporary stream closes at the end of this statement, so the file is complete before
      // the game starts.
      std::ofstream(config) << "x=0\ny=0\nwidth=1\nheight=1\nfull_screen=0\n";
    } else {
      // The log, database and store live only in this branch, so they are gone before the game
      // opens the same file.
      Log log;
      log.SetEchoToStderr(false);
      auto database = Database::Open(dir / "data" / "nestfall.sqlite3", log);
      SqlitePreferenceStore store(*database);
      const PreferenceEntry tiny[] = {{"window_x", std::int64_t{0}},
                                      {"window_y", std::int64_t{0}},
                                      {"window_width", std::int64_t{1}},
                                      {"window_height", std::int64_t{1}},
                                      {"window_full_screen", std::int64_t{0}}};
      ASSERT_TRUE(store.Write(tiny));
    }
    // A window on SDL's dummy video driver, which sizes it as asked.
    const auto run = RunGame("--frames 3 --data-dir '" + (dir / "data").string() + "'",
                             "env XDG_CONFIG_HOME='" + (dir / "config").string() + "'");
    ASSERT_EQ(run.exitStatus, 0) << run.output;
    // Both cases read the config file. When the size came from the database rows, the file exists
    // only if the game wrote it during the run.
    const auto remembered = WindowSettings::Read(config);
    ASSERT_TRUE(remembered.has_value());
    // The stored 1x1 must come back as 90x160, raised in both directions.
    EXPECT_EQ(remembered->width, 90);
    EXPECT_EQ(remembered->height, 160);
    std::filesystem::remove_all(dir);
  }
}

}  // namespace
}  // namespace nestfall::testing
