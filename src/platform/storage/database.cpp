#include "platform/storage/database.h"

#include <sqlite3.h>

#include <sys/stat.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <ctime>
#include <fstream>
#include <optional>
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
CREATE TABLE IF NOT EXISTS online_outbox (
  id INTEGER PRIMARY KEY,
  kind TEXT NOT NULL,
  body TEXT NOT NULL,
  queued_at TEXT NOT NULL DEFAULT (strftime('%Y-%m-%dT%H:%M:%fZ', 'now')));
)sql";

// Every SQLite database file starts with these 16 bytes; the application id sits at byte 68.
constexpr std::string_view kFileHeader{"SQLite format 3\0", 16};
constexpr std::size_t kApplicationIdOffset = 68;
constexpr std::string_view kForeign = "it is another program's database, left as it is";
constexpr std::array<const char*, 3> kSideFileSuffixes = {"-wal", "-shm", "-journal"};

struct Header {
  bool empty = true;
  bool database = false;
  std::uint32_t applicationId = 0;
};

// Read without SQLite, so that a file that is not ours is never opened for writing.
Header ReadHeader(const std::filesystem::path& file) {
  Header header;
  std::ifstream in(file, std::ios::binary);
  if (!in) return header;
  std::array<char, 100> bytes{};
  in.read(bytes.data(), bytes.size());
  const auto got = static_cast<std::size_t>(in.gcount());
  header.empty = got == 0;
  const std::size_t compared = std::min(got, kFileHeader.size());
  header.database = std::string_view(bytes.data(), compared) == kFileHeader.substr(0, compared);
  if (got >= kApplicationIdOffset + 4) {
    for (std::size_t i = 0; i < 4; ++i) {
      header.applicationId =
          header.applicationId << 8 | static_cast<unsigned char>(bytes[kApplicationIdOffset + i]);
    }
  }
  return header;
}

// Why the game will not open what stands at `path`, or nothing when it may: a missing file or a
// regular one. Links are never followed, so that nothing is written into a file of another
// program, and a FIFO or device would block or misbehave on open.
std::optional<std::string> RefusalOf(const std::filesystem::path& path) {
  struct stat status {};
  if (lstat(path.c_str(), &status) != 0) {
    if (errno == ENOENT) return std::nullopt;
    return std::string("it cannot be looked at: ") + std::strerror(errno);
  }
  if (S_ISLNK(status.st_mode)) return "it is a symbolic link, which the game does not follow";
  if (!S_ISREG(status.st_mode)) return "it is not a regular file";
  return std::nullopt;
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

// A "file:" address for SQLite's URI names: only unreserved bytes stay as they are.
std::string FileUri(const std::filesystem::path& file, std::string_view query) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string uri = "file:";
  for (const unsigned char byte : file.string()) {
    if (std::isalnum(byte) || byte == '/' || byte == '-' || byte == '_' || byte == '.' ||
        byte == '~') {
      uri += static_cast<char>(byte);
    } else {
      uri += '%';
      uri += kHex[byte >> 4];
      uri += kHex[byte & 0xf];
    }
  }
  uri += '?';
  uri.append(query);
  return uri;
}

}  // namespace

struct Database::Attempt {
  std::unique_ptr<Database> database;
  int code = SQLITE_OK;
  std::string message;
  bool foreign = false;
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
      sqlite3_open_v2(file.c_str(), &raw,
                      SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOFOLLOW, nullptr);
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
  // SQLite quietly opens a file it may not write for reading only.
  if (sqlite3_db_readonly(raw, "main") == 1) {
    attempt.code = SQLITE_READONLY;
    attempt.message = "it cannot be written";
    return attempt;
  }
  switch (database->SetUp(attempt.message)) {
    case SetUpResult::kReady:
      attempt.database = std::move(database);
      break;
    case SetUpResult::kForeign:
      attempt.foreign = true;
      break;
    case SetUpResult::kFailed:
      attempt.code = sqlite3_extended_errcode(raw);
      if (attempt.code == SQLITE_OK) attempt.code = SQLITE_CORRUPT;
      break;
  }
  return attempt;
}

Database::Ownership Database::CheckOwnership(bool& marked) {
  Statement id = Prepare("PRAGMA application_id");
  if (id.Step() != Statement::Result::kRow) return Ownership::kUnreadable;
  const std::int64_t applicationId = id.ColumnInt(0);
  id = {};
  marked = applicationId == kApplicationId;
  if (marked) return Ownership::kOurs;
  if (applicationId != 0) return Ownership::kForeign;
  // Files made before the game marked its own carry no id: they are adopted when they hold
  // nothing but the game's tables.
  Statement others = Prepare(
      "SELECT count(*) FROM sqlite_schema WHERE name NOT LIKE 'sqlite_%' AND name NOT IN "
      "('prefs', 'leaderboard', 'leaderboard_by_score', 'analytics_events', 'online_outbox')");
  if (others.Step() != Statement::Result::kRow) return Ownership::kUnreadable;
  return others.ColumnInt(0) == 0 ? Ownership::kOurs : Ownership::kForeign;
}

std::string Database::IntegrityProblem() {
  Statement check = Prepare("PRAGMA integrity_check(1)");
  if (check.Step() != Statement::Result::kRow) return LastError();
  const std::string result = check.ColumnText(0);
  return result == "ok" ? std::string() : result;
}

bool Database::CheckAndRepair(std::string& error) {
  const std::string problem = IntegrityProblem();
  if (problem.empty()) return true;
  // An index that no longer matches its table hides rows that are there; rebuilding the indexes
  // from the tables keeps every row.
  if (Execute("REINDEX") && IntegrityProblem().empty()) {
    if (persistent_) {
      log_.Line("Storage: " + Describe() + " had a damaged index (" + problem +
                "); rebuilt it, keeping every row");
    }
    return true;
  }
  error = problem;
  return false;
}

Database::SetUpResult Database::SetUp(std::string& error) {
  sqlite3* db = handle_.get();
  bool marked = false;
  const Ownership ownership = CheckOwnership(marked);
  if (ownership == Ownership::kForeign) return SetUpResult::kForeign;
  if (ownership == Ownership::kUnreadable) {
    error = LastError();
    return SetUpResult::kFailed;
  }
  // The whole check, not the quick one: only it compares each index with its table.
  if (!CheckAndRepair(error)) return SetUpResult::kFailed;
  if (persistent_) {
    Statement journal = Prepare(kJournalMode);
    if (journal.Step() != Statement::Result::kRow) {
      error = LastError();
      return SetUpResult::kFailed;
    }
  }
  if (!Execute("PRAGMA synchronous=FULL")) {
    error = LastError();
    return SetUpResult::kFailed;
  }
  Statement version = Prepare("PRAGMA user_version");
  if (version.Step() != Statement::Result::kRow) {
    error = LastError();
    return SetUpResult::kFailed;
  }
  const std::int64_t stored = version.ColumnInt(0);
  version = {};
  // Marking is a write, made once per file rather than at every start.
  const std::string markOurs =
      marked ? std::string() : "PRAGMA application_id = " + std::to_string(kApplicationId) + ";";
  // A file from a later version keeps its tables and its number.
  const std::string script = stored >= kSchemaVersion
                                 ? markOurs
                                 : "BEGIN IMMEDIATE;" + std::string(kCreateTables) + markOurs +
                                       "PRAGMA user_version = " + std::to_string(kSchemaVersion) +
                                       ";COMMIT;";
  char* message = nullptr;
  if (sqlite3_exec(db, script.c_str(), nullptr, nullptr, &message) != SQLITE_OK) {
    error = message ? message : LastError();
    sqlite3_free(message);
    sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
    return SetUpResult::kFailed;
  }
  return SetUpResult::kReady;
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
  for (const char* companion : kSideFileSuffixes) {
    const std::filesystem::path from = file.string() + companion;
    if (std::filesystem::exists(from, code)) {
      std::filesystem::rename(from, aside.string() + companion, code);
    }
  }
  return aside;
}

std::unique_ptr<Database> Database::Open(const std::filesystem::path& file, Log& log) {
  const std::string named = file.string();
  auto inMemory = [&](const std::string& what) {
    log.Line("Storage: " + what + "; progress is kept in memory for this run");
    return OpenInMemory(log);
  };
  std::error_code folderError;
  if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), folderError);
  if (folderError) {
    return inMemory("cannot create the folder of " + named + " (" + folderError.message() + ")");
  }
  for (const char* suffix : {"", "-wal", "-shm", "-journal"}) {
    const std::filesystem::path path = file.string() + suffix;
    if (const auto refusal = RefusalOf(path))
      return inMemory("cannot open " + path.string() + " (" + *refusal + ")");
  }

  const Header header = ReadHeader(file);
  Attempt attempt;
  if (!header.empty && !header.database) {
    attempt.code = SQLITE_NOTADB;
    attempt.message = "it is not a database";
  } else if (header.applicationId != 0 && header.applicationId != kApplicationId) {
    attempt.foreign = true;
  } else {
    attempt = TryOpen(file, log);
    if (attempt.database) return std::move(attempt.database);
  }
  if (attempt.foreign) return inMemory("cannot open " + named + " (" + std::string(kForeign) + ")");

  if (IsDamage(attempt.code)) {
    std::string moveError;
    const std::filesystem::path aside = MoveAside(file, moveError);
    if (aside.empty()) {
      return OpenReadOnlyCopy(file, attempt.message + "; it could not be moved aside: " + moveError,
                              log);
    }
    log.Line("Storage: " + named + " is damaged (" + attempt.message + "); kept it as " +
             aside.string() + " and started a fresh database");
    attempt = TryOpen(file, log);
    if (attempt.database) return std::move(attempt.database);
  } else if (!header.empty) {
    return OpenReadOnlyCopy(file, attempt.message, log);
  }
  return inMemory("cannot open " + named + " (" + attempt.message + ")");
}

std::unique_ptr<Database> Database::OpenReadOnlyCopy(const std::filesystem::path& file,
                                                     const std::string& reason, Log& log) {
  const std::string named = file.string();
  // Without a writable journal index a file in WAL mode can only be read as immutable.
  for (const char* query : {"mode=ro", "mode=ro&immutable=1"}) {
    sqlite3* raw = nullptr;
    const int code =
        sqlite3_open_v2(FileUri(file, query).c_str(), &raw,
                        SQLITE_OPEN_READONLY | SQLITE_OPEN_URI | SQLITE_OPEN_NOFOLLOW, nullptr);
    const std::unique_ptr<sqlite3, Closer> source(raw);
    if (code != SQLITE_OK) continue;
    sqlite3_busy_timeout(raw, kBusyTimeoutMs);
    sqlite3* copyRaw = nullptr;
    sqlite3_open_v2(":memory:", &copyRaw, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    std::unique_ptr<Database> copy(new Database(copyRaw, {}, false, log));
    sqlite3_backup* backup = sqlite3_backup_init(copyRaw, "main", raw, "main");
    if (!backup) continue;
    const int stepped = sqlite3_backup_step(backup, -1);
    if (sqlite3_backup_finish(backup) != SQLITE_OK || stepped != SQLITE_DONE) continue;
    std::string error;
    switch (copy->SetUp(error)) {
      case SetUpResult::kReady:
        log.Line("Storage: " + named + " cannot be written (" + reason +
                 "); the game shows the progress it holds, and nothing of this run is saved");
        return copy;
      case SetUpResult::kForeign:
        log.Line("Storage: cannot open " + named + " (" + std::string(kForeign) +
                 "); progress is kept in memory for this run");
        return OpenInMemory(log);
      case SetUpResult::kFailed:
        log.Line("Storage: " + named + " cannot be written (" + reason + ") and is damaged (" +
                 error + "); progress is kept in memory for this run");
        return OpenInMemory(log);
    }
  }
  log.Line("Storage: cannot open " + named + " (" + reason +
           "); progress is kept in memory for this run");
  return OpenInMemory(log);
}

std::unique_ptr<Database> Database::OpenInMemory(Log& log) {
  sqlite3* raw = nullptr;
  const int code =
      sqlite3_open_v2(":memory:", &raw, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
  std::unique_ptr<Database> database(new Database(raw, {}, false, log));
  std::string error;
  if (code != SQLITE_OK || database->SetUp(error) != SetUpResult::kReady) {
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
