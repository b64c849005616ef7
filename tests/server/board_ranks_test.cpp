#include <gtest/gtest.h>
#include <sqlite3.h>

#include <filesystem>
#include <functional>
#include <pqxx/pqxx>

#include "e2e/run_binary.h"
#include "postgresql_storage.h"
#include "server/server_process.h"
#include "sqlite_storage.h"

namespace nestfall::server {
namespace {

namespace fs = std::filesystem;

struct Played {
  const char* player;
  std::int64_t score;
};

/// Scores played in order, and the ranks of every player after them: equal bests share a rank,
/// a player is ranked by their best, and a rank counts across the thousands the store sums by.
void CheckRanks(Storage& storage) {
  const std::vector<Played> played{{"a", 990}, {"b", 1000}, {"c", 1010}, {"d", 1000},
                                   {"a", 500}, {"e", 2990}, {"a", 1990}, {"f", 0}};
  std::map<std::string, std::int64_t> ids;
  std::int64_t now = 100;
  for (const Played& play : played) {
    auto [id, added] = ids.try_emplace(play.player, 0);
    if (added) {
      id->second = storage.CreatePlayer(play.player, std::string("digest-") + play.player, now);
    }
    const std::int64_t round = storage.CreateRound(id->second, 7, now);
    ASSERT_TRUE(storage.TakeRound(round, id->second, 0, now).ticket);
    storage.RecordScore(id->second, round, play.score, ++now);
  }
  const std::vector<std::pair<const char*, std::int64_t>> ranks{{"e", 1}, {"a", 2}, {"c", 3},
                                                                {"b", 4}, {"d", 4}, {"f", 6}};
  for (const auto& [name, rank] : ranks) {
    SCOPED_TRACE(name);
    const auto standing = storage.Standing(ids[name]);
    ASSERT_TRUE(standing);
    EXPECT_EQ(standing->rank, rank);
  }
  std::vector<std::string> top;
  for (const BoardEntry& entry : storage.Top(10)) {
    top.push_back(entry.name + " " + std::to_string(entry.score) + " #" +
                  std::to_string(entry.rank));
  }
  EXPECT_EQ(top, (std::vector<std::string>{"e 2990 #1", "a 1990 #2", "c 1010 #3", "b 1000 #4",
                                           "d 1000 #4", "f 0 #6"}));
  std::vector<std::string> around;
  for (const BoardEntry& entry : storage.Around(ids["b"], 2)) {
    around.push_back(std::string(entry.name) + " #" + std::to_string(entry.rank));
  }
  EXPECT_EQ(around, (std::vector<std::string>{"a #2", "c #3", "d #4", "f #6"}));
  EXPECT_FALSE(storage.Standing(9999));
  // A ticket is taken once, by its own player, while it is young enough.
  const std::int64_t round = storage.CreateRound(ids["a"], 9, 1000);
  EXPECT_EQ(storage.TakeRound(round, ids["b"], 0, 1001).refusal, TicketRefusal::kUnknown);
  EXPECT_EQ(storage.TakeRound(round, ids["a"], 1001, 1001).refusal, TicketRefusal::kExpired);
  EXPECT_EQ(storage.TakeRound(round, ids["a"], 0, 1001).refusal, TicketRefusal::kUsed);
}

/// Batches of events of every size the store meets (one statement holds at most a hundred) are
/// kept whole: each name once, none lost at the joins. `stored` counts the rows and the distinct
/// names in the store.
void CheckEvents(Storage& storage, const std::function<std::pair<long, long>()>& stored) {
  const std::int64_t player = storage.CreatePlayer("events", "digest-events", 1);
  long rows = stored().first;
  long distinct = 0;
  for (const long size : {1, 2, 99, 100, 101, 250}) {
    SCOPED_TRACE(size);
    std::vector<std::string> names;
    for (long i = 0; i < size; ++i) names.push_back("E" + std::to_string(i));
    storage.AddEvents(player, names, 5);
    rows += size;
    distinct = std::max(distinct, size);
    EXPECT_EQ(stored(), std::pair(rows, distinct));
  }
}

TEST(BoardRanksTest, TheSqliteStoreRanksByEachPlayersBestAndKeepsEveryEvent) {
  const fs::path dir = testing::MakeTempDir("nestfall-ranks");
  {
    SqliteStorage storage(dir / "board.sqlite3", 2);
    CheckRanks(storage);
    CheckEvents(storage, [&] {
      sqlite3* db = nullptr;
      sqlite3_open((dir / "board.sqlite3").c_str(), &db);
      sqlite3_stmt* count = nullptr;
      sqlite3_prepare_v2(db, "SELECT COUNT(*), COUNT(DISTINCT name) FROM events", -1, &count,
                         nullptr);
      sqlite3_step(count);
      const std::pair<long, long> counted(sqlite3_column_int64(count, 0),
                                          sqlite3_column_int64(count, 1));
      sqlite3_finalize(count);
      sqlite3_close(db);
      return counted;
    });
  }
  fs::remove_all(dir);
}

TEST(BoardRanksTest, ThePostgresqlStoreRanksTheSame) {
  const fs::path dir = testing::MakeTempDir("nestfall-ranks-pg");
  {
    testing::PostgresCluster cluster(dir / "cluster");
    if (!cluster.running()) {
      if (std::getenv("CI")) FAIL() << cluster.why();
      GTEST_SKIP() << cluster.why();
    }
    PostgresqlStorage storage(cluster.address(), 2);
    CheckRanks(storage);
    CheckEvents(storage, [&] {
      pqxx::connection db(cluster.address());
      pqxx::nontransaction read(db);
      const auto row = read.exec1("SELECT COUNT(*), COUNT(DISTINCT name) FROM events");
      return std::pair(row[0].as<long>(), row[1].as<long>());
    });
  }
  fs::remove_all(dir);
}

}  // namespace
}  // namespace nestfall::server
