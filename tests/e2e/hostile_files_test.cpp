/*
 * Gives the game output paths, replays and fonts it must refuse, and checks that each refusal is
 * one line with status 2 and leaves the store's bytes alone. SetUp plays a real recorded run,
 * which yields both the saved progress to protect and a good replay. Each row then builds its
 * arguments from the fixture, often by spoiling a copy of that replay in one place, and the shared
 * loop runs the game and checks the result. A second test plays the unspoilt replay, so that a
 * refusal can be put down to the change made.
 */
#include <sys/stat.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include "build_settings.h"
#include "e2e/run_binary.h"
#include "platform/app/replay.h"

namespace nestfall::testing {
namespace {

namespace fs = std::filesystem;

// A recorded replay with one line of it replaced, the end line made again so that only the
// replaced line can be at fault.
std::string WithLine(const std::string& replay, std::size_t line, const std::string& text) {
  // The last "end " is the one that counts, so the same letters earlier in the body do no harm.
  std::string body = replay.substr(0, replay.rfind("end "));
  std::size_t start = 0;
  for (std::size_t i = 0; i < line; ++i) start = body.find('\n', start) + 1;
  body.replace(start, body.find('\n', start) - start, text);
  // stol stops at the first character that is not part of the number, so whatever follows the
  // count is ignored. The count is kept and the rest of the end line is made anew over the changed
  // body.
  const long frames = std::stol(replay.substr(replay.rfind("end ") + 4));
  return body + Replay::FormatEnd(body, frames);
}

// Carries the running build's version, so that a row using it is refused for its size, scene or
// level and not for its version.
std::string StartLine(const std::string& size, int scene, int level) {
  return "nestfall-replay version " + std::string(build_settings::kVersion) + " seed 3 size " +
         size + " scene " + std::to_string(scene) + " level " + std::to_string(level);
}

// The members are public because the rows' lambdas reach them through a HostileFilesTest&, which
// protected access would not allow from the class TEST_F derives.
class HostileFilesTest : public ::testing::Test {
 public:
  void SetUp() override {
    dir_ = MakeTempDir("nestfall-files");
    // Saved progress to keep safe, and a replay to spoil.
    const auto made = RunGame("--headless --scene 3 --level 1 --autoplay --seed 3 --frames 3000 " +
                              Data() + " --record '" + Path("good.replay") + "'");
    // A fatal failure here makes GoogleTest skip the test body, so no row runs against a missing
    // store or replay.
    ASSERT_EQ(made.exitStatus, 0) << made.output;
    // Taken after the recording run has ended, this is the copy every row's store is compared
    // with.
    store_ = ReadFile(Store());
    replay_ = ReadFile(Path("good.replay"));
  }
  void TearDown() override { fs::remove_all(dir_); }
  [[nodiscard]] std::string Path(const std::string& name) const { return (dir_ / name).string(); }
  [[nodiscard]] std::string Store() const { return Path("data/nestfall.sqlite3"); }
  [[nodiscard]] std::string Data() const { return "--data-dir '" + Path("data") + "'"; }
  void Write(const std::string& name, const std::string& text) const {
    std::ofstream(Path(name), std::ios::binary) << text;
  }

  fs::path dir_;
  std::string store_;
  std::string replay_;
};

// Output files that would write over saved progress, files that cannot be written, and replays
// and fonts that are not what they claim: each is refused with one line and status 2, in good
// time, and the saved progress stays byte for byte.
TEST_F(HostileFilesTest, EachIsRefusedWithOneLineAndStatusTwo) {
  struct Case {
    const char* what;
    // A function and not a string, because the paths depend on the fixture's directory and some
    // rows must first make a file or link there.
    std::function<std::string(HostileFilesTest&)> arguments;
    const char* said;
  };
  const Case cases[] = {
      {"a state dump naming the store",
       [](HostileFilesTest& t) { return t.Data() + " --dump-state '" + t.Store() + "'"; },
       "--dump-state"},
      {"a recording naming the store's journal",
       [](HostileFilesTest& t) { return t.Data() + " --record '" + t.Store() + "-wal'"; },
       "--record"},
      {"a screenshot reaching the store through a link",
       [](HostileFilesTest& t) {
         fs::create_symlink(t.Store(), t.Path("picture.png"));
         return t.Data() + " --screenshot '" + t.Path("picture.png") + "'";
       },
       "--screenshot"},
      {"a log naming the store's index file",
       [](HostileFilesTest& t) { return t.Data() + " --log '" + t.Store() + "-shm'"; }, "--log"},
      {"a state dump naming the player's own store from another data folder",
       [](HostileFilesTest& t) {
         // Path("home") is the HOME the loop below sets, so this names the default store although
         // --data-dir points to another folder.
         return "--data-dir '" + t.Path("other") + "' --dump-state '" +
                t.Path("home/.local/share/nestfall/nestfall.sqlite3") + "'";
       },
       "would write over the saved progress"},
      {"a state dump to a full disk",
       [](HostileFilesTest& t) { return t.Data() + " --dump-state /dev/full"; },
       "cannot write state dump /dev/full: cannot be written"},
      {"a screenshot to a full disk",
       [](HostileFilesTest& t) { return t.Data() + " --screenshot /dev/full"; },
       "cannot write screenshot /dev/full"},
      {"a recording to a full disk",
       [](HostileFilesTest& t) { return t.Data() + " --record /dev/full"; },
       "cannot write the replay /dev/full"},
      {"a replay of endless zeros", [](HostileFilesTest&) { return "--replay /dev/zero"; },
       "/dev/zero: is not a regular file"},
      {"a replay that is a FIFO",
       [](HostileFilesTest& t) {
         // Opening a FIFO to read normally waits for a writer, and none ever comes; a game that
         // tried would hang until the loop's timeout.
         mkfifo(t.Path("pipe").c_str(), 0600);
         return "--replay '" + t.Path("pipe") + "'";
       },
       "pipe: is not a regular file"},
      {"a font that is a FIFO",
       [](HostileFilesTest& t) {
         mkfifo(t.Path("pipe").c_str(), 0600);
         return t.Data() + " --font '" + t.Path("pipe") + "'";
       },
       "pipe: is not a regular file"},
      {"a replay of 3 GB",
       [](HostileFilesTest& t) {
         t.Write("huge.replay", t.replay_);
         // The added length reads as zeros and on most file systems takes no disk space. The wide
         // type matters: 3 << 30 is 3221225472, too large for a 32-bit int.
         fs::resize_file(t.Path("huge.replay"), std::uintmax_t{3} << 30);
         return "--replay '" + t.Path("huge.replay") + "'";
       },
       "is larger than"},
      {"a replay whose end line's frame count was changed",
       [](HostileFilesTest& t) {
         std::string spoilt = t.replay_;
         // The digits go in front of the count, so 3000 would become 99993000 while the rest of
         // the end line stays. WithLine would not do here, as it makes a matching end line.
         spoilt.insert(spoilt.rfind("end ") + 4, "9999");
         t.Write("long.replay", spoilt);
         return "--replay '" + t.Path("long.replay") + "'";
       },
       "its contents do not match its check"},
      {"a replay whose version holds terminal codes",
       [](HostileFilesTest& t) {
         std::string spoilt = t.replay_;
         const std::string version = build_settings::kVersion;
         // The message must show these control bytes as visible \x1b and \x07, so that a replay
         // cannot send codes to the player's terminal.
         spoilt.replace(spoilt.find(version), version.size(), "\x1b[2J\x1b]0;owned\x07");
         t.Write("codes.replay", spoilt);
         return "--replay '" + t.Path("codes.replay") + "'";
       },
       "recorded by nestfall \\x1b[2J\\x1b]0;owned\\x07, this is"},
      {"a replay asking for a window of 1x1",
       [](HostileFilesTest& t) {
         t.Write("tiny.replay", WithLine(t.replay_, 0, StartLine("1x1", 3, 1)));
         return "--replay '" + t.Path("tiny.replay") + "'";
       },
       "the first line is not a replay's"},
      {"a replay asking for a scene the game has not",
       [](HostileFilesTest& t) {
         t.Write("scene.replay", WithLine(t.replay_, 0, StartLine("540x960", 9, 1)));
         return "--replay '" + t.Path("scene.replay") + "'";
       },
       "its first line: --scene needs a scene number from 0 to 3"},
      {"a replay asking for a level the game has not",
       [](HostileFilesTest& t) {
         t.Write("level.replay", WithLine(t.replay_, 0, StartLine("540x960", 3, 99)));
         return "--replay '" + t.Path("level.replay") + "'";
       },
       "its first line: --level needs a level number from 1 to 25"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Two rows make "pipe", and mkfifo fails on a name that exists. Removing a file that is not
    // there is no error.
    fs::remove(Path("pipe"));
    fs::remove(Path("picture.png"));
    // The row's function makes its files while the command line is being built, before the game
    // starts. A run that hangs is ended by timeout with status 124, which fails the check for 2.
    const auto run = RunGame("--headless --frames 3 " + c.arguments(*this),
                             "env -u XDG_DATA_HOME HOME='" + Path("home") + "' timeout 60");
    EXPECT_EQ(run.exitStatus, 2) << run.output;
    // The game's own log lines aside, one line says what is wrong.
    int said = 0;
    // Counts "nestfall: " only at the start of the output or right after a newline, so the same
    // words inside a line do not add to it. The step of 10 is the length of that text.
    for (std::size_t at = 0; (at = run.output.find("nestfall: ", at)) != std::string::npos;) {
      said += at == 0 || run.output[at - 1] == '\n' ? 1 : 0;
      at += 10;
    }
    EXPECT_EQ(said, 1) << run.output;
    EXPECT_NE(run.output.find(c.said), std::string::npos) << run.output;
    // Comparing inside EXPECT_TRUE keeps a failure from printing two whole binary files.
    EXPECT_TRUE(ReadFile(Store()) == store_) << "the saved progress is untouched";
  }
}

// The replay each case above spoils plays as it is.
TEST_F(HostileFilesTest, TheReplayTheyStartFromPlays) {
  // No --data-dir is given, so the replay is played without pointing the game at the fixture's
  // store.
  const auto run = RunGame("--headless --replay '" + Path("good.replay") + "'");
  EXPECT_EQ(run.exitStatus, 0) << run.output;
}

}  // namespace
}  // namespace nestfall::testing
