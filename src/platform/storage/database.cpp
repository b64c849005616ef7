#include "platform/storage/database.h"

#include <sqlite3.h>

#include <chrono>
#include <ctime>
#include <fstream>
#include <system_error>

#include "platform/core/log.h"
#include "platform/storage/stored_data_changes.h"

namespace nestfall {
namespace {

constexpr int kBusyTimeoutMs = 2000;

#ifdef __EMSCRIPTEN__
// The browser saves the data folder as a whole after a write; a rollback journal keeps every
// committed change in the database file itself, with no shared-memory index beside it.
constexpr std::string_view kJournalMode = "PRAGMA journal_mode=DELETE";
#else
constexpr std::string_view kJournalMode = "PRAGMA journal_mode=WAL";
#endif

constexpr std::string_view kCreateTables = R"sql(
CREATE TABLE IF NOT EXISTS prefs (key TEXT PRIMARY KEY, value);
CREATE TABLE IF NOT EXISTS leaderboard (
  id INTEGER PRIMARY KEY,
  leaderboard_id TEXT NOT NULL,
  player TEXT NOT NULL,
  score INTEGER NOT NULL,
  reported_at TEXT NOT NULL DEFAULT (strftime('%Y-%m-%dT%H:%M:%fZ', 'now')));
CREATE INDEX IF NOT EXISTS leaderboard_by_score ON leaderboard (leaderboard_id, score DESC);
CREATE TABLE IF NOT EXISTS analytics_events (
  id INTEGER PRIMARY KEY,
  name TEXT NOT NULL,
  logged_at TEXT NOT NULL DEFAULT (strftime('%Y-%m-%dT%H:%M:%fZ', 'now')));
)sql";

// Every SQLite database file starts with these 16 bytes.
constexpr std::string_view kFileHeader{"SQLite format 3\0", 16};

// A file with another header is set aside before SQLite opens it, so that nothing of it or
// of its journal is touched.
bool HasForeignHeader(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) return false;
  std::string header(kFileHeader.size(), '\0');
  in.read(header.data(), static_cast<std::streamsize>(header.size()));
  const auto got = static_cast<std::size_t>(in.gcount());
  return got > 0 && header.compare(0, got, kFileHeader, 0, got) != 0;
}

bool IsDamage(int code) {
  const int primary = code & 0xff;
  return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT;
}

std::string TimestampSuffix() {
  const std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
  std::tm local{};
  localtime_r(&now, &local);
  char text[32];
  std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &local);
  return text;
}

}  // namespace

struct Database::Attempt {
  std::unique_ptr<Database> database;
  int code = SQLITE_OK;
  std::string message;
};

void Database::Statement::Finalizer::operator()(sqlite3_stmt* statement) const {
  sqlite3_finalize(statement);
}

void Database::Closer::operator()(sqlite3* handle) const { sqlite3_close_v2(handle); }

Database::Statement& Database::Statement::Bind(int index, std::int64_t value) {
  if (handle_) sqlite3_bind_int64(handle_.get(), index, value);
  return *this;
}

Database::Statement& Database::Statement::Bind(int index, std::string_view text) {
  if (handle_) {
    sqlite3_bind_text64(handle_.get(), index, text.data(), text.size(), SQLITE_TRANSIENT,
                        SQLITE_UTF8);
  }
  return *this;
}

Database::Statement::Result Database::Statement::Step() {
  if (!handle_) return Result::kError;
  switch (sqlite3_step(handle_.get())) {
    case SQLITE_ROW:
      return Result::kRow;
    case SQLITE_DONE:
      return Result::kDone;
    default:
      return Result::kError;
  }
}

void Database::Statement::Reset() {
  if (!handle_) return;
  sqlite3_reset(handle_.get());
  sqlite3_clear_bindings(handle_.get());
}

bool Database::Statement::IsInteger(int column) const {
  return handle_ && sqlite3_column_type(handle_.get(), column) == SQLITE_INTEGER;
}

bool Database::Statement::IsText(int column) const {
  return handle_ && sqlite3_column_type(handle_.get(), column) == SQLITE_TEXT;
}

std::int64_t Database::Statement::ColumnInt(int column) const {
  return handle_ ? sqlite3_column_int64(handle_.get(), column) : 0;
}

std::string Database::Statement::ColumnText(int column) const {
  if (!handle_) return {};
  const auto* text = sqlite3_column_text(handle_.get(), column);
  const int bytes = sqlite3_column_bytes(handle_.get(), column);
  return text ? std::string(reinterpret_cast<const char*>(text), bytes) : std::string();
}

Database::Transaction::Transaction(Database& database) : database_(database) {
  began_ = database_.Execute("BEGIN IMMEDIATE");
}

Database::Transaction::~Transaction() {
  if (began_ && !finished_) database_.Execute("ROLLBACK");
}

bool Database::Transaction::Commit() {
  if (!began_ || finished_) return false;
  if (!database_.Execute("COMMIT")) return false;
  finished_ = true;
  return true;
}

Database::Database(sqlite3* handle, std::filesystem::path file, bool persistent, Log& log)
    : handle_(handle), file_(std::move(file)), persistent_(persistent), log_(log) {}

Database::~Database() = default;

Database::Attempt Database::TryOpen(const std::filesystem::path& file, Log& log) {
  Attempt attempt;
  sqlite3* raw = nullptr;
  attempt.code =
      sqlite3_open_v2(file.c_str(), &raw, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
  std::unique_ptr<Database> database(new Database(raw, file, true, log));
  if (attempt.code != SQLITE_OK) {
    attempt.message = raw ? sqlite3_errmsg(raw) : sqlite3_errstr(attempt.code);
    return attempt;
  }
  sqlite3_extended_result_codes(raw, 1);
#ifdef __EMSCRIPTEN__
  sqlite3_commit_hook(
      raw,
      [](void*) {
        NoteStoredDataChanged();
        return 0;
      },
      nullptr);
#endif
  sqlite3_busy_timeout(raw, kBusyTimeoutMs);
  if (!database->SetUp(attempt.message)) {
    attempt.code = sqlite3_extended_errcode(raw);
    if (attempt.code == SQLITE_OK) attempt.code = SQLITE_CORRUPT;
    return attempt;
  }
  attempt.database = std::move(database);
  return attempt;
}

bool Database::SetUp(std::string& error) {
  sqlite3* db = handle_.get();
  if (persistent_) {
    // A quick check finds a damaged file now, rather than at the first read of the player's
    // progress.
    Statement check = Prepare("PRAGMA quick_check");
    const bool checked = check.Step() == Statement::Result::kRow;
    if (!checked || check.ColumnText(0) != "ok") {
      error = checked ? check.ColumnText(0) : LastError();
      return false;
    }
    check = {};
    Statement journal = Prepare(kJournalMode);
    if (journal.Step() != Statement::Result::kRow) {
      error = LastError();
      return false;
    }
    journal = {};
  }
  if (!Execute("PRAGMA synchronous=FULL")) {
    error = LastError();
    return false;
  }
  Statement version = Prepare("PRAGMA user_version");
  if (version.Step() != Statement::Result::kRow) {
    error = LastError();
    return false;
  }
  const std::int64_t stored = version.ColumnInt(0);
  version = {};
  // A file from a later version keeps its tables and its number.
  if (stored >= kSchemaVersion) return true;
  char* message = nullptr;
  const std::string script = "BEGIN IMMEDIATE;" + std::string(kCreateTables) +
                             "PRAGMA user_version = " + std::to_string(kSchemaVersion) + ";COMMIT;";
  if (sqlite3_exec(db, script.c_str(), nullptr, nullptr, &message) != SQLITE_OK) {
    error = message ? message : LastError();
    sqlite3_free(message);
    sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
    return false;
  }
  return true;
}

std::filesystem::path Database::MoveAside(const std::filesystem::path& file, std::string& error) {
  const std::string base = file.string() + ".damaged-" + TimestampSuffix();
  std::filesystem::path aside = base;
  std::error_code code;
  for (int copy = 2; std::filesystem::exists(aside, code); ++copy) {
    aside = base + "-" + std::to_string(copy);
  }
  std::filesystem::rename(file, aside, code);
  if (code) {
    error = code.message();
    return {};
  }
  // The journal files belong to the damaged file; a fresh database must not pick them up.
  for (const char* companion : {"-wal", "-shm"}) {
    const std::filesystem::path from = file.string() + companion;
    if (std::filesystem::exists(from, code)) {
      std::filesystem::rename(from, aside.string() + companion, code);
    }
  }
  return aside;
}

std::unique_ptr<Database> Database::Open(const std::filesystem::path& file, Log& log) {
  std::error_code folderError;
  if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), folderError);
  if (folderError) {
    log.Line("Storage: cannot create the folder of " + file.string() + " (" +
             folderError.message() + "); progress is kept in memory for this run");
    return OpenInMemory(log);
  }

  Attempt attempt;
  if (HasForeignHeader(file)) {
    attempt.code = SQLITE_NOTADB;
    attempt.message = "it is not a database";
  } else {
    attempt = TryOpen(file, log);
    if (attempt.database) return std::move(attempt.database);
  }

  if (IsDamage(attempt.code)) {
    std::string moveError;
    const std::filesystem::path aside = MoveAside(file, moveError);
    if (!aside.empty()) {
      log.Line("Storage: " + file.string() + " is damaged (" + attempt.message + "); kept it as " +
               aside.string() + " and started a fresh database");
      attempt = TryOpen(file, log);
      if (attempt.database) return std::move(attempt.database);
    } else {
      attempt.message += "; it could not be moved aside: " + moveError;
    }
  }
  log.Line("Storage: cannot open " + file.string() + " (" + attempt.message +
           "); progress is kept in memory for this run");
  return OpenInMemory(log);
}

std::unique_ptr<Database> Database::OpenInMemory(Log& log) {
  sqlite3* raw = nullptr;
  const int code =
      sqlite3_open_v2(":memory:", &raw, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
  std::unique_ptr<Database> database(new Database(raw, {}, false, log));
  std::string error;
  if (code != SQLITE_OK || !database->SetUp(error)) {
    log.Line("Storage: cannot make a database in memory (" +
             (error.empty() ? std::string(sqlite3_errstr(code)) : error) +
             "); progress is not kept");
  }
  return database;
}

Database::Statement Database::Prepare(std::string_view sql) {
  sqlite3_stmt* statement = nullptr;
  if (!handle_ || sqlite3_prepare_v2(handle_.get(), sql.data(), static_cast<int>(sql.size()),
                                     &statement, nullptr) != SQLITE_OK) {
    return Statement();
  }
  return Statement(statement);
}

bool Database::Execute(std::string_view sql) {
  Statement statement = Prepare(sql);
  return statement.Step() != Statement::Result::kError;
}

void Database::ReportFailure(std::string_view action) {
  if (failureReported_) return;
  failureReported_ = true;
  log_.Line("Storage: cannot " + std::string(action) + " " + Describe() + " (" + LastError() +
            "); the game goes on with what it holds in memory");
}

std::string Database::LastError() const {
  return handle_ ? sqlite3_errmsg(handle_.get()) : "no database";
}

std::string Database::Describe() const {
  return persistent_ ? file_.string() : std::string("the database in memory");
}

}  // namespace nestfall
