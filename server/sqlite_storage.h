#pragma once

#include <filesystem>
#include <memory>
#include <mutex>
#include <thread>

#include "connection_pool.h"
#include "storage.h"

namespace nestfall::server {

class SqliteConnection;

/// The embedded store: one SQLite file in WAL mode, shared by a pool of connections. Writes wait
/// for each other (busy timeout); reads run beside them. One machine only: for several servers
/// use PostgreSQL.
class SqliteStorage : public Storage {
 public:
  /// Opens or creates `file` (and its folder) and migrates it.
  SqliteStorage(const std::filesystem::path& file, int connections);
  ~SqliteStorage() override;

  std::int64_t CreatePlayer(std::string_view name, std::string_view tokenDigest,
                            std::int64_t now) override;
  std::optional<PlayerRecord> FindPlayer(std::string_view tokenDigest) override;
  void RenamePlayer(std::int64_t player, std::string_view name) override;
  std::int64_t CreateRound(std::int64_t player, std::uint32_t seed, std::int64_t now) override;
  Taken TakeRound(std::int64_t round, std::int64_t player, std::int64_t oldestIssued,
                  std::int64_t now) override;
  std::int64_t RecordScore(std::int64_t player, std::int64_t round, std::int64_t score,
                           std::int64_t now) override;
  BoardView ReadBoard(int limit, std::optional<std::int64_t> player, int each) override;
  void AddEvents(std::int64_t player, const std::vector<std::string>& names,
                 std::int64_t now) override;

 private:
  /// Runs `steps(connection)` in a write transaction.
  template <class Steps>
  auto Write(Steps&& steps);

  std::mutex writers_;
  std::unique_ptr<ConnectionPool<SqliteConnection>> pool_;
  /// Copies the log of recent writes into the database file now and then, off the requests.
  std::jthread checkpoints_;
};

}  // namespace nestfall::server
