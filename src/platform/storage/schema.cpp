#include "platform/storage/schema.h"

#include <algorithm>
#include <array>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <vector>

#include "platform/core/log.h"
#include "platform/storage/database.h"

namespace nestfall {
namespace {

// Scripts run in the order they stand here, so versions must ascend. IF NOT EXISTS lets a script
// pass over objects a file already has.
constexpr std::array<Schema::Migration, 2> kMigrations{{
    {1, R"sql(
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
)sql"},
    {2, R"sql(
CREATE TABLE IF NOT EXISTS online_outbox (
  id INTEGER PRIMARY KEY,
  kind TEXT NOT NULL,
  body TEXT NOT NULL,
  queued_at TEXT NOT NULL DEFAULT (strftime('%Y-%m-%dT%H:%M:%fZ', 'now')));
)sql"},
}};

// Adding a migration without raising kVersion, or the reverse, stops the build here.
static_assert(kMigrations.back().version == Schema::kVersion);

// The preferences hold what a player would miss most: a damaged file gives them up first.
constexpr std::string_view kPreferencesTable = "prefs";

using Rows = std::vector<std::string>;

// Every row of a query over one bound name, each row's columns joined by "|". Errors, such as a
// schema that no longer parses, become a row of their own that no sound file gives.
Rows RowsOf(Database& database, std::string_view sql, std::string_view name) {
  Rows rows;
  Database::Statement statement = database.Prepare(sql);
  statement.Bind(1, name);
  Database::Statement::Result result;
  // The loop ends on the last row or on an error, so the result outlives it to tell the two apart.
  while ((result = statement.Step()) == Database::Statement::Result::kRow) {
    std::string row;
    for (int column = 0; column < statement.ColumnCount(); ++column) {
      if (column > 0) row += '|';
      // A NULL gets its own text so that it does not compare equal to an empty string, for example
      // a column without a default against one whose default is blank.
      row += statement.IsNull(column) ? "<null>" : statement.ColumnText(column);
    }
    rows.push_back(std::move(row));
  }
  if (result == Database::Statement::Result::kError) {
    rows.push_back("<unreadable: " + database.LastError() + ">");
  }
  return rows;
}

// A table's definition as text that compares with ==: its kind (type, column count, WITHOUT ROWID,
// STRICT), one row per column, and one row per index followed by the indented rows of its key.
struct TableShape {
  Rows kind;
  Rows columns;
  Rows indexes;
};

std::optional<TableShape> ShapeOf(Database& database, std::string_view table) {
  TableShape shape;
  shape.kind = RowsOf(database,
                      "SELECT type, ncol, wr, strict FROM pragma_table_list(?1) "
                      "WHERE schema = 'main'",
                      table);
  // No row means the table does not exist. A query that failed leaves an "<unreadable" row
  // instead, so that table is reported as different rather than missing.
  if (shape.kind.empty()) return std::nullopt;
  shape.columns = RowsOf(database, "SELECT * FROM pragma_table_xinfo(?1)", table);
  for (const std::string& index :
       RowsOf(database,
              "SELECT name, \"unique\", origin, partial FROM pragma_index_list(?1) "
              "ORDER BY name",
              table)) {
    shape.indexes.push_back(index);
    // The name is the first column: "leaderboard_by_score|0|c|0" gives "leaderboard_by_score".
    const std::string name = index.substr(0, index.find('|'));
    for (std::string& key : RowsOf(database, "SELECT * FROM pragma_index_xinfo(?1)", name)) {
      shape.indexes.push_back("  " + key);
    }
  }
  return shape;
}

std::vector<std::string> TablesOf(Database& database) {
  std::vector<std::string> tables;
  Database::Statement statement = database.Prepare(
      "SELECT name FROM sqlite_schema WHERE type = 'table' AND name NOT LIKE 'sqlite_%' "
      "ORDER BY name");
  while (statement.Step() == Database::Statement::Result::kRow) {
    tables.push_back(statement.ColumnText(0));
  }
  return tables;
}

std::string ColumnName(const std::string& row) {
  const std::size_t first = row.find('|');
  const std::size_t second = row.find('|', first + 1);
  return row.substr(first + 1, second - first - 1);
}

// What the migrations up to one version make: a database in memory and the shape of each of its
// tables, by name.
struct Made {
  // Stays open after the shapes are read, because ObjectNames and CreateStatement query it later.
  std::unique_ptr<Database> database;
  std::vector<std::pair<std::string, TableShape>> tables;
};

// Built once per version.
const Made& Reference(int version) {
  // Declared before the map, so it is destroyed after the databases that were opened with it.
  static Log quiet = [] {
    Log log;
    log.SetEchoToStderr(false);
    return log;
  }();
  static std::mutex guard;
  static std::map<int, Made> made;
  // Held while a version is looked up and built, so two threads cannot build the same one. The
  // reference returned stays valid afterwards: a std::map does not move its elements when another
  // version is added.
  const std::lock_guard lock(guard);
  Made& reference = made[version];
  if (!reference.database) {
    reference.database = Database::OpenBlank(quiet);
    for (const Schema::Migration& migration : kMigrations) {
      // Version 1 gives prefs, leaderboard and analytics_events; version 2 adds online_outbox. A
      // version below 1 runs no script and has no tables.
      if (migration.version <= version) reference.database->ExecuteScript(migration.sql);
    }
    for (std::string& table : TablesOf(*reference.database)) {
      TableShape shape = *ShapeOf(*reference.database, table);
      reference.tables.emplace_back(std::move(table), std::move(shape));
    }
  }
  return reference;
}

}  // namespace

std::span<const Schema::Migration> Schema::Migrations() { return kMigrations; }

// Leaves out names SQLite makes for itself, such as the automatic index behind the text primary
// key of prefs.
std::vector<std::string> Schema::ObjectNames() {
  std::vector<std::string> names;
  Database::Statement statement = Reference(kVersion).database->Prepare(
      "SELECT name FROM sqlite_schema WHERE name NOT LIKE 'sqlite_%' ORDER BY name");
  while (statement.Step() == Database::Statement::Result::kRow) {
    names.push_back(statement.ColumnText(0));
  }
  return names;
}

std::vector<std::string> Schema::TablesBySalvageOrder() {
  std::vector<std::string> tables;
  for (const auto& [table, shape] : Reference(kVersion).tables) tables.push_back(table);
  // The reference lists tables by name, and the stable partition keeps that order behind the
  // preferences: prefs, analytics_events, leaderboard, online_outbox.
  std::stable_partition(tables.begin(), tables.end(),
                        [](const std::string& table) { return table == kPreferencesTable; });
  return tables;
}

// Returns the first difference found, in table order. Only the reference's tables are looked up,
// so additional tables in the stored file are not reported.
std::string Schema::Difference(Database& stored, int version) {
  const bool later = version > kVersion;
  for (const auto& [table, expected] : Reference(later ? kVersion : version).tables) {
    const std::optional<TableShape> found = ShapeOf(stored, table);
    if (!found) return "the table " + table + " is missing";
    if (later) {
      // The size is tested first so that the loop cannot index past the stored columns. Further
      // columns at the end are accepted, but a known column that moved or was renamed is not;
      // types are not compared here.
      bool fits = found->columns.size() >= expected.columns.size();
      for (std::size_t i = 0; fits && i < expected.columns.size(); ++i) {
        fits = ColumnName(found->columns[i]) == ColumnName(expected.columns[i]);
      }
      if (!fits) return "the table " + table + " lacks the columns this version reads";
      continue;
    }
    // For a version this build knows, the rows must match in full: type, NOT NULL, default and key
    // position as well as the name.
    if (found->kind != expected.kind || found->columns != expected.columns) {
      return "the table " + table + " is not made as the game makes it";
    }
    if (found->indexes != expected.indexes) {
      return "the indexes of the table " + table + " are not the game's";
    }
  }
  return {};
}

std::vector<std::string> Schema::Columns(std::string_view table) {
  std::vector<std::string> columns;
  for (const auto& [name, shape] : Reference(kVersion).tables) {
    if (name != table) continue;
    for (const std::string& row : shape.columns) columns.push_back(ColumnName(row));
  }
  return columns;
}

std::string Schema::CreateStatement(std::string_view table, int version) {
  // There is no reference beyond kVersion, so a file from a later version gets the newest
  // statement known here.
  Database& reference = *Reference(std::min(version, kVersion)).database;
  Database::Statement statement =
      reference.Prepare("SELECT sql FROM sqlite_schema WHERE type = 'table' AND name = ?1");
  statement.Bind(1, table);
  // This is the text SQLite keeps, which drops IF NOT EXISTS, so running it where the table
  // already exists fails.
  return statement.Step() == Database::Statement::Result::kRow ? statement.ColumnText(0) : "";
}

}  // namespace nestfall
