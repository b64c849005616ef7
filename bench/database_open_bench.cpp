// What opening the saved progress costs at start-up: the whole open (folder, ownership, the full
// integrity check, the schema, WAL) of a save as a long-time player has it, the full check beside
// the quick one it replaced, and the schema comparison alone.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <filesystem>
#include <string>

#include "platform/core/log.h"
#include "platform/storage/database.h"
#include "platform/storage/schema.h"
#include "platform/storage/sqlite_preference_store.h"

namespace {

using namespace nestfall;
namespace fs = std::filesystem;

// A save after a long time of play: every level cleared, many scores and events.
class Save {
 public:
  Save() {
    folder_ = fs::temp_directory_path() / ("nestfall-open-bench-" + std::to_string(getpid()));
    fs::create_directories(folder_);
    log_.SetEchoToStderr(false);
    auto database = Database::Open(file(), log_);
    SqlitePreferenceStore store(*database);
    for (int level = 1; level <= 25; ++level) {
      store.SetString("key" + std::to_string(level), std::string(32, 'c'));
    }
    Database::Transaction transaction(*database);
    for (int i = 0; i < 500; ++i) {
      database->Execute(
          "INSERT INTO leaderboard (leaderboard_id, player, score) VALUES "
          "('board', 'Player', " +
          std::to_string(i * 37) + ")");
    }
    for (int i = 0; i < 5000; ++i) {
      database->Execute("INSERT INTO analytics_events (name) VALUES ('Click_Play_Puzzle_Mode')");
    }
    transaction.Commit();
  }
  ~Save() { fs::remove_all(folder_); }
  [[nodiscard]] fs::path file() const { return folder_ / "nestfall.sqlite3"; }
  Log& log() { return log_; }

 private:
  fs::path folder_;
  Log log_;
};

void BM_OpenSavedProgress(benchmark::State& state) {
  Save save;
  for (auto _ : state) {
    auto database = Database::Open(save.file(), save.log());
    benchmark::DoNotOptimize(database->persistent());
  }
}
BENCHMARK(BM_OpenSavedProgress)->Unit(benchmark::kMicrosecond);

void BM_CheckSavedProgress(benchmark::State& state, const char* check) {
  Save save;
  auto database = Database::Open(save.file(), save.log());
  for (auto _ : state) {
    auto statement = database->Prepare(check);
    benchmark::DoNotOptimize(statement.Step());
  }
}
BENCHMARK_CAPTURE(BM_CheckSavedProgress, quick_check, "PRAGMA quick_check")
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_CheckSavedProgress, integrity_check, "PRAGMA integrity_check(1)")
    ->Unit(benchmark::kMicrosecond);

// The tables and indexes compared with what the migrations make, as every open does.
void BM_CompareSchema(benchmark::State& state) {
  Save save;
  auto database = Database::Open(save.file(), save.log());
  for (auto _ : state) benchmark::DoNotOptimize(Schema::Difference(*database, Schema::kVersion));
}
BENCHMARK(BM_CompareSchema)->Unit(benchmark::kMicrosecond);

}  // namespace
