#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iostream>
#include <regex>
#include <string>

#include "e2e/run_binary.h"
#include "platform/storage/temp_directory.h"

namespace nestfall::testing {
namespace {

constexpr int kLevelCount = 25;
// The autoplayer needs about 80 shots at most, under a second each; the clear panel and its stars
// follow within three seconds.
constexpr int kFrameCap = 6000;

/// The number after `"key": ` in a state dump, or -1.
int NumberAfter(const std::string& state, const std::string& key) {
  std::smatch match;
  if (!std::regex_search(state, match, std::regex("\"" + key + "\": (-?[0-9]+)"))) return -1;
  return std::stoi(match[1]);
}

class PuzzleAutoplayTest : public ::testing::TestWithParam<int> {
 protected:
  void SetUp() override { dir_ = MakeTempDir("nestfall-puzzle"); }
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
  const std::string state = ReadFile(dump);

  EXPECT_EQ(NumberAfter(state, "scene"), 3);
  EXPECT_EQ(NumberAfter(state, "currLevel"), level);
  EXPECT_NE(state.find("\"isGameClear\": true"), std::string::npos) << state;
  EXPECT_NE(state.find("\"isGameOver\": true"), std::string::npos);
  EXPECT_TRUE(std::regex_search(state, std::regex(R"("activePanels": \[\s*"PanelGameClear"\s*\])")))
      << state;
  const int shots = NumberAfter(state, "eggShootedNumber");
  const int stars = NumberAfter(state, "BonusStar");
  EXPECT_GT(shots, 0);
  EXPECT_GE(stars, 1);
  EXPECT_LE(stars, 3);
  EXPECT_EQ(NumberAfter(state, "levelCleared"), 2) << "a first clear opens the next level";
  EXPECT_NE(state.find("\"levelStars\": \"" + std::to_string(level) + ":" + std::to_string(stars)),
            std::string::npos);
  EXPECT_NE(state.find("\"eggs\": ["), std::string::npos);
  std::cout << "level " << level << ": cleared in " << shots << " shots, " << stars << " stars\n";
}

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
  const std::string state = ReadFile(dump);
  std::filesystem::remove_all(dir);

  EXPECT_EQ(NumberAfter(state, "currLevel"), 2);
  EXPECT_NE(state.find("\"isGameOver\": false"), std::string::npos);
  EXPECT_NE(state.find("\"isGameClear\": false"), std::string::npos);
  EXPECT_EQ(NumberAfter(state, "eggShootedNumber"), 0);
  EXPECT_EQ(NumberAfter(state, "BonusStar"), 1);
  EXPECT_TRUE(std::regex_search(state, std::regex(R"("activePanels": \[\s*\])"))) << state;
  const std::regex egg(R"(\{\s*"kind": [0-7],\s*"x": -?[0-9.e-]+,\s*"y": -?[0-9.e-]+\s*\})");
  const auto eggs =
      std::distance(std::sregex_iterator(state.begin(), state.end(), egg), std::sregex_iterator());
  EXPECT_EQ(eggs, 41);
}

TEST(PuzzleStateDumpTest, ADamagedLevelShowsItsMessageAndLeavesProgressAlone) {
  const auto dir = MakeTempDir("nestfall-puzzle-damaged");
  std::filesystem::create_directories(dir / "assets" / "Data" / "Level");
  std::ofstream(dir / "assets" / "Data" / "Level" / "level_data_007.txt") << "1 2\n1 x 3\n";
  std::ofstream(dir / "assets" / "Data" / "Level" / "level_007.txt") << "star3_bonus=5\n";
  const ScopedEnvironment assets("NESTFALL_ASSET_DIR", (dir / "assets").c_str());
  const std::string dump = (dir / "state.json").string();
  const auto run = RunGame("--headless --scene 3 --level 7 --frames 30 --data-dir '" +
                           (dir / "data").string() + "' --dump-state '" + dump + "'");
  ASSERT_EQ(run.exitStatus, 0) << run.output;
  const std::string state = ReadFile(dump);
  std::filesystem::remove_all(dir);

  EXPECT_NE(state.find("\"txtLevelError\": \"Level 7 could not be loaded\""), std::string::npos)
      << state;
  EXPECT_TRUE(
      std::regex_search(state, std::regex(R"("activePanels": \[\s*"PanelLevelError"\s*\])")));
  EXPECT_EQ(NumberAfter(state, "levelCleared"), 1);
  EXPECT_NE(run.output.find("Level 7 could not be loaded: "), std::string::npos) << run.output;
  EXPECT_NE(run.output.find("level_data_007.txt:2: column 2 holds \"x\""), std::string::npos)
      << run.output;
}

}  // namespace
}  // namespace nestfall::testing
