#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

struct sqlite3;
struct sqlite3_stmt;

namespace nestfall {

class Log;

/// The game's SQLite database: stored preferences, the local leaderboard and analytics events,
/// in tables that outside tools can read.
///
///   prefs (key TEXT PRIMARY KEY, value)   integers stored as INTEGER, texts as TEXT
///   leaderboard (id INTEGER PRIMARY KEY, leaderboard_id TEXT, player TEXT, score INTEGER,
///                reported_at TEXT)        one row per score report; time in UTC, ISO 8601
///   analytics_events (id INTEGER PRIMARY KEY, name TEXT, logged_at TEXT)
///                                         one row per event; time in UTC, ISO 8601
///   online_outbox (id INTEGER PRIMARY KEY, kind TEXT, body TEXT, queued_at TEXT)
///                                         what the online client has still to send: a "score"
///                                         (its request's JSON) or an "event" (its name)
///
/// The schema version is kept in PRAGMA user_version: 1 without the outbox, 2 with it; opening
/// a file of an earlier version adds what it lacks. Statements are prepared; values are only
/// ever bound, never pasted into SQL. Used on the main thread only.
class Database {
 public:
  static constexpr int kSchemaVersion = 2;
  /// PRAGMA application_id of the game's files ("Nest"): a file with another id is never
  /// changed.
  static constexpr std::int64_t kApplicationId = 0x4E657374;

  /// A prepared statement; it must not outlive its database.
  class Statement {
   public:
    enum class Result { kRow, kDone, kError };

    Statement() = default;
    [[nodiscard]] bool valid() const { return handle_ != nullptr; }

    /// Parameters are numbered from 1, as in "?1".
    Statement& Bind(int index, std::int64_t value);
    Statement& Bind(int index, std::string_view text);
    Result Step();
    /// Makes the statement ready to run again, with no values bound.
    void Reset();

    [[nodiscard]] bool IsInteger(int column) const;
    [[nodiscard]] bool IsText(int column) const;
    [[nodiscard]] std::int64_t ColumnInt(int column) const;
    [[nodiscard]] std::string ColumnText(int column) const;

   private:
    friend class Database;
    struct Finalizer {
      void operator()(sqlite3_stmt* statement) const;
    };
    explicit Statement(sqlite3_stmt* handle) : handle_(handle) {}
    std::unique_ptr<sqlite3_stmt, Finalizer> handle_;
  };

  /// Reverts everything written since it began unless Commit succeeded.
  class Transaction {
   public:
    explicit Transaction(Database& database);
    ~Transaction();
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;
    [[nodiscard]] bool began() const { return began_; }
    bool Commit();

   private:
    Database& database_;
    bool began_ = false;
    bool finished_ = false;
  };

  /// Opens `file`, creating it and its folder with the game's tables. A damaged index is rebuilt
  /// from its table. A file that is not a database, or a damaged one, is renamed with a
  /// ".damaged-<date>-<time>" suffix (kept, not deleted) and a fresh one is made. A file that
  /// cannot be written is read into memory, and this run's changes stay there. A symbolic link,
  /// anything but a regular file, or another program's database is never opened for writing:
  /// the tables live in memory for this run. Each of these cases logs one line naming the file.
  /// Never fails.
  static std::unique_ptr<Database> Open(const std::filesystem::path& file, Log& log);
  /// A database in memory only, with the game's tables.
  static std::unique_ptr<Database> OpenInMemory(Log& log);

  ~Database();
  Database(const Database&) = delete;
  Database& operator=(const Database&) = delete;

  /// An invalid statement, whose every step fails, when the SQL does not compile.
  [[nodiscard]] Statement Prepare(std::string_view sql);
  /// Runs fixed SQL that takes no values; false on failure.
  bool Execute(std::string_view sql);

  /// Notes that reading or writing failed; only the first failure of a run is logged.
  void ReportFailure(std::string_view action);

  /// False when the tables live in memory only.
  [[nodiscard]] bool persistent() const { return persistent_; }
  /// The database file; empty when in memory.
  [[nodiscard]] const std::filesystem::path& file() const { return file_; }
  [[nodiscard]] std::string LastError() const;

 private:
  struct Closer {
    void operator()(sqlite3* handle) const;
  };
  Database(sqlite3* handle, std::filesystem::path file, bool persistent, Log& log);

  struct Attempt;
  enum class SetUpResult { kReady, kForeign, kFailed };
  enum class Ownership { kOurs, kForeign, kUnreadable };
  static Attempt TryOpen(const std::filesystem::path& file, Log& log);
  static std::unique_ptr<Database> OpenReadOnlyCopy(const std::filesystem::path& file,
                                                    const std::string& reason, Log& log);
  static std::filesystem::path MoveAside(const std::filesystem::path& file, std::string& error);
  SetUpResult SetUp(std::string& error);
  /// `marked` tells whether the file already carries the game's application id.
  Ownership CheckOwnership(bool& marked);
  /// Empty when the whole check passes.
  std::string IntegrityProblem();
  bool CheckAndRepair(std::string& error);
  [[nodiscard]] std::string Describe() const;

  std::unique_ptr<sqlite3, Closer> handle_;
  std::filesystem::path file_;
  bool persistent_;
  Log& log_;
  bool failureReported_ = false;
};

}  // namespace nestfall
