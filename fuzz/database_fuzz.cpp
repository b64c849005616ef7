// The database opened from any bytes at its path, with a "-wal" of any bytes beside it or none:
// opening never crashes or hangs, and whatever the files held, a write reported as done reads
// back, after a reopen too when the file is kept.
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <system_error>

#include "fuzz_check.h"
#include "platform/core/log.h"
#include "platform/storage/database.h"
#include "platform/storage/sqlite_preference_store.h"

namespace {

namespace fs = std::filesystem;

// Removes `folder` once this process has ended, however it ends: a finding aborts it, a timeout
// or the memory limit ends it from a signal handler, and no destructor runs then. A watcher
// process waits for the end of a pipe that only this process holds open.
void RemoveWhenThisProcessEnds(const fs::path& folder) {
  int ends[2];
  if (pipe2(ends, O_CLOEXEC) != 0) return;
  const pid_t watcher = fork();
  if (watcher == 0) {
    dup2(ends[0], STDIN_FILENO);
    // Its own session, so that the Ctrl-C that stops the fuzzer leaves it to clean up.
    setsid();
    execl("/bin/sh", "sh", "-c", "cat >/dev/null; rm -rf -- \"$0\"", folder.c_str(), nullptr);
    _exit(127);
  }
  close(ends[0]);
  // The writing end stays open, unused, until this process ends.
}

// A folder of this process's own, removed when it ends.
struct FuzzFolder {
  FuzzFolder() {
    // Memory-backed when the machine has it: every commit is synced.
    const fs::path base =
        fs::is_directory("/dev/shm") ? fs::path("/dev/shm") : fs::temp_directory_path();
    const fs::path made = base / ("nestfall-fuzz-" + std::to_string(getpid()));
    fs::create_directories(made);
    path = made;
    RemoveWhenThisProcessEnds(made);
  }
  ~FuzzFolder() {
    std::error_code ignored;
    fs::remove_all(path, ignored);
  }
  fs::path path;
};

const fs::path& Folder() {
  static const FuzzFolder folder;
  return folder.path;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace nestfall;
  const fs::path folder = Folder();
  for (const auto& entry : fs::directory_iterator(folder)) fs::remove_all(entry.path());
  const fs::path file = folder / "nestfall.sqlite3";
  // An input that starts with 'W' and a length holds the file and then a "-wal" beside it.
  std::size_t fileBytes = size;
  std::size_t skipped = 0;
  if (size >= 5 && data[0] == 'W') {
    skipped = 5;
    fileBytes = std::min<std::size_t>(size - skipped,
                                      std::size_t{data[1]} | std::size_t{data[2]} << 8 |
                                          std::size_t{data[3]} << 16 | std::size_t{data[4]} << 24);
    std::ofstream(folder / "nestfall.sqlite3-wal", std::ios::binary)
        .write(reinterpret_cast<const char*>(data + skipped + fileBytes),
               static_cast<std::streamsize>(size - skipped - fileBytes));
  }
  std::ofstream(file, std::ios::binary)
      .write(reinterpret_cast<const char*>(data + skipped),
             static_cast<std::streamsize>(fileBytes));
  Log log;
  log.SetEchoToStderr(false);
  const std::int64_t score = static_cast<std::int64_t>(size) * 7 + 1;
  bool kept = false;
  {
    auto database = Database::Open(file, log);
    SqlitePreferenceStore store(*database);
    FUZZ_CHECK(store.SetInt("best_score", score));
    FUZZ_CHECK(store.GetInt("best_score") == score);
    kept = database->persistent();
  }
  if (kept) {
    auto database = Database::Open(file, log);
    FUZZ_CHECK(database->persistent());
    SqlitePreferenceStore store(*database);
    FUZZ_CHECK(store.GetInt("best_score") == score);
  }
  return 0;
}
