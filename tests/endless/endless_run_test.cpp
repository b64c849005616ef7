/*
 * Plays the endless round in the real game binary and checks it from outside. Run writes an input
 * script, starts the binary on a temporary data folder, and reads back the JSON state that the
 * process dumped. The first test also opens the database left in that folder, to see that the
 * score and the events were stored. The game shares no memory with the tests, so what they learn
 * comes from those files, the exit status and the output.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "dumped_state.h"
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
  nlohmann::json Run(const std::string& script, int frames, const std::string& extra = "") {
    // The temporary stream closes at the end of this statement, so the whole script is on disk
    // before the binary reads it.
    std::ofstream(Path("input.txt")) << script;
    const auto run = RunGame("--headless --seed 8 --scene 1 --frames " + std::to_string(frames) +
                             " --data-dir '" + Path("data") + "' --input '" + Path("input.txt") +
                             "' --dump-state '" + Path("state.json") + "'" + extra);
    // A failed run is reported without stopping, since ASSERT cannot be used in a function that
    // returns a value.
    EXPECT_EQ(run.exitStatus, 0) << run.output;
    return ReadState(Path("state.json"));
  }
  /// How often a sound played in the run; a sound never played is not in the dump.
  static int Plays(const nlohmann::json& state, const char* sound) {
    return state["sounds"].value(sound, 0);
  }

  // Made in SetUp and deleted in TearDown, so no best score or leaderboard row passes from one
  // test to another.
  std::filesystem::path dir_;
};

TEST_F(EndlessRunTest, AFewShotsThenTheWallComesDownToTheGameOver) {
  // Four shots, straight up, left, right and straight up again, then the wall is left alone.
  nlohmann::json state =
      Run("60 down 270 600\n61 up 270 600\n"
          "90 down 185 500\n91 up 185 500\n"
          "120 down 350 500\n121 up 350 500\n"
          "150 down 270 900\n151 up 270 900\n",
          4200);

  // A landing is heard as one of two sounds, the egg settling or its group bursting, so four shots
  // must add up to 4 whichever they do.
  EXPECT_EQ(Plays(state, "soundEggLand") + Plays(state, "soundExpEgg"), 4)
      << "every shot landed: " << state.dump(2);
  EXPECT_TRUE(state["eggs"].is_array()) << state.dump(2);
  EXPECT_EQ(state["isGameOver"], true) << state.dump(2);
  EXPECT_EQ(state["gameStatus"], 2);
  EXPECT_EQ(state["timeScale"], 0) << state.dump(2);
  EXPECT_EQ(state["activePanels"], nlohmann::json::array({"PanelGameOver"})) << state.dump(2);
  const long score = state["currScore"].get<long>();
  EXPECT_GT(score, 0);
  EXPECT_EQ(state["labels"]["txtYourScore"], std::to_string(score)) << state.dump(2);
  EXPECT_EQ(state["bestScore"], score) << "the first round sets the best score";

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
  nlohmann::json state = Run("", 1800, " --autoplay");
  EXPECT_EQ(state["gameStatus"], 0) << state.dump(2);
  EXPECT_GT(Plays(state, "soundExpEgg"), 10) << "it bursts groups: " << state.dump(2);
  EXPECT_GT(state["currScore"], 1000);
}

TEST_F(EndlessRunTest, ThePanelsAreReportedAsShown) {
  nlohmann::json paused = Run("30 key escape\n", 40);
  EXPECT_EQ(paused["activePanels"], nlohmann::json::array({"PanelGamePause"})) << paused.dump(2);
  EXPECT_EQ(paused["gameStatus"], 1);
  // This run uses the same data folder but rewrites the script and the dump. Escape pauses at
  // frame 30, the click resumes at frame 40, and ten more frames pass before the state is taken.
  nlohmann::json resumed = Run("30 key escape\n40 click PanelGamePause/ButtonContinue\n", 50);
  EXPECT_EQ(resumed["activePanels"], nlohmann::json::array()) << resumed.dump(2);
  EXPECT_EQ(resumed["timeScale"], 1) << resumed.dump(2);
}

}  // namespace
}  // namespace nestfall::testing
