#include "sqlite_storage.h"

#include <sqlite3.h>

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <string>
#include <variant>

#include "board_queries.h"
#include "store_steps.h"

namespace nestfall::server {

/// One connection with its statements prepared once.
class SqliteConnection {
 public:
  explicit SqliteConnection(const std::filesystem::path& file) {
    if (sqlite3_open_v2(file.c_str(), &handle_,
                        SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX,
                        nullptr) != SQLITE_OK) {
      const std::string why = handle_ ? sqlite3_errmsg(handle_) : "out of memory";
      sqlite3_close(handle_);
      throw StorageError(file.string() + ": " + why);
    }
    sqlite3_busy_timeout(handle_, 10000);
    Run("PRAGMA journal_mode = WAL");
    Run("PRAGMA synchronous = NORMAL");
    Run("PRAGMA foreign_keys = ON");
    // The log is copied into the database by the store's own checkpoint thread, never by the
    // write that happens to fill it (which would hold every other writer while it flushes).
    Run("PRAGMA wal_autocheckpoint = 0");
  }
  ~SqliteConnection() {
    for (auto& [sql, statement] : prepared_) sqlite3_finalize(statement);
    sqlite3_close(handle_);
  }
  SqliteConnection(const SqliteConnection&) = delete;
  SqliteConnection& operator=(const SqliteConnection&) = delete;

  using Value = std::variant<std::int64_t, std::string_view>;
  using Row = std::vector<std::variant<std::int64_t, std::string>>;

  /// Runs `sql` with `values` bound to $1, $2, ... and returns its rows.
  std::vector<Row> Query(const char* sql, const std::vector<Value>& values = {}) {
    sqlite3_stmt* statement = Prepared(sql);
    int index = 1;
    for (const Value& value : values) {
      const std::string name = "$" + std::to_string(index++);
      const int at = sqlite3_bind_parameter_index(statement, name.c_str());
      if (at == 0) continue;
      if (const auto* number = std::get_if<std::int64_t>(&value)) {
        sqlite3_bind_int64(statement, at, *number);
      } else {
        const auto text = std::get<std::string_view>(value);
        sqlite3_bind_text(statement, at, text.data(), static_cast<int>(text.size()),
                          SQLITE_TRANSIENT);
      }
    }
    std::vector<Row> rows;
    int result;
    while ((result = sqlite3_step(statement)) == SQLITE_ROW) {
      Row row;
      for (int column = 0; column < sqlite3_column_count(statement); ++column) {
        if (sqlite3_column_type(statement, column) == SQLITE_TEXT) {
          row.emplace_back(
              std::string(reinterpret_cast<const char*>(sqlite3_column_text(statement, column)),
                          static_cast<std::size_t>(sqlite3_column_bytes(statement, column))));
        } else {
          row.emplace_back(static_cast<std::int64_t>(sqlite3_column_int64(statement, column)));
        }
      }
      rows.push_back(std::move(row));
    }
    sqlite3_reset(statement);
    sqlite3_clear_bindings(statement);
    if (result != SQLITE_DONE) Fail(sql);
    return rows;
  }

  sqlite3* handle() { return handle_; }

  /// Runs fixed SQL without values.
  void Run(const std::string& sql) {
    if (sqlite3_exec(handle_, sql.c_str(), nullptr, nullptr, nullptr) != SQLITE_OK) {
      Fail(sql.c_str());
    }
  }

  /// A write transaction, taking the file's write lock at once (another process's writer is
  /// still waited for).
  template <class Steps>
  auto Write(Steps&& steps) {
    Run("BEGIN IMMEDIATE");
    try {
      if constexpr (std::is_void_v<decltype(steps())>) {
        steps();
        Run("COMMIT");
      } else {
        auto result = steps();
        Run("COMMIT");
        return result;
      }
    } catch (...) {
      sqlite3_exec(handle_, "ROLLBACK", nullptr, nullptr, nullptr);
      throw;
    }
  }

 private:
  sqlite3_stmt* Prepared(const char* sql) {
    for (auto& [known, statement] : prepared_) {
      if (known == sql) return statement;
    }
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v3(handle_, sql, -1, SQLITE_PREPARE_PERSISTENT, &statement, nullptr) !=
        SQLITE_OK) {
      Fail(sql);
    }
    prepared_.emplace_back(sql, statement);
    return statement;
  }

  [[noreturn]] void Fail(const char* sql) {
    throw StorageError(std::string("SQLite: ") + sqlite3_errmsg(handle_) + " in \"" +
                       std::string(sql).substr(0, 60) + "\"");
  }

  sqlite3* handle_ = nullptr;
  std::vector<std::pair<const char*, sqlite3_stmt*>> prepared_;
};

namespace {

/// How often the log of recent writes is copied into the database file.
constexpr std::chrono::milliseconds kCheckpointInterval{500};

std::int64_t Int(const SqliteConnection::Row& row, std::size_t column) {
  const auto* number = std::get_if<std::int64_t>(&row.at(column));
  return number ? *number : 0;
}

std::string Text(const SqliteConnection::Row& row, std::size_t column) {
  const auto* text = std::get_if<std::string>(&row.at(column));
  return text ? *text : std::string();
}

}  // namespace

template <class Steps>
auto SqliteStorage::Write(Steps&& steps) {
  // SQLite takes one writer at a time: the writers of this process queue here (a quick hand-over,
  // where SQLite's own busy wait sleeps) before they borrow a connection, so that a queue of
  // writers never holds the connections that reads need.
  std::lock_guard turn(writers_);
  auto connection = pool_->Borrow();
  return connection->Write([&] { return steps(*connection); });
}

SqliteStorage::SqliteStorage(const std::filesystem::path& file, int connections) {
  // SQLite's count of its memory in use takes one lock of the whole process on every allocation,
  // which the request threads would queue on; the server never reads it. Only possible before
  // SQLite's first use in the process (else it stays on, which is only slower).
  static const bool uncounted = sqlite3_config(SQLITE_CONFIG_MEMSTATUS, 0) == SQLITE_OK;
  (void)uncounted;
  std::error_code ignored;
  if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), ignored);
  pool_ = std::make_unique<ConnectionPool<SqliteConnection>>(
      connections, [&file] { return std::make_unique<SqliteConnection>(file); });
  Write([&](SqliteConnection& connection) {
    connection.Run(sql::kCreateMigrations);
    const auto version = Int(connection.Query(sql::kSchemaVersion).at(0), 0);
    for (std::size_t step = static_cast<std::size_t>(version); step < sql::kMigrations.size();
         ++step) {
      for (const char* statement : sql::kMigrations[step]) {
        connection.Run(WithKeyType(statement, "INTEGER PRIMARY KEY"));
      }
      connection.Query(sql::kMigrated,
                       {static_cast<std::int64_t>(step + 1), static_cast<std::int64_t>(0)});
    }
  });
  checkpoints_ = std::jthread([file](std::stop_token stop) {
    SqliteConnection connection(file);
    std::mutex mutex;
    std::condition_variable_any wake;
    std::unique_lock lock(mutex);
    // Wakes after each interval, or at once when the store closes.
    while (!wake.wait_for(lock, stop, kCheckpointInterval,
                          [&stop] { return stop.stop_requested(); })) {
      // Passive: copies what it can beside the readers and the writer, waiting for neither.
      sqlite3_wal_checkpoint_v2(connection.handle(), nullptr, SQLITE_CHECKPOINT_PASSIVE, nullptr,
                                nullptr);
    }
  });
}

SqliteStorage::~SqliteStorage() = default;

std::int64_t SqliteStorage::CreatePlayer(std::string_view name, std::string_view tokenDigest,
                                         std::int64_t now) {
  return Write([&](SqliteConnection& connection) {
    return Int(connection.Query(sql::kInsertPlayer, {name, tokenDigest, now}).at(0), 0);
  });
}

std::optional<PlayerRecord> SqliteStorage::FindPlayer(std::string_view tokenDigest) {
  auto connection = pool_->Borrow();
  const auto rows = connection->Query(sql::kFindPlayer, {tokenDigest});
  if (rows.empty()) return std::nullopt;
  return PlayerRecord{Int(rows[0], 0), Text(rows[0], 1), Text(rows[0], 2)};
}

void SqliteStorage::RenamePlayer(std::int64_t player, std::string_view name) {
  Write([&](SqliteConnection& connection) {
    connection.Query(sql::kRenamePlayer, {player, name});
  });
}

std::int64_t SqliteStorage::CreateRound(std::int64_t player, std::uint32_t seed, std::int64_t now) {
  return Write([&](SqliteConnection& connection) {
    return Int(
        connection.Query(sql::kInsertRound, {player, static_cast<std::int64_t>(seed), now}).at(0),
        0);
  });
}

Storage::Taken SqliteStorage::TakeRound(std::int64_t round, std::int64_t player,
                                        std::int64_t oldestIssued, std::int64_t now) {
  return Write([&](SqliteConnection& connection) {
    const auto taken = connection.Query(sql::kTakeRound, {round, player, now});
    if (taken.empty()) {
      const auto state = connection.Query(sql::kRoundState, {round, player});
      return Taken{std::nullopt, state.empty() ? TicketRefusal::kUnknown : TicketRefusal::kUsed};
    }
    const RoundTicket ticket{round, static_cast<std::uint32_t>(Int(taken[0], 0)), Int(taken[0], 1)};
    if (ticket.issuedAt < oldestIssued) return Taken{std::nullopt, TicketRefusal::kExpired};
    return Taken{ticket, TicketRefusal::kUnknown};
  });
}

std::int64_t SqliteStorage::RecordScore(std::int64_t player, std::int64_t round, std::int64_t score,
                                        std::int64_t now) {
  return Write([&](SqliteConnection& connection) {
    auto query = [&](const char* text, std::initializer_list<std::int64_t> numbers) {
      const std::vector<SqliteConnection::Value> values(numbers.begin(), numbers.end());
      std::vector<std::vector<std::int64_t>> rows;
      for (const auto& row : connection.Query(text, values)) {
        std::vector<std::int64_t> numbers;
        for (std::size_t column = 0; column < row.size(); ++column) {
          numbers.push_back(Int(row, column));
        }
        rows.push_back(std::move(numbers));
      }
      return rows;
    };
    return KeepScore(query, player, round, score, now);
  });
}

BoardView SqliteStorage::ReadBoard(int limit, std::optional<std::int64_t> player, int each) {
  auto connection = pool_->Borrow();
  const auto rows = connection->Query(
      sql::kBoard, {std::int64_t{limit}, player.value_or(kNoPlayer), std::int64_t{each}});
  std::vector<std::pair<std::int64_t, BoardEntry>> parts;
  for (const auto& row : rows) {
    parts.push_back(
        {Int(row, 0), {Int(row, 5), Int(row, 1), Text(row, 2), Int(row, 3), Int(row, 4)}});
  }
  return ShownBoard(std::move(parts));
}

void SqliteStorage::AddEvents(std::int64_t player, const std::vector<std::string>& names,
                              std::int64_t now) {
  if (names.empty()) return;
  Write([&](SqliteConnection& connection) {
    InsertEvents(names, [&](const char* statement, const std::vector<std::string_view>& run) {
      std::vector<SqliteConnection::Value> values{player, now};
      values.insert(values.end(), run.begin(), run.end());
      connection.Query(statement, values);
    });
  });
}

}  // namespace nestfall::server
