#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <string>
#include <vector>

#include "e2e/run_binary.h"
#include "platform/core/log.h"
#include "platform/services/services.h"
#include "platform/storage/database.h"

namespace nestfall::testing {
namespace {

/// The game binary playing the endless round on scripted input, on a data folder of its own.
class EndlessRunTest : public ::testing::Test {
 protected:
  void SetUp() override { dir_ = MakeTempDir("nestfall-endless"); }
  void TearDown() override { std::filesystem::remove_all(dir_); }
  std::string Path(const std::string& name) const { return (dir_ / name).string(); }

  /// Runs scene 1 headless for `frames` on `script`, and returns the state dump.
  std::string Run(const std::string& script, int frames, const std::string& extra = "") {
    std::ofstream(Path("input.txt")) << script;
    const auto run = RunGame("--headless --seed 8 --scene 1 --frames " + std::to_string(frames) +
                             " --data-dir '" + Path("data") + "' --input '" + Path("input.txt") +
                             "' --dump-state '" + Path("state.json") + "'" + extra);
    EXPECT_EQ(run.exitStatus, 0) << run.output;
    return ReadFile(Path("state.json"));
  }

  /// The integer after `"key": ` in the dump, or -1.
  static long Number(const std::string& state, const std::string& key) {
    std::smatch match;
    if (!std::regex_search(state, match, std::regex("\"" + key + "\": (-?[0-9]+)"))) return -1;
    return std::stol(match[1]);
  }
  static bool Has(const std::string& text, const std::string& part) {
    return text.find(part) != std::string::npos;
  }

  std::filesystem::path dir_;
};

TEST_F(EndlessRunTest, AFewShotsThenTheWallComesDownToTheGameOver) {
  // Four shots, straight up, left, right and straight up again, then the wall is left alone.
  const std::string state =
      Run("60 down 270 600\n61 up 270 600\n"
          "90 down 180 500\n91 up 180 500\n"
          "120 down 360 500\n121 up 360 500\n"
          "150 down 270 900\n151 up 270 900\n",
          4200);

  EXPECT_EQ(Number(state, "soundEggLand") + Number(state, "soundExpEgg"), 4)
      << "every shot landed: " << state;
  EXPECT_TRUE(Has(state, "\"eggs\": [\n")) << state;
  EXPECT_TRUE(Has(state, "\"isGameOver\": true")) << state;
  EXPECT_EQ(Number(state, "gameStatus"), 2);
  EXPECT_TRUE(Has(state, "\"timeScale\": 0,\n")) << state;
  EXPECT_TRUE(Has(state, "\"activePanels\": [\n    \"PanelGameOver\"\n  ]")) << state;
  const long score = Number(state, "currScore");
  EXPECT_GT(score, 0);
  EXPECT_TRUE(Has(state, "\"txtYourScore\": \"" + std::to_string(score) + "\"")) << state;
  EXPECT_EQ(Number(state, "bestScore"), score) << "the first round sets the best score";

  Log log;
  log.SetEchoToStderr(false);
  auto database =
      Database::Open(std::filesystem::path(Path("data")) / Services::kDatabaseFileName, log);
  Database::Statement reported = database->Prepare("SELECT score FROM leaderboard");
  ASSERT_EQ(reported.Step(), Database::Statement::Result::kRow);
  EXPECT_EQ(reported.ColumnInt(0), score);
  EXPECT_EQ(reported.Step(), Database::Statement::Result::kDone) << "one report";
  Database::Statement events = database->Prepare("SELECT name FROM analytics_events ORDER BY id");
  std::vector<std::string> names;
  while (events.Step() == Database::Statement::Result::kRow) names.push_back(events.ColumnText(0));
  EXPECT_EQ(names, (std::vector<std::string>{"Play_Challenge_Mode", "Complete_Challenge"}));
}

TEST_F(EndlessRunTest, TheRoundPlaysItselfWithTheAutoplayer) {
  const std::string state = Run("", 1800, " --autoplay");
  EXPECT_EQ(Number(state, "gameStatus"), 0) << state;
  EXPECT_GT(Number(state, "soundExpEgg"), 10) << "it bursts groups: " << state;
  EXPECT_GT(Number(state, "currScore"), 1000);
}

TEST_F(EndlessRunTest, ThePanelsAreReportedAsShown) {
  const std::string paused = Run("30 key escape\n", 40);
  EXPECT_TRUE(Has(paused, "\"activePanels\": [\n    \"PanelGamePause\"\n  ]")) << paused;
  EXPECT_EQ(Number(paused, "gameStatus"), 1);
  const std::string resumed = Run("30 key escape\n40 click PanelGamePause/ButtonContinue\n", 50);
  EXPECT_TRUE(Has(resumed, "\"activePanels\": []")) << resumed;
  EXPECT_TRUE(Has(resumed, "\"timeScale\": 1,\n")) << resumed;
}

}  // namespace
}  // namespace nestfall::testing
