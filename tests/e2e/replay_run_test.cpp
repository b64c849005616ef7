/*
 * Records runs of the game binary and plays them back headless, expecting the same state dump to
 * the byte. Recordings and dumps of a test share one temporary folder, which the fixture makes and
 * removes. The tests cover recordings made in a window, the progress stored inside a replay, and
 * replays the game must refuse.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <ostream>
#include <string>
#include <utility>

#include "build_settings.h"
#include "e2e/run_binary.h"

namespace nestfall::testing {
namespace {

// Five minutes of play at the fixed step.
constexpr int kFiveMinutes = 5 * 60 * 60;
constexpr int kPuzzleFrames = 6000;

class ReplayRunTest : public ::testing::Test {
 protected:
  void SetUp() override { dir_ = MakeTempDir("nestfall-replay"); }
  void TearDown() override { std::filesystem::remove_all(dir_); }
  // Single quotes keep a path with spaces together as one argument in the command string; File
  // takes the bare name instead.
  std::string Path(const std::string& name) const { return "'" + (dir_ / name).string() + "'"; }
  std::string File(const std::string& name) const { return ReadFile(dir_ / name); }

  /// Plays back `replay` headless on a fresh data folder and returns its state dump.
  std::string ReplayHeadless(const std::string& replay, const std::string& binary = "") {
    // The dump is named after the replay, as in run.replay.json, so it does not overwrite the dump
    // of the recorded run.
    const std::string arguments =
        "--headless --replay " + Path(replay) + " --dump-state " + Path(replay + ".json");
    const auto run = binary.empty() ? RunGame(arguments) : RunBuild(binary, arguments);
    // EXPECT and not ASSERT, because ASSERT returns without a value and does not compile in a
    // function that returns a string.
    EXPECT_EQ(run.exitStatus, 0) << run.output;
    return File(replay + ".json");
  }

  std::filesystem::path dir_;
};

struct WindowRun {
  const char* name;
  std::string arguments;
};

void PrintTo(const WindowRun& c, std::ostream* os) { *os << c.name; }

class WindowReplayTest : public ReplayRunTest, public ::testing::WithParamInterface<WindowRun> {};

TEST_P(WindowReplayTest, ARunRecordedInAWindowPlaysBackHeadlessToTheSameState) {
  if (!CanRunInWindow()) GTEST_SKIP() << "no virtual screen (xvfb-run) here";
  const auto recorded =
      RunGameInWindow(GetParam().arguments + " --autoplay --fast --data-dir " + Path("data") +
                      " --record " + Path("run.replay") + " --dump-state " + Path("window.json"));
  ASSERT_EQ(recorded.exitStatus, 0) << recorded.output;
  const std::string window = File("window.json");
  // Two empty dumps would compare as equal, so the recorded one must have content.
  ASSERT_FALSE(window.empty());
  EXPECT_EQ(ReplayHeadless("run.replay"), window);

  // Another build of the game (Clang and libc++) plays the same file to the same state.
  if (const char* other = std::getenv("NESTFALL_OTHER_BUILD"); other && *other) {
    // Played only when NESTFALL_OTHER_BUILD names a binary; if it is unset or empty, the test ends
    // after the first comparison.
    EXPECT_EQ(ReplayHeadless("run.replay", other), window) << "played by " << other;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Rounds, WindowReplayTest,
    ::testing::Values(WindowRun{"FiveMinutesOfTheEndlessRound",
                                "--scene 1 --frames " + std::to_string(kFiveMinutes)},
                      WindowRun{"APuzzleLevel",
                                "--scene 3 --level 4 --frames " + std::to_string(kPuzzleFrames)}),
    [](const ::testing::TestParamInfo<WindowRun>& info) { return std::string(info.param.name); });

TEST_F(ReplayRunTest, AReplayCarriesTheProgressItStartedFrom) {
  // A first run opens level 2; the recorded second run starts from that on another folder.
  ASSERT_EQ(RunGame("--headless --scene 3 --level 1 --autoplay --seed 3 --frames 6000 --data-dir " +
                    Path("data"))
                .exitStatus,
            0);
  // Uses the data folder of the run before, so it starts with level 2 open. The playback is not
  // given that folder, so its dump depends on the replay bringing the progress along.
  const auto recorded =
      RunGame("--headless --scene 2 --frames 30 --data-dir " + Path("data") + " --record " +
              Path("map.replay") + " --dump-state " + Path("map.json"));
  ASSERT_EQ(recorded.exitStatus, 0) << recorded.output;
  // The newlines on both sides make this match a whole line.
  EXPECT_NE(File("map.replay").find("\nprogress int level_cleared 2\n"), std::string::npos)
      << File("map.replay");
  EXPECT_EQ(ReplayHeadless("map.replay"), File("map.json"));
}

TEST_F(ReplayRunTest, DamagedReplaysAndThoseOfAnotherVersionAreRefusedWithStatusTwo) {
  ASSERT_EQ(RunGame("--headless --scene 1 --autoplay --frames 300 --data-dir " + Path("data") +
                    " --record " + Path("run.replay"))
                .exitStatus,
            0);
  const std::string whole = File("run.replay");
  std::string damaged = whole;
  // The text " down " has 6 characters, so + 7 is the second one after it. Flipping the lowest bit
  // turns a digit into another digit, as 4 into 5, which leaves the line's form as it was.
  damaged[damaged.find(" down ") + 7] ^= 1;
  std::string foreign = whole;
  const std::string version = build_settings::kVersion;
  foreign.replace(foreign.find(version), version.size(), "0.0.0-other");
  for (const auto& [name, text] : {std::pair{"damaged", damaged}, std::pair{"foreign", foreign}}) {
    std::ofstream(dir_ / name, std::ios::binary) << text;
    const auto run = RunGame(std::string("--headless --replay ") + Path(name));
    EXPECT_EQ(run.exitStatus, 2) << name;
    // One newline means one line of output: a short refusal and nothing else.
    EXPECT_EQ(std::count(run.output.begin(), run.output.end(), '\n'), 1) << run.output;
  }
  // This replay is intact, so the refusal comes from the added --seed.
  EXPECT_EQ(RunGame("--headless --replay " + Path("run.replay") + " --seed 4").exitStatus, 2)
      << "a replay brings its own seed";
}

}  // namespace
}  // namespace nestfall::testing
