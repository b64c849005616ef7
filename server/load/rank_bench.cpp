// How long a player's place on the board takes to find with a million players on it (SQLite):
// the rank sums the players per distinct best score above, so it never counts the players.
#include <benchmark/benchmark.h>
#include <sqlite3.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <random>

#include "sqlite_storage.h"

namespace {

namespace fs = std::filesystem;
using nestfall::server::SqliteStorage;

constexpr int kPlayers = 1'000'000;

/// A board of kPlayers players with bests drawn like real scores (tens, mostly a few thousand),
/// made once for every benchmark of the program.
struct MillionBoard {
  // The process id in the name gives each run its own database file.
  MillionBoard() : file(fs::temp_directory_path() / ("nestfall-rank-" + std::to_string(getpid()))) {
    { SqliteStorage migrate(file, 1); }
    // The store opened and closed above leaves the tables in place; the rows are then written over
    // a plain connection, past the store's own calls.
    sqlite3* db = nullptr;
    sqlite3_open(file.c_str(), &db);
    // One transaction for all the rows; otherwise each of some three million inserts would be
    // committed on its own.
    sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr);
    sqlite3_stmt* player = nullptr;
    sqlite3_stmt* best = nullptr;
    sqlite3_stmt* count = nullptr;
    // The id doubles as token_digest, which must be unique, and below as played_at, so players
    // with equal scores rank by id.
    sqlite3_prepare_v2(
        db, "INSERT INTO players (id, name, token_digest, created_at) VALUES (?1, 'p', ?1, 0)", -1,
        &player, nullptr);
    sqlite3_prepare_v2(db,
                       "INSERT INTO best_scores (player_id, score, played_at) VALUES (?1, ?2, ?1)",
                       -1, &best, nullptr);
    sqlite3_prepare_v2(db,
                       "INSERT INTO score_counts (score, players) VALUES (?1, 1) ON CONFLICT "
                       "(score) DO UPDATE SET players = players + 1",
                       -1, &count, nullptr);
    std::mt19937 draw(7);
    std::lognormal_distribution<double> score(8, 1);
    for (int id = 1; id <= kPlayers; ++id) {
      // The median draw is e^8, about 2981. Integer division then drops the last digit, so 2987.4
      // becomes 2980, and the cap keeps the long tail at 500000.
      const auto points = static_cast<sqlite3_int64>(std::min(500000.0, score(draw))) / 10 * 10;
      sqlite3_bind_int64(player, 1, id);
      sqlite3_step(player);
      // A statement must be reset before it can be bound and stepped again.
      sqlite3_reset(player);
      sqlite3_bind_int64(best, 1, id);
      sqlite3_bind_int64(best, 2, points);
      sqlite3_step(best);
      sqlite3_reset(best);
      sqlite3_bind_int64(count, 1, points);
      sqlite3_step(count);
      sqlite3_reset(count);
    }
    // The buckets are summed once from the finished counts; a score of 2980 falls in bucket 2. The
    // rank query reads both tables, so they must agree.
    sqlite3_exec(db,
                 "INSERT INTO score_buckets (bucket, players) SELECT score / 1000, SUM(players) "
                 "FROM score_counts GROUP BY score / 1000",
                 nullptr, nullptr, nullptr);
    // sqlite3_close refuses while statements are still open, so they are finalized first.
    sqlite3_finalize(player);
    sqlite3_finalize(best);
    sqlite3_finalize(count);
    sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
    sqlite3_close(db);
    storage = std::make_unique<SqliteStorage>(file, 1);
  }
  ~MillionBoard() {
    // The store closes its database before the files go. The two suffixes are SQLite's write-ahead
    // log files, and removing one that does not exist is no error.
    storage.reset();
    for (const char* suffix : {"", "-wal", "-shm"}) fs::remove(file.string() + suffix);
  }
  fs::path file;
  std::unique_ptr<SqliteStorage> storage;
};

// Built on the first call and shared by both benchmarks. They call it before their timed loops, so
// the building is not measured.
MillionBoard& Board() {
  static MillionBoard board;
  return board;
}

void BM_StandingOfAPlayer(benchmark::State& state) {
  auto& storage = *Board().storage;
  std::mt19937 draw(3);
  for (auto _ : state) {
    // The remainder is 0 to 999999, so adding 1 gives exactly the ids on the board.
    benchmark::DoNotOptimize(storage.Standing(1 + static_cast<std::int64_t>(draw() % kPlayers)));
  }
}
BENCHMARK(BM_StandingOfAPlayer)->Unit(benchmark::kMicrosecond);

void BM_TopTenAndAroundAPlayer(benchmark::State& state) {
  auto& storage = *Board().storage;
  std::mt19937 draw(5);
  for (auto _ : state) {
    const auto player = 1 + static_cast<std::int64_t>(draw() % kPlayers);
    // Ten best and two neighbours on each side, the same sizes the leaderboard request uses by
    // default.
    benchmark::DoNotOptimize(storage.ReadBoard(10, player, 2));
  }
}
BENCHMARK(BM_TopTenAndAroundAPlayer)->Unit(benchmark::kMicrosecond);

}  // namespace
