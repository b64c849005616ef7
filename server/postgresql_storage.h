#pragma once

#include <memory>
#include <string>

#include "connection_pool.h"
#include "storage.h"

namespace nestfall::server {

class PostgresqlConnection;

/// The shared store: PostgreSQL through libpqxx, with a pool of connections. Any number of
/// servers on any number of machines may use one database at once; they keep nothing of their
/// own between requests.
class PostgresqlStorage : public Storage {
 public:
  /// `address` is a libpq connection URI ("postgresql://user@host:port/db"). Migrates under an
  /// advisory lock, so servers that start together build the schema once.
  PostgresqlStorage(const std::string& address, int connections);
  ~PostgresqlStorage() override;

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
  std::unique_ptr<ConnectionPool<PostgresqlConnection>> pool_;
};

}  // namespace nestfall::server
