/*
 * Starts the real game binary without a window for five frames and checks its exit status, its
 * output and the state it dumps. The cases are a new data folder, a damaged database and a
 * database path that cannot be opened. Runs within one test share a folder and therefore a save.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "dumped_state.h"
#include "e2e/run_binary.h"
#include "platform/storage/temp_directory.h"

namespace nestfall::testing {
namespace {

// The game binary on a data folder of its own, with a fixed device id.
class GameMasterRunTest : public ::testing::Test {
 protected:
  RunResult Run(int scene) {
    return RunGame("--headless --frames 5 --scene " + std::to_string(scene) + " --data-dir '" +
                   folder_.path().string() + "' --dump-state '" + State().string() + "'");
  }
  std::filesystem::path State() const { return folder_.path() / "state.json"; }
  std::filesystem::path Database() const { return folder_.path() / "nestfall.sqlite3"; }

  // A started process inherits the environment, so the id set here reaches the game.
  ScopedEnvironment device_{"NESTFALL_DEVICE_ID", "nestfall-run-test-device"};
  TempDirectory folder_;
};

TEST_F(GameMasterRunTest, EverySceneDumpsTheStoredProgress) {
  // The scenes run one after another on the same save, so a scene that changed the progress would
  // also spoil the values expected of the next.
  for (int scene = 0; scene < 4; ++scene) {
    const auto run = Run(scene);
    ASSERT_EQ(run.exitStatus, 0) << run.output;
    const std::string state = ReadFile(State());
    // A puzzle round started directly picks its level itself, so only the key is certain there.
    const char* currLevel = scene == 3 ? "\"currLevel\": " : "\"currLevel\": 0";
    for (const char* expected : {"\"bestScore\": 0", "\"soundOnOff\": 1", "\"levelCleared\": 1",
                                 currLevel, "\"levelStars\": \"\""}) {
      EXPECT_NE(state.find(expected), std::string::npos) << expected << " in scene " << scene;
    }
  }
  EXPECT_TRUE(std::filesystem::exists(Database()));
}

TEST_F(GameMasterRunTest, ADamagedSaveIsKeptAsideAndTheGameStarts) {
  // The text has no SQLite header, so the game finds a file it cannot read as a database.
  std::ofstream(Database(), std::ios::binary) << "not a database at all";
  const auto run = Run(0);
  ASSERT_EQ(run.exitStatus, 0) << run.output;
  EXPECT_NE(run.output.find(Database().string() + " is damaged"), std::string::npos) << run.output;
  // The run goes on with a new save, whose cleared level is the default 1.
  EXPECT_EQ(testing::ReadState(State())["levelCleared"], 1);
  int kept = 0;
  for (const auto& entry : std::filesystem::directory_iterator(folder_.path())) {
    // The end of the kept file's name is not fixed, so it is found by its prefix. Its bytes must
    // be unchanged, and there must be exactly one.
    if (entry.path().filename().string().starts_with("nestfall.sqlite3.damaged-")) {
      EXPECT_EQ(ReadFile(entry.path()), "not a database at all");
      ++kept;
    }
  }
  EXPECT_EQ(kept, 1);
}

TEST_F(GameMasterRunTest, AnUnusableDataFolderStillPlays) {
  std::filesystem::create_directories(Database());  // a folder where the file should be
  const auto run = Run(1);
  ASSERT_EQ(run.exitStatus, 0) << run.output;
  EXPECT_NE(run.output.find("cannot open " + Database().string()), std::string::npos) << run.output;
  // Without a database the game still gives the default score.
  EXPECT_EQ(testing::ReadState(State())["bestScore"], 0);
}

}  // namespace
}  // namespace nestfall::testing
