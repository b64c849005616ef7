#pragma once

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/storage/schema.h"

struct sqlite3;
struct sqlite3_stmt;

namespace nestfall {

class Log;

/// The game's SQLite database: stored preferences, the local leaderboard and analytics events,
/// in tables that outside tools can read (their schema is in schema.h). The schema version is
/// kept in PRAGMA user_version, the game's mark in PRAGMA application_id, and the store's own
/// random name in the prefs row `store_id`, so that journal files of another store are known.
///
/// Several games may run on one file at once: every write is one transaction that waits for
/// the others (at most kBusyWait) rather than failing. Statements are prepared; values are only
/// ever bound, never pasted into SQL. One object is used on one thread.
class Database {
 public:
  static constexpr int kSchemaVersion = Schema::kVersion;
  /// PRAGMA application_id of the game's files ("Nest"): a file with another id is never
  /// changed.
  static constexpr std::int64_t kApplicationId = 0x4E657374;
  /// The prefs key of the store's random name, made with the file.
  static constexpr std::string_view kStoreIdKey = "store_id";
  /// How long a statement waits for another process's transaction before it fails.
  static constexpr std::chrono::milliseconds kBusyWait{5000};

  /// A prepared statement; it must not outlive its database.
  class Statement {
   public:
    enum class Result { kRow, kDone, kError };

    Statement() = default;
    [[nodiscard]] bool valid() const { return handle_ != nullptr; }

    /// Parameters are numbered from 1, as in "?1".
    Statement& Bind(int index, std::int64_t value);
    Statement& Bind(int index, std::string_view text);
    /// Binds the value in `column` of the row `from` stands on, of whatever type it is.
    Statement& BindColumn(int index, const Statement& from, int column);
    /// Runs to the next row. A statement outside a transaction that finds another process
    /// writing waits and runs again, up to kBusyWait.
    Result Step();
    /// Makes the statement ready to run again, with no values bound.
    void Reset();

    [[nodiscard]] int ColumnCount() const;
    [[nodiscard]] bool IsNull(int column) const;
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
    bool stepped_ = false;
  };

  /// A write transaction: it begins once no other process writes (waiting up to kBusyWait), so
  /// that what is read inside it is what the file holds, and reverts everything written since it
  /// began unless Commit succeeded.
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

  /// Opens `file`, creating it and its folder with the game's tables. The folder is reached
  /// through any links in its path; the file and its side files themselves are never links.
  /// What the game finds there, each case with one log line naming the file:
  /// - a "-wal" or "-journal" beside the file that does not belong to it (another database's or
  ///   another store's) is renamed with a ".stray-<date>-<time>" suffix, kept and never applied;
  /// - an index that no longer matches its table is rebuilt from the table, every row kept;
  /// - a file that is not a database, a damaged one, or one whose tables are not made as the
  ///   game makes them is renamed, exactly as found, with a ".damaged-<date>-<time>" suffix, and
  ///   a fresh file is made with every row of it that still reads (preferences first);
  /// - a file that cannot be written is read into memory, nothing created beside it, and this
  ///   run's changes stay there;
  /// - a symbolic link, anything but a regular file, or another program's database (with its
  ///   journal files) is never opened for writing: the tables live in memory for this run.
  /// Never fails.
  static std::unique_ptr<Database> Open(const std::filesystem::path& file, Log& log);
  /// A database in memory only, with the game's tables.
  static std::unique_ptr<Database> OpenInMemory(Log& log);
  /// A database in memory with no tables at all, for comparing schemas.
  static std::unique_ptr<Database> OpenBlank(Log& log);
  /// Opens a private copy of a store as it stands, without any check or set-up, for reading
  /// what it holds (see ScratchCopy): it may be written to.
  static std::unique_ptr<Database> OpenCopy(const std::filesystem::path& file, Log& log);

  /// What a database file holds, read from a private copy so that the file is not touched.
  struct Inspection {
    bool opened = false;
    /// It carries the game's mark, or holds the game's tables and nothing else.
    bool ours = false;
    /// It holds tables and is not ours.
    bool foreign = false;
    /// The whole integrity check passes and the tables are made as the game makes them.
    bool sound = false;
    std::string storeId;
  };
  /// Inspects the file at `file` as SQLite reads it, with whatever side files stand beside it.
  /// The file is opened for writing, so it must be a copy (see ScratchCopy).
  static Inspection InspectCopy(const std::filesystem::path& file, Log& log);

  ~Database();
  Database(const Database&) = delete;
  Database& operator=(const Database&) = delete;

  /// An invalid statement, whose every step fails, when the SQL does not compile.
  [[nodiscard]] Statement Prepare(std::string_view sql);
  /// Runs one fixed statement that takes no values; false on failure.
  bool Execute(std::string_view sql);
  /// Runs fixed statements separated by ";"; false on the first failure.
  bool ExecuteScript(std::string_view sql);

  /// Notes that reading or writing failed; only the first failure of a run is logged.
  void ReportFailure(std::string_view action);

  /// False when the tables live in memory only.
  [[nodiscard]] bool persistent() const { return persistent_; }
  /// The database file, its folder's links resolved; empty when in memory.
  [[nodiscard]] const std::filesystem::path& file() const { return file_; }
  [[nodiscard]] std::string LastError() const;
  /// Whether a transaction is open on this connection.
  [[nodiscard]] bool InTransaction() const;
  /// The store's random name from the prefs row kStoreIdKey; empty when it has none.
  [[nodiscard]] std::string StoreId();

 private:
  struct Closer {
    void operator()(sqlite3* handle) const;
  };
  Database(sqlite3* handle, std::filesystem::path file, bool persistent, Log& log);

  struct Attempt;
  enum class SetUpResult { kReady, kForeign, kDamaged, kFailed };
  enum class Ownership { kOurs, kForeign, kUnreadable };
  static std::unique_ptr<Database> OpenFile(const std::filesystem::path& file, int flags,
                                            bool persistent, Log& log);
  static Attempt TryOpen(const std::filesystem::path& file, Log& log);
  static Attempt TryOpenWaiting(const std::filesystem::path& file, Log& log);
  static std::unique_ptr<Database> OpenReadOnlyCopy(const std::filesystem::path& file,
                                                    const std::vector<std::string_view>& leftOut,
                                                    const std::string& reason, Log& log);
  static std::unique_ptr<Database> SetAsideAndStartAfresh(const std::filesystem::path& file,
                                                          const std::string& problem, Log& log);
  /// The side files of `file` that must be left out of reading it; `foreign` when the file and
  /// its side files are another program's.
  static std::vector<std::string_view> CheckSideFiles(const std::filesystem::path& file,
                                                      bool& foreign, Log& log);
  SetUpResult SetUp(std::string& error);
  /// `marked` tells whether the file already carries the game's application id.
  Ownership CheckOwnership(bool& marked);
  /// Empty when the whole check passes.
  std::string IntegrityProblem();
  /// kDamaged, unless what failed was only another process holding the file.
  SetUpResult DamagedUnlessBusy();
  /// The stored schema version; -1 when it cannot be read.
  int StoredVersion();
  [[nodiscard]] std::string Describe() const;

  std::unique_ptr<sqlite3, Closer> handle_;
  std::filesystem::path file_;
  bool persistent_;
  Log& log_;
  bool failureReported_ = false;
};

}  // namespace nestfall
