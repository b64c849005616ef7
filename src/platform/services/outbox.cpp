/*
 * Stores unsent scores and events in one database table, told apart by kind and ordered by id.
 * Reading leaves the rows in place; the caller removes them by id once they are dealt with, so an
 * interrupted delivery can be repeated. The prepared statements are shared by all calls, and each
 * is reset after use so that it can be bound and run again.
 */
#include "platform/services/outbox.h"

namespace nestfall {
namespace {

constexpr std::string_view kScore = "score";
constexpr std::string_view kEvent = "event";

}  // namespace

Outbox::Outbox(Database& database)
    : database_(database),
      insert_(database.Prepare("INSERT INTO online_outbox (kind, body) VALUES (?1, ?2)")),
      trim_(database.Prepare(
          "DELETE FROM online_outbox WHERE kind = ?1 AND id NOT IN "
          "(SELECT id FROM online_outbox WHERE kind = ?1 ORDER BY id DESC LIMIT ?2)")),
      select_(database.Prepare(
          "SELECT id, body FROM online_outbox WHERE kind = ?1 ORDER BY id LIMIT ?2")),
      remove_(database.Prepare("DELETE FROM online_outbox WHERE id = ?1")),
      count_(database.Prepare("SELECT count(*) FROM online_outbox WHERE kind = ?1")) {}

// A failed query counts as 0.
int Outbox::EventCount() {
  count_.Bind(1, kEvent);
  const int count = count_.Step() == Database::Statement::Result::kRow
                        ? static_cast<int>(count_.ColumnInt(0))
                        : 0;
  count_.Reset();
  return count;
}

// Inserts a row and trims its kind to the newest `most`, as one transaction. With `most` at 3 and
// ids 4, 5 and 6 stored, adding 7 deletes 4; the other kind is untouched. Returns the new id, or 0
// when the write failed.
std::int64_t Outbox::Add(std::string_view kind, std::string_view body, int most) {
  Database::Transaction transaction(database_);
  insert_.Bind(1, kind).Bind(2, body);
  const bool added = insert_.Step() == Database::Statement::Result::kDone;
  insert_.Reset();
  trim_.Bind(1, kind).Bind(2, static_cast<std::int64_t>(most));
  const bool trimmed = trim_.Step() == Database::Statement::Result::kDone;
  trim_.Reset();
  if (!added || !trimmed || !transaction.Commit()) {
    database_.ReportFailure("write");
    return 0;
  }
  // SQLite keeps this value per connection, and the trimming delete does not change it.
  Database::Statement last = database_.Prepare("SELECT last_insert_rowid()");
  return last.Step() == Database::Statement::Result::kRow ? last.ColumnInt(0) : 0;
}

std::int64_t Outbox::AddScore(std::string_view body) { return Add(kScore, body, kMostScores); }

void Outbox::AddEvent(std::string_view name) { Add(kEvent, name, kMostEvents); }

// Oldest first. After an error, the rows read up to then are still returned.
std::vector<Outbox::Item> Outbox::Read(std::string_view kind, int count) {
  std::vector<Item> items;
  select_.Bind(1, kind).Bind(2, static_cast<std::int64_t>(count));
  Database::Statement::Result result;
  while ((result = select_.Step()) == Database::Statement::Result::kRow) {
    items.push_back({select_.ColumnInt(0), select_.ColumnText(1)});
  }
  select_.Reset();
  if (result == Database::Statement::Result::kError) database_.ReportFailure("read");
  return items;
}

std::vector<Outbox::Item> Outbox::Scores() { return Read(kScore, kMostScores); }

std::vector<Outbox::Item> Outbox::Events(int count) { return Read(kEvent, count); }

void Outbox::Remove(std::int64_t id) {
  remove_.Bind(1, id);
  if (remove_.Step() != Database::Statement::Result::kDone) database_.ReportFailure("write");
  remove_.Reset();
}

// One transaction around the whole batch saves a commit for each row.
void Outbox::Remove(const std::vector<Item>& items) {
  Database::Transaction transaction(database_);
  for (const Item& item : items) Remove(item.id);
  transaction.Commit();
}

}  // namespace nestfall
