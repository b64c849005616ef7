/*
 * Runs the game binary as a separate process, has it dump its state as JSON, and checks that dump.
 * One suite lets the autoplayer clear every level; two single tests look at a round in play and at
 * a level file that cannot be read. Each run gets a data folder of its own, so saved progress
 * starts from nothing and tests running side by side do not meet. The exit status is asserted
 * before the dump is read, because a failed run may not have written one.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>

#include "dumped_state.h"
#include "e2e/run_binary.h"
#include "platform/storage/temp_directory.h"
#include "shell/level_count.h"

namespace nestfall::testing {
namespace {

// The autoplayer needs about 80 shots at most, under a second each; the clear panel and its stars
// follow within three seconds.
constexpr int kFrameCap = 6000;

class PuzzleAutoplayTest : public ::testing::TestWithParam<int> {
 protected:
  void SetUp() override { dir_ = MakeTempDir("nestfall-puzzle"); }
  // Runs after a failed ASSERT as well, so the folder goes either way.
  void TearDown() override { std::filesystem::remove_all(dir_); }

  std::filesystem::path dir_;
};

TEST_P(PuzzleAutoplayTest, TheGamePlaysTheLevelToItsClear) {
  const int level = GetParam();
  const std::string dump = (dir_ / "state.json").string();
  const auto run =
      RunGame("--headless --scene 3 --level " + std::to_string(level) +
              " --autoplay --seed 19 --frames " + std::to_string(kFrameCap) + " --data-dir '" +
              (dir_ / "data").string() + "' --dump-state '" + dump + "'");
  ASSERT_EQ(run.exitStatus, 0) << run.output;
  nlohmann::json state = ReadState(dump);

  EXPECT_EQ(state["scene"], 3);
  EXPECT_EQ(state["currLevel"], level);
  EXPECT_EQ(state["isGameClear"], true) << state.dump(2);
  EXPECT_EQ(state["isGameOver"], true);
  // Compares the whole list, so a second panel left open fails too.
  EXPECT_EQ(state["activePanels"], nlohmann::json::array({"PanelGameClear"})) << state.dump(2);
  const int shots = state["eggShootedNumber"].get<int>();
  const int stars = state["BonusStar"].get<int>();
  EXPECT_GT(shots, 0);
  EXPECT_GE(stars, 1);
  EXPECT_LE(stars, 3);
  // Clearing level 3 gives 4. The last level is no exception: it gives kLevelCount + 1.
  EXPECT_EQ(state["levelCleared"], level + 1) << "a clear opens the level after it";
  // Level 3 cleared with two stars reads "3:2". There is a single entry because the data folder
  // was new.
  EXPECT_EQ(state["levelStars"], std::to_string(level) + ":" + std::to_string(stars));
  EXPECT_TRUE(state["eggs"].is_array());
  std::cout << "level " << level << ": cleared in " << shots << " shots, " << stars << " stars\n";
}

// Range leaves out its end, hence the + 1 to include the last level.
INSTANTIATE_TEST_SUITE_P(EveryLevel, PuzzleAutoplayTest, ::testing::Range(1, kLevelCount + 1),
                         [](const ::testing::TestParamInfo<int>& info) {
                           return "Level" + std::to_string(info.param);
                         });

TEST(PuzzleStateDumpTest, ALevelInPlayReportsItsEggsAndNoPanels) {
  const auto dir = MakeTempDir("nestfall-puzzle-dump");
  const std::string dump = (dir / "state.json").string();
  const auto run = RunGame("--headless --scene 3 --level 2 --frames 30 --data-dir '" +
                           (dir / "data").string() + "' --dump-state '" + dump + "'");
  ASSERT_EQ(run.exitStatus, 0) << run.output;
  nlohmann::json state = ReadState(dump);
  // The state is in memory by now, and removing the folder here keeps a failed ASSERT below from
  // leaving it behind.
  std::filesystem::remove_all(dir);

  EXPECT_EQ(state["currLevel"], 2);
  EXPECT_EQ(state["isGameOver"], false);
  EXPECT_EQ(state["isGameClear"], false);
  EXPECT_EQ(state["eggShootedNumber"], 0);
  EXPECT_EQ(state["BonusStar"], 1);
  EXPECT_EQ(state["activePanels"], nlohmann::json::array()) << state.dump(2);
  ASSERT_EQ(state["eggs"].size(), 41u) << state.dump(2);
  for (const nlohmann::json& egg : state["eggs"]) {
    // Exactly three fields: kind, x and y.
    ASSERT_EQ(egg.size(), 3u) << egg;
    EXPECT_GE(egg["kind"], 0) << egg;
    EXPECT_LE(egg["kind"], 7) << egg;
    EXPECT_TRUE(egg["x"].is_number() && egg["y"].is_number()) << egg;
  }
}

TEST(PuzzleStateDumpTest, ADamagedLevelShowsItsMessageAndLeavesProgressAlone) {
  const auto dir = MakeTempDir("nestfall-puzzle-damaged");
  std::filesystem::create_directories(dir / "assets" / "Data" / "Level");
  std::ofstream(dir / "assets" / "Data" / "Level" / "level_data_007.txt") << "1 2\n1 x 3\n";
  std::ofstream(dir / "assets" / "Data" / "Level" / "level_007.txt") << "star3_bonus=5\n";
  // The game inherits this variable from the test process, so it must be set before the run. It
  // lasts until the end of the test.
  const ScopedEnvironment assets("NESTFALL_ASSET_DIR", (dir / "assets").c_str());
  const std::string dump = (dir / "state.json").string();
  const auto run = RunGame("--headless --scene 3 --level 7 --frames 30 --data-dir '" +
                           (dir / "data").string() + "' --dump-state '" + dump + "'");
  ASSERT_EQ(run.exitStatus, 0) << run.output;
  nlohmann::json state = ReadState(dump);
  std::filesystem::remove_all(dir);

  EXPECT_EQ(state["labels"]["txtLevelError"], "Level 7 could not be loaded") << state.dump(2);
  EXPECT_EQ(state["activePanels"], nlohmann::json::array({"PanelLevelError"}));
  // A new player's value; clearing level 7 would have made it 8.
  EXPECT_EQ(state["levelCleared"], 1);
  // The panel shows only the short message, while the log adds the file and the place in it.
  EXPECT_NE(run.output.find("Level 7 could not be loaded: "), std::string::npos) << run.output;
  EXPECT_NE(run.output.find("level_data_007.txt:2: column 2 holds \"x\""), std::string::npos)
      << run.output;
}

}  // namespace
}  // namespace nestfall::testing
