/*
 * Reads and writes preferences through three statements that are prepared once and used again by
 * each call. A method binds, steps and then resets its statement, so the next call starts afresh.
 * Update runs its callback and its writes inside one transaction, while ReadTogether puts several
 * reads into one.
 */
#include "platform/storage/sqlite_preference_store.h"

namespace nestfall {

SqlitePreferenceStore::SqlitePreferenceStore(Database& database)
    : database_(database),
      select_(database.Prepare("SELECT value FROM prefs WHERE key = ?1")),
      upsert_(database.Prepare("INSERT INTO prefs (key, value) VALUES (?1, ?2) "
                               "ON CONFLICT (key) DO UPDATE SET value = excluded.value")),
      keys_(database.Prepare("SELECT key FROM prefs ORDER BY key")) {}

std::vector<std::string> SqlitePreferenceStore::Keys() const {
  std::vector<std::string> keys;
  Database::Statement::Result result;
  while ((result = keys_.Step()) == Database::Statement::Result::kRow) {
    keys.push_back(keys_.ColumnText(0));
  }
  if (result == Database::Statement::Result::kError) database_.ReportFailure("read");
  // Without the reset a statement stopped by an error would not start again from the first key.
  keys_.Reset();
  return keys;
}

void SqlitePreferenceStore::ReadTogether(const std::function<void()>& reads) const {
  // SQLite refuses a BEGIN inside a transaction, so one already open is used and left for its
  // owner to end. If BEGIN fails the reads still run, only without a shared transaction.
  const bool begun = !database_.InTransaction() && database_.Execute("BEGIN");
  reads();
  if (begun) database_.Execute("COMMIT");
}

std::optional<PreferenceValue> SqlitePreferenceStore::Get(std::string_view key) const {
  select_.Bind(1, key);
  std::optional<PreferenceValue> value;
  switch (select_.Step()) {
    case Database::Statement::Result::kRow:
      if (select_.IsInteger(0)) {
        value = select_.ColumnInt(0);
      } else if (select_.IsText(0)) {
        // A value of another type, such as NULL or a real number, leaves the result empty, just
        // like a missing key.
        value = select_.ColumnText(0);
      }
      break;
    case Database::Statement::Result::kDone:
      break;
    case Database::Statement::Result::kError:
      database_.ReportFailure("read");
      break;
  }
  select_.Reset();
  return value;
}

bool SqlitePreferenceStore::Update(const Change& change) {
  Database::Transaction transaction(database_);
  bool written = transaction.began();
  // The callback runs after the transaction has begun, so what it reads here belongs to the same
  // transaction as what it writes. It is not called when the transaction did not begin.
  const std::vector<PreferenceEntry> entries =
      written ? change(*this) : std::vector<PreferenceEntry>();
  for (const auto& entry : entries) {
    if (!written) break;
    upsert_.Bind(1, entry.key);
    // Picks the Bind overload for the type the entry holds.
    std::visit([this](const auto& value) { upsert_.Bind(2, value); }, entry.value);
    // An upsert returns no rows, so kDone is its only success. The first failure stops the loop
    // and skips the commit.
    written = upsert_.Step() == Database::Statement::Result::kDone;
    upsert_.Reset();
  }
  if (written) written = transaction.Commit();
  if (!written) database_.ReportFailure("write");
  return written;
}

}  // namespace nestfall
