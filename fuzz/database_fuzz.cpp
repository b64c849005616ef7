// The database opened from any bytes at its path: opening never crashes or hangs, and whatever
// the file held, a write reported as done reads back, after a reopen too when the file is kept.
#include <unistd.h>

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

// A folder of this process's own, removed when it ends.
struct FuzzFolder {
  FuzzFolder() {
    // Memory-backed when the machine has it: every commit is synced.
    const fs::path base =
        fs::is_directory("/dev/shm") ? fs::path("/dev/shm") : fs::temp_directory_path();
    const fs::path made = base / ("nestfall-fuzz-" + std::to_string(getpid()));
    fs::create_directories(made);
    path = made;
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
  std::ofstream(file, std::ios::binary)
      .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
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
