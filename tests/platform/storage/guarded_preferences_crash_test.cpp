#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
#include <random>
#include <thread>

#include "platform/core/log.h"
#include "platform/core/random.h"
#include "platform/storage/database.h"
#include "platform/storage/guarded_preferences.h"
#include "platform/storage/sqlite_preference_store.h"
#include "platform/storage/temp_directory.h"

namespace nestfall {
namespace {

constexpr const char* kPrivateKey = "crash-test-deviceabcdefgh.ijklmnop";
const std::vector<std::string> kCheckKeys = {"c0-aaaaaaaaaaaaaaaaa", "c1-bbbbbbbbbbbbbbbbb",
                                             "c2-cccccccccccccccccc", "c3-ddddddddddddddddddd"};

// Writes both keys over and over; says "r" on `report` once the database is open and "w" once
// both keys have been written.
[[noreturn]] void RunWriter(const std::filesystem::path& file, int report, unsigned seed) {
  Log log;
  log.SetEchoToStderr(false);
  auto database = Database::Open(file, log);
  SqlitePreferenceStore store(*database);
  Random random(seed);
  GuardedPreferences guarded(store, random, kPrivateKey);
  guarded.SetCheckKeys(kCheckKeys);
  if (write(report, "r", 1) != 1) _exit(3);
  for (int i = 1; i < 1000000; ++i) {
    guarded.SetInt("best_score", i);
    guarded.SetString("list_level_star", "1:3," + std::to_string(i) + ":2");
    if (i == 1 && write(report, "w", 1) != 1) _exit(3);
  }
  _exit(0);
}

// A writer killed at any moment leaves each key either as it was before the write or as it is
// after it, never a value without its check entries: a key once written never reads as its
// default again.
TEST(GuardedPreferencesCrashTest, AKilledWriterNeverLeavesAKeyReadingAsItsDefault) {
  testing::TempDirectory folder;
  const auto file = folder.path() / "nestfall.sqlite3";
  std::mt19937 delays(20240501);
  bool everWritten = false;
  int killedAfterWriting = 0;

  for (int round = 0; round < 60; ++round) {
    int pipeEnds[2];
    ASSERT_EQ(pipe(pipeEnds), 0);
    const pid_t writer = fork();
    ASSERT_GE(writer, 0);
    if (writer == 0) {
      close(pipeEnds[0]);
      RunWriter(file, pipeEnds[1], static_cast<unsigned>(round));
    }
    close(pipeEnds[1]);
    // Count the delay from the open, so that a slow start (sanitizers, a busy machine) does not
    // turn every round into a kill before the first write.
    char ready = 0;
    ASSERT_EQ(read(pipeEnds[0], &ready, 1), 1);
    std::this_thread::sleep_for(std::chrono::microseconds(delays() % 25000));
    kill(writer, SIGKILL);
    int status = 0;
    ASSERT_EQ(waitpid(writer, &status, 0), writer);
    ASSERT_TRUE(WIFSIGNALED(status)) << "the writer ended on its own in round " << round;

    fcntl(pipeEnds[0], F_SETFL, O_NONBLOCK);
    char byte = 0;
    if (read(pipeEnds[0], &byte, 1) == 1) {
      everWritten = true;
      ++killedAfterWriting;
    }
    close(pipeEnds[0]);

    Log log;
    log.SetEchoToStderr(false);
    auto database = Database::Open(file, log);
    EXPECT_TRUE(database->persistent()) << "round " << round;
    EXPECT_TRUE(log.lines().empty()) << log.lines().front();
    SqlitePreferenceStore store(*database);
    Random random(0);
    GuardedPreferences guarded(store, random, kPrivateKey);
    guarded.SetCheckKeys(kCheckKeys);
    if (everWritten) {
      EXPECT_GT(guarded.GetInt("best_score", 0), 0) << "round " << round;
      EXPECT_NE(guarded.GetString("list_level_star", ""), "") << "round " << round;
    }
  }
  EXPECT_GT(killedAfterWriting, 10) << "too few rounds killed the writer mid-run to tell";
}

}  // namespace
}  // namespace nestfall
