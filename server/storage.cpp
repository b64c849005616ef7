/*
 * Chooses the store by the address's prefix: SqliteStorage gets only the path after "sqlite:",
 * PostgresqlStorage the whole address, and anything else throws StorageError.
 */
#include "storage.h"

#include "postgresql_storage.h"
#include "sqlite_storage.h"

namespace nestfall::server {

std::unique_ptr<Storage> OpenStorage(const std::string& address, int connections) {
  constexpr std::string_view kSqlite = "sqlite:";
  if (address.starts_with(kSqlite)) {
    const std::string path = address.substr(kSqlite.size());
    // Refused before SqliteStorage is constructed, so a bare "sqlite:" gets this clear message.
    if (path.empty()) throw StorageError("sqlite: needs a file, as in sqlite:/var/lib/board.db");
    return std::make_unique<SqliteStorage>(path, connections);
  }
  if (address.starts_with("postgresql://") || address.starts_with("postgres://")) {
    return std::make_unique<PostgresqlStorage>(address, connections);
  }
  throw StorageError("the database must be sqlite:PATH or postgresql://...");
}

}  // namespace nestfall::server
