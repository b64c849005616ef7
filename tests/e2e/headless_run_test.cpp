/*
 * Runs the built game binary through RunGame and judges it from outside, by exit status, printed
 * output and the state file it leaves. Each test gets its own temporary directory, made in SetUp
 * and removed in TearDown, and the paths on the command lines point into it. Runs that should
 * succeed are checked for status first, since the dump is only worth reading after a clean exit.
 */
#include <gtest/gtest.h>

#include "dumped_state.h"
#include "e2e/run_binary.h"
#include "platform/input/scripted_input.h"

#include <fstream>

namespace nestfall::testing {
namespace {

// The leading :: is needed: inside namespace nestfall a plain `testing` names nestfall::testing,
// not GoogleTest.
class HeadlessRunTest : public ::testing::Test {
 protected:
  void SetUp() override { dir_ = MakeTempDir("nestfall-run"); }
  void TearDown() override { std::filesystem::remove_all(dir_); }
  std::string Path(const char* name) const { return (dir_ / name).string(); }
  // The temporary stream closes at the end of the statement, so the text is on disk before a run
  // reads it.
  void WriteInput(const char* text) const { std::ofstream(Path("input.txt")) << text; }

  std::filesystem::path dir_;
};

TEST_F(HeadlessRunTest, RunsTheFramesAndDumpsTheState) {
  const auto run = RunGame("--headless --frames 120 --seed 5 --data-dir '" + Path("data") +
                           "' --dump-state '" + Path("out.json") + "'");
  ASSERT_EQ(run.exitStatus, 0) << run.output;
  nlohmann::json state = testing::ReadState(Path("out.json"));
  ASSERT_TRUE(state.is_object()) << state.dump(2);
  EXPECT_EQ(state["frame"], 120);
  EXPECT_EQ(state["scene"], 0);
  EXPECT_EQ(state["timeScale"], 1);
}

TEST_F(HeadlessRunTest, StartsInTheAskedScene) {
  const auto run = RunGame("--headless --frames 3 --scene 2 --data-dir '" + Path("data") +
                           "' --dump-state '" + Path("out.json") + "'");
  ASSERT_EQ(run.exitStatus, 0) << run.output;
  EXPECT_EQ(testing::ReadState(Path("out.json"))["scene"], 2);
}

TEST_F(HeadlessRunTest, BadCommandLinesAndInputFilesExitWithStatusTwo) {
  WriteInput("10 down 1 2\n11 hover 3 4\n");
  std::filesystem::create_directories(Path("folder"));
  {
    std::ofstream huge(Path("huge.txt"));
    const std::string line = "10 key escape\n";
    // Going on while size <= the limit makes the file end just past it: with a limit of 100 and
    // these 14-byte lines, eight are written, 112 bytes. Each line is valid, which leaves size as
    // the only ground for refusal.
    for (std::size_t size = 0; size <= ScriptedInput::kLargestScript; size += line.size()) {
      huge << line;
    }
  }
  std::ofstream(Path("long-click.txt")) << "5 click " << std::string(50000, 'B') << "\n";
  struct Case {
    std::string arguments;
    std::string message;
  };
  // In the last two rows the shell's printf makes the raw bytes. Newline and escape must come back
  // as visible \n and \x1b; the valid UTF-8 pair c3 a9 stays as it is, while the lone ff is
  // written \xff.
  const Case cases[] = {
      {"--headless --bogus", "nestfall: unknown option '--bogus' (see --help)\n"},
      {"--headless --input '" + Path("missing.txt") + "'",
       "nestfall: " + Path("missing.txt") + ": cannot be read\n"},
      {"--headless --input '" + Path("input.txt") + "'",
       "nestfall: " + Path("input.txt") +
           ":2: unknown event 'hover' (down, move, up, key, keydown, keyup, type, focus, size or "
           "click)\n"},
      {"--headless --input '" + Path("folder") + "'",
       "nestfall: " + Path("folder") + ": is not a regular file\n"},
      {"--headless --input '" + Path("huge.txt") + "'",
       "nestfall: " + Path("huge.txt") + ": is larger than " +
           std::to_string(ScriptedInput::kLargestScript) + " bytes\n"},
      {"--headless --input '" + Path("long-click.txt") + "'",
       "nestfall: " + Path("long-click.txt") + ":1: the button name is longer than " +
           std::to_string(ScriptedInput::kLongestTarget) + " bytes\n"},
      {"--headless \"$(printf '%b' '--bo\\ngus\\033[2J')\"",
       "nestfall: unknown option '--bo\\ngus\\x1b[2J' (see --help)\n"},
      {"--headless \"$(printf '%b' '--caf\\0303\\0251\\0377')\"",
       "nestfall: unknown option '--caf\xc3\xa9\\xff' (see --help)\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.arguments);
    const auto run = RunGame(c.arguments);
    EXPECT_EQ(run.exitStatus, 2);
    EXPECT_EQ(run.output, c.message);
  }
}

TEST_F(HeadlessRunTest, HelpAndVersionAnswerAndExit) {
  const auto help = RunGame("--help");
  EXPECT_EQ(help.exitStatus, 0);
  EXPECT_NE(help.output.find("--dump-state FILE"), std::string::npos);
  const auto version = RunGame("--version");
  EXPECT_EQ(version.exitStatus, 0);
  // rfind with position 0 can match only at the very start, so this is a "starts with" test.
  EXPECT_EQ(version.output.rfind("nestfall ", 0), 0u);
}

}  // namespace
}  // namespace nestfall::testing
