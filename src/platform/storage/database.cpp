/*
 * Opens the game's SQLite store, decides whether what lies on disk can be used, and runs SQL on
 * it. Open looks at names, header and leftover journals first, then TryOpenWaiting opens the real
 * file and SetUp checks ownership, integrity and schema before it writes. When that fails, control
 * passes to SetAsideAndStartAfresh for damage, to OpenReadOnlyCopy when there is content to show,
 * or to OpenInMemory. Doubtful files are examined through a ScratchCopy, so the checks leave the
 * originals alone. Busy results are retried with growing pauses, up to kBusyWait, in Step, Commit
 * and TryOpenWaiting.
 */
#include "platform/storage/database.h"

#include <sqlite3.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <random>
#include <system_error>
#include <thread>

#include "platform/core/log.h"
#include "platform/storage/salvage.h"
#include "platform/storage/store_files.h"
#include "platform/storage/stored_data_changes.h"

namespace nestfall {
namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

#ifdef __EMSCRIPTEN__
// The browser saves the data folder as a whole after a write; a rollback journal keeps every
// committed change in the database file itself, with no shared-memory index beside it.
constexpr std::string_view kJournalMode = "PRAGMA journal_mode=DELETE";
#else
// In WAL mode readers can go on while one process writes. The mode is recorded in the file, so it
// outlasts this connection.
constexpr std::string_view kJournalMode = "PRAGMA journal_mode=WAL";
#endif

constexpr std::string_view kForeign = "it is another program's database, left as it is";
// The side files that hold changes not yet in the database file itself.
constexpr std::array<std::string_view, 2> kPendingSuffixes{"-wal", "-journal"};

// OpenFile turns extended result codes on, so the primary code has to be cut out of the low byte:
// SQLITE_CORRUPT_INDEX is 779, and 779 & 0xff gives 11, SQLITE_CORRUPT.
bool IsDamage(int code) {
  const int primary = code & 0xff;
  return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT;
}

// Masked for the same reason: SQLITE_BUSY_SNAPSHOT is 517, whose low byte is 5, SQLITE_BUSY. A
// plain comparison would miss it and end the retry loops early.
bool IsBusy(int code) {
  const int primary = code & 0xff;
  return primary == SQLITE_BUSY || primary == SQLITE_LOCKED;
}

// Waits a little longer each time another process is found writing.
void WaitForTurn(int attempt) {
  // Attempts 0 to 5 wait 1, 2, 4, 8, 16 and 32 ms; from attempt 6 on, 64 is cut to 50. The inner
  // min also keeps the shift in range however long a loop runs.
  std::this_thread::sleep_for(std::chrono::milliseconds(std::min(1 << std::min(attempt, 6), 50)));
}

// Sixteen hex digits, four random bits each, make 64 bits, so two stores are very unlikely to
// share a name. CheckSideFiles relies on that to tell journals apart.
std::string NewStoreId() {
  std::random_device device;
  static constexpr char kHex[] = "0123456789abcdef";
  std::string id;
  for (int i = 0; i < 16; ++i) id += kHex[device() % 16];
  return id;
}

std::vector<std::string_view> SideFilesPresent(const fs::path& file) {
  std::vector<std::string_view> present;
  for (const std::string_view suffix : kSideFileSuffixes) {
    std::error_code code;
    // symlink_status looks at the name itself, so a link that leads nowhere still counts as
    // present. A name whose status cannot be read counts as absent.
    if (fs::exists(fs::symlink_status(SideFile(file, suffix), code))) present.push_back(suffix);
  }
  return present;
}

// Joins the suffixes for a log line: "-wal" and "-journal" become "-wal and -journal", and an
// empty list gives an empty text.
std::string ContentsOf(const std::vector<std::string_view>& suffixes) {
  std::string text;
  for (const std::string_view suffix : suffixes)
    text += (text.empty() ? "" : " and ") + std::string(suffix);
  return text;
}

}  // namespace

// The outcome of one try at opening. A database that is set means success; otherwise at most one
// of foreign and damaged is set, and code tells TryOpenWaiting whether another try makes sense.
struct Database::Attempt {
  std::unique_ptr<Database> database;
  int code = SQLITE_OK;
  std::string message;
  bool foreign = false;
  bool damaged = false;
};

void Database::Statement::Finalizer::operator()(sqlite3_stmt* statement) const {
  sqlite3_finalize(statement);
}

// sqlite3_close_v2 puts off the real closing while statements on the handle are still unfinalized,
// where sqlite3_close would refuse.
void Database::Closer::operator()(sqlite3* handle) const { sqlite3_close_v2(handle); }

// On an invalid statement the Bind calls do nothing, so a chain of them can run unchecked and the
// failure shows up as kError from Step.
Database::Statement& Database::Statement::Bind(int index, std::int64_t value) {
  if (handle_) sqlite3_bind_int64(handle_.get(), index, value);
  return *this;
}

Database::Statement& Database::Statement::Bind(int index, std::string_view text) {
  if (handle_) {
    // SQLITE_TRANSIENT makes SQLite copy the text at once. SetUp needs this: it binds the
    // temporary string from NewStoreId, which is gone before Step runs.
    sqlite3_bind_text64(handle_.get(), index, text.data(), text.size(), SQLITE_TRANSIENT,
                        SQLITE_UTF8);
  }
  return *this;
}

Database::Statement& Database::Statement::BindColumn(int index, const Statement& from, int column) {
  if (handle_ && from.handle_) {
    // The value is copied with its type, so an integer stays an integer and NULL stays NULL, and
    // `from` may step on afterwards.
    sqlite3_bind_value(handle_.get(), index, sqlite3_column_value(from.handle_.get(), column));
  }
  return *this;
}

Database::Statement::Result Database::Statement::Step() {
  if (!handle_) return Result::kError;
  // The same limit is set as SQLite's own busy timeout. If SQLite has already waited that long,
  // the deadline has passed and no further round follows; the loop matters when SQLite gives up at
  // once.
  const Clock::time_point deadline = Clock::now() + kBusyWait;
  for (int attempt = 0;; ++attempt) {
    const int code = sqlite3_step(handle_.get());
    if (code == SQLITE_ROW) {
      // Once a row has been handed out the statement is no longer restarted on busy, because
      // running it from the start would give the caller the same rows twice.
      stepped_ = true;
      return Result::kRow;
    }
    if (code == SQLITE_DONE) return Result::kDone;
    // SQLite's own wait gives up at once where waiting could deadlock; outside a transaction
    // nothing is held, so the statement can simply run again once the other write is done.
    if (IsBusy(code) && !stepped_ && sqlite3_get_autocommit(sqlite3_db_handle(handle_.get())) &&
        Clock::now() < deadline) {
      // A reset makes the statement runnable again but keeps its bound values, so the next round
      // runs with the same parameters.
      sqlite3_reset(handle_.get());
      WaitForTurn(attempt);
      continue;
    }
    return Result::kError;
  }
}

void Database::Statement::Reset() {
  if (!handle_) return;
  sqlite3_reset(handle_.get());
  // sqlite3_reset alone keeps the old values, and a parameter left unbound in the next run would
  // silently reuse one.
  sqlite3_clear_bindings(handle_.get());
  stepped_ = false;
}

int Database::Statement::ColumnCount() const {
  return handle_ ? sqlite3_column_count(handle_.get()) : 0;
}

// An invalid statement reads as NULL here, while IsInteger and IsText answer false, so callers
// that test the type first get a consistent answer.
bool Database::Statement::IsNull(int column) const {
  return !handle_ || sqlite3_column_type(handle_.get(), column) == SQLITE_NULL;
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
  // The text is fetched before its length: fetching may convert the value to UTF-8, and only then
  // does the byte count match. Using the count also keeps zero bytes inside the text. NULL gives
  // an empty string.
  const auto* text = sqlite3_column_text(handle_.get(), column);
  const int bytes = sqlite3_column_bytes(handle_.get(), column);
  return text ? std::string(reinterpret_cast<const char*>(text), bytes) : std::string();
}

Database::Transaction::Transaction(Database& database) : database_(database) {
  // IMMEDIATE takes the write lock at the start, so a transaction that reads first cannot find out
  // at its first write that another process got there before it. Inside an open transaction BEGIN
  // fails, began_ stays false, and the destructor leaves the outer one alone.
  began_ = database_.Execute("BEGIN IMMEDIATE");
}

Database::Transaction::~Transaction() {
  // A Commit that failed leaves finished_ false, so its changes are rolled back here too.
  if (began_ && !finished_) database_.Execute("ROLLBACK");
}

bool Database::Transaction::Commit() {
  // A second Commit, or one on a transaction that did not begin, returns false without touching
  // the database.
  if (!began_ || finished_) return false;
  // A commit that finds readers in the way keeps the transaction open and may be tried again.
  const Clock::time_point deadline = Clock::now() + kBusyWait;
  for (int attempt = 0;; ++attempt) {
    // Step does not retry inside a transaction, since autocommit is off there, so the waiting for
    // COMMIT is done by this loop with a new statement each round.
    Statement commit = database_.Prepare("COMMIT");
    if (commit.Step() != Statement::Result::kError) break;
    if (!IsBusy(sqlite3_extended_errcode(database_.handle_.get())) || Clock::now() >= deadline) {
      return false;
    }
    WaitForTurn(attempt);
  }
  finished_ = true;
  return true;
}

Database::Database(sqlite3* handle, fs::path file, bool persistent, Log& log)
    : handle_(handle), file_(std::move(file)), persistent_(persistent), log_(log) {}

Database::~Database() = default;

// Returns an object even when opening fails, so that LastError can tell why. Callers have to check
// the handle and its error code before they trust the result; the handle itself is null when
// SQLite had no memory for it.
std::unique_ptr<Database> Database::OpenFile(const fs::path& file, int flags, bool persistent,
                                             Log& log) {
  sqlite3* raw = nullptr;
  const int code = sqlite3_open_v2(file.c_str(), &raw, flags, nullptr);
  // Wrapped before the code is looked at, because SQLite usually hands out a handle for a failed
  // open as well, and that one needs closing too.
  std::unique_ptr<Database> database(new Database(raw, file, persistent, log));
  if (code != SQLITE_OK) return database;
  sqlite3_extended_result_codes(raw, 1);
  sqlite3_busy_timeout(raw, static_cast<int>(kBusyWait.count()));
  // Until the file is known to be sound, closing it must not fold its journal into it.
  sqlite3_db_config(raw, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
  return database;
}

// One try at opening the real file. Whatever goes wrong, the connection is closed before
// returning, and the reason is kept in the Attempt.
Database::Attempt Database::TryOpen(const fs::path& file, Log& log) {
  Attempt attempt;
  attempt.database =
      OpenFile(file, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOFOLLOW, true, log);
  sqlite3* raw = attempt.database->handle_.get();
  attempt.code = raw ? sqlite3_errcode(raw) : SQLITE_NOMEM;
  if (attempt.code != SQLITE_OK) {
    // The message is copied into a string before the database is reset, as closing the connection
    // frees SQLite's own text.
    attempt.message = raw ? sqlite3_errmsg(raw) : sqlite3_errstr(attempt.code);
    attempt.database.reset();
    return attempt;
  }
#ifdef __EMSCRIPTEN__
  sqlite3_commit_hook(
      raw,
      [](void*) {
        // Runs at each commit on this connection. The 0 it returns lets the commit go ahead; any
        // other value would turn it into a rollback.
        NoteStoredDataChanged();
        return 0;
      },
      nullptr);
#endif
  // SQLite quietly opens a file it may not write for reading only.
  if (sqlite3_db_readonly(raw, "main") == 1) {
    attempt.code = SQLITE_READONLY;
    attempt.message = "it cannot be written";
    attempt.database.reset();
    return attempt;
  }
  switch (attempt.database->SetUp(attempt.message)) {
    case SetUpResult::kReady:
      // The file has passed every check, so from here on closing it may fold its write-ahead log
      // into it as usual.
      sqlite3_db_config(raw, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);
      return attempt;
    case SetUpResult::kForeign:
      attempt.foreign = true;
      break;
    case SetUpResult::kDamaged:
      attempt.damaged = true;
      break;
    case SetUpResult::kFailed:
      // Must be read before the reset below closes the handle. A failure for which SQLite holds no
      // error is counted as SQLITE_CORRUPT, and so as damage.
      attempt.code = sqlite3_extended_errcode(raw);
      if (attempt.code == SQLITE_OK) attempt.code = SQLITE_CORRUPT;
      attempt.damaged = IsDamage(attempt.code);
      break;
  }
  // Closes with folding still switched off, so a rejected file keeps its write-ahead log beside it
  // for salvaging.
  attempt.database.reset();
  return attempt;
}

Database::Attempt Database::TryOpenWaiting(const fs::path& file, Log& log) {
  // Another game making or opening the same file at the same moment holds it for a while.
  const Clock::time_point deadline = Clock::now() + kBusyWait;
  for (int attempt = 0;; ++attempt) {
    Attempt tried = TryOpen(file, log);
    // Foreign and damaged verdicts from SetUp leave the code at SQLITE_OK, so they return at once.
    // Only a busy or locked code leads to another try.
    if (tried.database || !IsBusy(tried.code) || Clock::now() >= deadline) return tried;
    WaitForTurn(attempt);
  }
}

// Judges by the mark first and by the table names second. A new, empty file has no mark and no
// names, so it counts as ours and SetUp may fill it.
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
  const std::vector<std::string> ours = Schema::ObjectNames();
  // SQLite's own objects, such as sqlite_sequence, are passed over, since they can appear in a
  // database of any program.
  Statement names = Prepare("SELECT name FROM sqlite_schema WHERE name NOT LIKE 'sqlite_%'");
  Statement::Result result;
  while ((result = names.Step()) == Statement::Result::kRow) {
    if (std::find(ours.begin(), ours.end(), names.ColumnText(0)) == ours.end()) {
      return Ownership::kForeign;
    }
  }
  // The loop ends with kDone or kError. A list that broke off halfway proves nothing, so it must
  // not be taken for ours.
  return result == Statement::Result::kError ? Ownership::kUnreadable : Ownership::kOurs;
}

std::string Database::IntegrityProblem() {
  // The argument 1 stops the check at the first problem, which is enough for a verdict and one log
  // line.
  Statement check = Prepare("PRAGMA integrity_check(1)");
  if (check.Step() != Statement::Result::kRow) return LastError();
  std::string result = check.ColumnText(0);
  // SQLite may put this heading before a finding; it is cut off so that the problem reads as one
  // line in the log.
  constexpr std::string_view kWhere = "*** in database main ***\n";
  if (result.starts_with(kWhere)) result.erase(0, kWhere.size());
  return result == "ok" ? std::string() : result;
}

int Database::StoredVersion() {
  Statement version = Prepare("PRAGMA user_version");
  // A new file reads as 0, which is why a failed read needs a value of its own, -1.
  return version.Step() == Statement::Result::kRow ? static_cast<int>(version.ColumnInt(0)) : -1;
}

// In a file without a prefs table the SQL does not compile, Step returns kError, and the name
// comes back empty just as when the row is absent.
std::string Database::StoreId() {
  Statement id = Prepare("SELECT value FROM prefs WHERE key = ?1");
  id.Bind(1, kStoreIdKey);
  return id.Step() == Statement::Result::kRow ? id.ColumnText(0) : std::string();
}

// Checks come first and writes last, so a file that is foreign or damaged is turned down before
// its journal mode, tables or mark are touched. `error` is filled for kFailed and kDamaged, not
// for kForeign.
Database::SetUpResult Database::SetUp(std::string& error) {
  bool marked = false;
  const Ownership ownership = CheckOwnership(marked);
  if (ownership == Ownership::kForeign) return SetUpResult::kForeign;
  if (ownership == Ownership::kUnreadable) {
    error = LastError();
    return SetUpResult::kFailed;
  }
  // The whole check, not the quick one: only it compares each index with its table.
  if (std::string problem = IntegrityProblem(); !problem.empty()) {
    // In memory there is no file to keep: the indexes are rebuilt from the tables in place.
    if (persistent_ || !Execute("REINDEX") || !IntegrityProblem().empty()) {
      error = problem;
      return DamagedUnlessBusy();
    }
  }
  const int stored = StoredVersion();
  if (stored < 0) {
    error = LastError();
    return SetUpResult::kFailed;
  }
  if (stored > 0) {
    if (std::string difference = Schema::Difference(*this, stored); !difference.empty()) {
      error = difference;
      return DamagedUnlessBusy();
    }
  }
  if (persistent_) {
    Statement journal = Prepare(kJournalMode);
    if (journal.Step() != Statement::Result::kRow) {
      error = LastError();
      return SetUpResult::kFailed;
    }
  }
  // This setting belongs to the connection and is not stored in the file, so it has to be made at
  // each opening, ahead of the early return below.
  if (!Execute("PRAGMA synchronous=FULL")) {
    error = LastError();
    return SetUpResult::kFailed;
  }
  // Marking, naming and bringing the tables up to date are writes, made once per file rather
  // than at every start. A file from a later version keeps its tables and its number.
  const bool named = stored > 0 && !StoreId().empty();
  if (marked && named && stored >= kSchemaVersion) return SetUpResult::kReady;
  // All writes below share this transaction. Any return before Commit lets its destructor roll
  // them back, so a file is not left half migrated.
  Transaction transaction(*this);
  bool done = transaction.began();
  for (const Schema::Migration& migration : Schema::Migrations()) {
    // Only later steps run: with stored at 1, those of version 2 and up; with a new file at 0,
    // each one from version 1. After a failure the remaining steps are skipped.
    if (done && migration.version > stored) done = ExecuteScript(migration.sql);
  }
  if (done && stored < kSchemaVersion) {
    done = Execute("PRAGMA user_version = " + std::to_string(kSchemaVersion));
  }
  if (done && !marked) done = Execute("PRAGMA application_id = " + std::to_string(kApplicationId));
  if (done && !named) {
    Statement name = Prepare("INSERT OR IGNORE INTO prefs (key, value) VALUES (?1, ?2)");
    name.Bind(1, kStoreIdKey).Bind(2, NewStoreId());
    done = name.Step() == Statement::Result::kDone;
  }
  if (done && stored < kSchemaVersion) {
    // A file of an earlier version may hold a table under one of the new tables' names.
    if (std::string difference = Schema::Difference(*this, kSchemaVersion); !difference.empty()) {
      // Returning here drops the transaction uncommitted, so the migrations are undone and the
      // file can be set aside with its old contents.
      error = difference;
      return DamagedUnlessBusy();
    }
  }
  if (!done || !transaction.Commit()) {
    // Read before the return, because the destructor's ROLLBACK is another call on the connection
    // and would replace the message.
    error = LastError();
    return SetUpResult::kFailed;
  }
  return SetUpResult::kReady;
}

// A busy result becomes kFailed, which TryOpen passes on with its code and TryOpenWaiting tries
// again. Called damaged instead, a sound file would be renamed merely because another process was
// using it.
Database::SetUpResult Database::DamagedUnlessBusy() {
  return IsBusy(sqlite3_extended_errcode(handle_.get())) ? SetUpResult::kFailed
                                                         : SetUpResult::kDamaged;
}

std::unique_ptr<Database> Database::OpenCopy(const fs::path& file, Log& log) {
  return OpenFile(file, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, false, log);
}

// An Inspection with every flag false means that the copy could not be read at all. StoreId is
// asked for only when the file is ours and has a version, as prefs is a table of the game's
// schema.
Database::Inspection Database::InspectCopy(const fs::path& file, Log& log) {
  Inspection inspection;
  auto database = OpenCopy(file, log);
  if (!database->handle_ || sqlite3_errcode(database->handle_.get()) != SQLITE_OK) {
    return inspection;
  }
  bool marked = false;
  const Ownership ownership = database->CheckOwnership(marked);
  if (ownership == Ownership::kUnreadable) return inspection;
  inspection.opened = true;
  Statement tables = database->Prepare("SELECT count(*) FROM sqlite_schema");
  const bool hasTables = tables.Step() == Statement::Result::kRow && tables.ColumnInt(0) > 0;
  // CheckOwnership also calls an empty, unmarked database ours. Here that is not enough: it must
  // carry the mark or hold something, or a journal that empties the file would pass.
  inspection.ours = ownership == Ownership::kOurs && (marked || hasTables);
  inspection.foreign = ownership == Ownership::kForeign;
  const int version = database->StoredVersion();
  // With version 0 or below there is no recorded schema to compare with, so the integrity check
  // alone decides.
  inspection.sound = database->IntegrityProblem().empty() &&
                     (version <= 0 || Schema::Difference(*database, version).empty());
  if (inspection.ours && version > 0) inspection.storeId = database->StoreId();
  return inspection;
}

// Compares the file read alone with the file read together with its journals. An empty result
// means that whatever is still beside the file may be read with it; a suffix is returned only when
// a stray journal could not be moved.
std::vector<std::string_view> Database::CheckSideFiles(const fs::path& file, bool& foreign,
                                                       Log& log) {
  foreign = false;
  std::vector<std::string_view> pending;
  for (const std::string_view suffix : kPendingSuffixes) {
    std::error_code code;
    // On failure file_size returns the largest possible value, which is above 0, so the error code
    // has to be tested as well or an absent file would count as pending.
    if (fs::file_size(SideFile(file, suffix), code) > 0 && !code) pending.push_back(suffix);
  }
  // The usual case ends here, without a lock or any copying.
  if (pending.empty()) return {};

  std::string why;
  // Declared out here so that the lock is held until the journals have been moved, not just while
  // they are inspected.
  std::unique_ptr<StoreLock> lock;
  std::error_code missing;
  // SQLite makes the file before any journal of it: a journal without one is nobody's.
  if (!fs::exists(fs::symlink_status(file, missing))) {
    why = "there is no file it belongs to";
  } else {
    // A game running on the file writes its journal now: it is the file's own. Held, no game
    // can begin with the file until the journal is decided on.
    lock = std::make_unique<StoreLock>(file);
    if (!lock->held()) return {};
    std::string error;
    const ScratchCopy alone(file, {}, error);
    const ScratchCopy together(file, {"-wal", "-journal"}, error);
    if (!alone.made() || !together.made()) {
      log.Line("Storage: cannot check the journal files beside " + file.string() + " (" + error +
               "); they are read with it");
      return {};
    }
    const Inspection before = InspectCopy(alone.store(), log);
    const Inspection after = InspectCopy(together.store(), log);
    // Another program's file, or one whose every table comes from its journal: not ours at all.
    if (before.foreign || (after.foreign && !before.ours)) {
      foreign = true;
      return {};
    }
    // A file without a name accepts any journal, since a first start may have its naming still in
    // the journal. A file named A with a journal that makes it read as B does not match.
    const bool sameStore = before.storeId.empty() || before.storeId == after.storeId;
    // A file damaged on its own keeps its journal: both are set aside and salvaged together.
    if (after.opened && after.ours && sameStore && (after.sound || !before.sound)) return {};
    why = !after.ours  ? "it would turn the file into another database"
          : !sameStore ? "it is another store's"
                       : "it would damage the file";
  }
  std::vector<std::string_view> leftOut;
  for (const std::string_view suffix : pending) {
    std::string moveError;
    const fs::path aside = MoveSideFileAside(file, suffix, "stray", moveError);
    std::error_code gone;
    // The move failed because the side file is already gone, so there is nothing left to leave
    // out.
    if (aside.empty() && !fs::exists(fs::symlink_status(SideFile(file, suffix), gone))) continue;
    if (aside.empty()) {
      leftOut.push_back(suffix);
      log.Line("Storage: " + SideFile(file, suffix).string() + " does not belong to " +
               file.string() + " (" + why + ") and cannot be moved aside (" + moveError +
               "); the file is read without it");
      continue;
    }
    log.Line("Storage: " + SideFile(file, suffix).string() + " does not belong to " +
             file.string() + " (" + why + "); kept it as " + aside.string() + " and left it out");
  }
  // The index of a journal left out no longer describes anything.
  if (leftOut.empty()) {
    // Done only when every stray was dealt with. Failing to move the index is not reported.
    std::string ignored;
    MoveSideFileAside(file, "-shm", "stray", ignored);
  }
  return leftOut;
}

std::unique_ptr<Database> Database::Open(const fs::path& given, Log& log) {
  // The way out for each case in which the file is not to be used: one log line with the reason,
  // then a working database in memory.
  auto inMemory = [&](const std::string& what) {
    log.Line("Storage: " + what + "; progress is kept in memory for this run");
    return OpenInMemory(log);
  };
  std::error_code code;
  // A bare file name has no parent path, and an empty folder could not be resolved below, so the
  // current folder stands in for it.
  const fs::path folder = given.has_parent_path() ? given.parent_path() : fs::path(".");
  fs::create_directories(folder, code);
  if (code) {
    return inMemory("cannot create the folder of " + given.string() + " (" + code.message() + ")");
  }
  // A home or data folder reached through a link is common: the folder is resolved once, and
  // only the store's own names may not be links.
  const fs::path resolved = fs::canonical(folder, code);
  if (code) {
    return inMemory("cannot open the folder of " + given.string() + " (" + code.message() + ")");
  }
  const fs::path file = resolved / given.filename();
  const std::string named = file.string();
  // The empty suffix stands for the database file itself. All four names are checked before SQLite
  // opens or creates any of them.
  for (const std::string_view suffix :
       {std::string_view(), kSideFileSuffixes[0], kSideFileSuffixes[1], kSideFileSuffixes[2]}) {
    const fs::path path = SideFile(file, suffix);
    if (const auto refusal = RefusalOf(path)) {
      return inMemory("cannot open " + path.string() + " (" + *refusal + ")");
    }
  }

  const StoreHeader header = ReadStoreHeader(file);
  // An empty or new file passes this test; only one with content that is not a database is set
  // aside.
  if (!header.empty && !header.database) {
    return SetAsideAndStartAfresh(file, "it is not a database", log);
  }
  // An id other than 0 or the game's settles the matter from the header alone, before any copy is
  // made. An id of 0 is left for CheckOwnership to judge.
  if (header.applicationId != 0 && header.applicationId != kApplicationId) {
    return inMemory("cannot open " + named + " (" + std::string(kForeign) + ")");
  }
  bool foreign = false;
  const std::vector<std::string_view> leftOut = CheckSideFiles(file, foreign, log);
  if (foreign) return inMemory("cannot open " + named + " (" + std::string(kForeign) + ")");
  Attempt attempt;
  if (leftOut.empty()) {
    // Noted before the open, because afterwards the files SQLite made could not be told from those
    // that were there.
    const std::vector<std::string_view> present = SideFilesPresent(file);
    attempt = TryOpenWaiting(file, log);
    if (attempt.database) return std::move(attempt.database);
    // Reading the file made index files beside it; what is kept is only what was found.
    for (const std::string_view suffix : kSideFileSuffixes) {
      if (std::find(present.begin(), present.end(), suffix) == present.end()) {
        std::error_code ignored;
        fs::remove(SideFile(file, suffix), ignored);
      }
    }
    if (attempt.foreign) {
      return inMemory("cannot open " + named + " (" + std::string(kForeign) + ")");
    }
    if (attempt.damaged) return SetAsideAndStartAfresh(file, attempt.message, log);
  } else {
    attempt.message = ContentsOf(leftOut) + " beside it cannot be moved";
  }
  // With a new or empty file and nothing left out there is no progress to show, so a plain
  // database in memory serves as well as a copy.
  if (!header.empty || !leftOut.empty())
    return OpenReadOnlyCopy(file, leftOut, attempt.message, log);
  return inMemory("cannot open " + named + " (" + attempt.message + ")");
}

// Moves the file aside, then tries two repairs in order: rebuilding the indexes, which keeps every
// row, and, if that does not do, a fresh file filled by Salvage.
std::unique_ptr<Database> Database::SetAsideAndStartAfresh(const fs::path& file,
                                                           const std::string& problem, Log& log) {
  const std::string named = file.string();
  std::string moveError;
  // Renamed, not copied: what is kept is the file exactly as it was found.
  const fs::path aside = MoveAside(file, "damaged", moveError);
  if (aside.empty()) {
    return OpenReadOnlyCopy(file, {}, problem + "; it could not be moved aside: " + moveError, log);
  }
  std::string scratchError;
  // The work is done on a copy of the renamed file, because REINDEX writes and the kept file is to
  // stay as it was found.
  const ScratchCopy scratch(aside, {"-wal", "-journal"}, scratchError);
  // Without a copy, a blank database stands in. Its version is 0, so the rebuild below is skipped
  // and no null test is needed.
  auto source = scratch.made() ? OpenCopy(scratch.store(), log) : OpenBlank(log);

  // An index that no longer matches its table hides rows that are there; rebuilt from the
  // tables, the copy keeps every row and takes the file's place.
  const int version = source->StoredVersion();
  if (version > 0 && source->Execute("REINDEX") && source->IntegrityProblem().empty() &&
      Schema::Difference(*source, version).empty()) {
    // VACUUM INTO refuses a target that already has content. The rename above has freed the name,
    // so the rebuilt database can take it.
    Statement into = source->Prepare("VACUUM INTO ?1");
    into.Bind(1, named);
    if (into.Step() == Statement::Result::kDone) {
      Attempt attempt = TryOpenWaiting(file, log);
      if (attempt.database) {
        std::error_code ignored;
        // The damaged original goes only after the rebuilt file has passed a full opening; until
        // then it is the only complete record.
        fs::remove(aside, ignored);
        for (const std::string_view suffix : kSideFileSuffixes) {
          fs::remove(SideFile(aside, suffix), ignored);
        }
        log.Line("Storage: " + named + " had a damaged index (" + problem +
                 "); rebuilt it, keeping every row");
        return std::move(attempt.database);
      }
    }
    std::error_code ignored;
    // Clears away a rebuilt file that was cut short or would not open, so the fresh start below
    // does not run into it.
    fs::remove(file, ignored);
  }
  // Closes the scratch copy before Salvage opens the same file.
  source.reset();

  Attempt attempt = TryOpenWaiting(file, log);
  if (!attempt.database) {
    log.Line("Storage: " + named + " is damaged (" + problem + "); kept it as " + aside.string() +
             ", and no fresh database can be made (" + attempt.message +
             "); progress is kept in memory for this run");
    auto memory = OpenInMemory(log);
    if (scratch.made()) Salvage(scratch.store(), *memory, log);
    return memory;
  }
  const SalvageCount salvaged =
      scratch.made() ? Salvage(scratch.store(), *attempt.database, log) : SalvageCount{};
  log.Line("Storage: " + named + " is damaged (" + problem + "); kept it as " + aside.string() +
           " and started a fresh database with the " + salvaged.Describe());
  // The move is written out because a member of a local object is not moved by a plain return.
  return std::move(attempt.database);
}

// Builds the in-memory database in two stages: a page-by-page copy that SetUp then checks, and,
// when either fails, Salvage into an empty one.
std::unique_ptr<Database> Database::OpenReadOnlyCopy(const fs::path& file,
                                                     const std::vector<std::string_view>& leftOut,
                                                     const std::string& reason, Log& log) {
  const std::string named = file.string();
  // Read from a private copy: SQLite makes index files beside what it reads, and left beside
  // the file they would stop every later save once it can be written again.
  std::vector<std::string_view> copied;
  for (const std::string_view suffix : kPendingSuffixes) {
    if (std::find(leftOut.begin(), leftOut.end(), suffix) == leftOut.end()) {
      copied.push_back(suffix);
    }
  }
  std::string error;
  const ScratchCopy scratch(file, copied, error);
  if (!scratch.made()) {
    log.Line("Storage: cannot open " + named + " (" + reason + "; " + error +
             "); progress is kept in memory for this run");
    return OpenInMemory(log);
  }
  auto source = OpenCopy(scratch.store(), log);
  sqlite3* copyRaw = nullptr;
  sqlite3_open_v2(":memory:", &copyRaw, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
  std::unique_ptr<Database> copy(new Database(copyRaw, {}, false, log));
  sqlite3_backup* backup = source->handle_
                               ? sqlite3_backup_init(copyRaw, "main", source->handle_.get(), "main")
                               : nullptr;
  // The -1 copies all pages in one step; only SQLITE_DONE means that the copy is complete.
  const int stepped = backup ? sqlite3_backup_step(backup, -1) : SQLITE_ERROR;
  // sqlite3_backup_finish also frees the backup, so it stands before the test of `stepped` and
  // runs whenever a backup was made.
  const bool copied_whole =
      backup && sqlite3_backup_finish(backup) == SQLITE_OK && stepped == SQLITE_DONE;
  std::string problem = copied_whole ? std::string() : source->LastError();
  if (copied_whole) {
    // Migrations, naming and index rebuilding happen in the memory copy alone. As it is not
    // persistent, SetUp may mend its indexes with REINDEX and skips the journal mode.
    switch (copy->SetUp(problem)) {
      case SetUpResult::kReady:
        log.Line("Storage: " + named + " cannot be written (" + reason +
                 "); the game shows the progress it holds, and nothing of this run is saved");
        return copy;
      case SetUpResult::kForeign:
        log.Line("Storage: cannot open " + named + " (" + std::string(kForeign) +
                 "); progress is kept in memory for this run");
        return OpenInMemory(log);
      case SetUpResult::kDamaged:
      case SetUpResult::kFailed:
        break;
    }
  }
  source.reset();
  auto memory = OpenInMemory(log);
  const SalvageCount salvaged = Salvage(scratch.store(), *memory, log);
  log.Line("Storage: " + named + " cannot be written (" + reason + ") and is damaged (" + problem +
           "); the game shows the " + salvaged.Describe() + ", and nothing of this run is saved");
  return memory;
}

// Returns an object even if set-up fails. Without a usable handle its statements are invalid and
// report kError, so callers need no null test.
std::unique_ptr<Database> Database::OpenInMemory(Log& log) {
  auto database = OpenBlank(log);
  std::string error;
  if (!database->handle_ || database->SetUp(error) != SetUpResult::kReady) {
    log.Line("Storage: cannot make a database in memory (" +
             (error.empty() ? database->LastError() : error) + "); progress is not kept");
  }
  return database;
}

std::unique_ptr<Database> Database::OpenBlank(Log& log) {
  return OpenFile(":memory:", SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, false, log);
}

// The length is passed along, so the text need not end in a zero byte. Only the first statement in
// it is compiled; several need ExecuteScript.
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

bool Database::ExecuteScript(std::string_view sql) {
  if (!handle_) return false;
  // sqlite3_exec needs text that ends in a zero byte, which a string_view does not promise. It
  // stops at the first error, and what ran before stays unless a transaction around it is rolled
  // back.
  const std::string script(sql);
  return sqlite3_exec(handle_.get(), script.c_str(), nullptr, nullptr, nullptr) == SQLITE_OK;
}

// Call it right after the failure: LastError gives the message of the latest call on the
// connection, and another call in between would replace it.
void Database::ReportFailure(std::string_view action) {
  if (failureReported_) return;
  failureReported_ = true;
  log_.Line("Storage: cannot " + std::string(action) + " " + Describe() + " (" + LastError() +
            "); the game goes on with what it holds in memory");
}

bool Database::InTransaction() const {
  // SQLite switches autocommit off at BEGIN and on again at COMMIT or ROLLBACK, so 0 means a
  // transaction is open, whoever began it.
  return handle_ && sqlite3_get_autocommit(handle_.get()) == 0;
}

std::string Database::LastError() const {
  return handle_ ? sqlite3_errmsg(handle_.get()) : "no database";
}

std::string Database::Describe() const {
  return persistent_ ? file_.string() : std::string("the database in memory");
}

}  // namespace nestfall
