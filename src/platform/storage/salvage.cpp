#include "platform/storage/salvage.h"

#include <cstdint>
#include <limits>

#include "platform/storage/database.h"
#include "platform/storage/schema.h"

namespace nestfall {
namespace {

// Gaps of rows on pages that cannot be read are stepped over in doubling strides, up to this
// many rowids past the last row that read.
constexpr std::int64_t kWidestStride = std::int64_t{1} << 40;
// Room for the strides over gaps in a small file.
constexpr std::int64_t kLeastSteps = 10000;

std::string Quoted(std::string_view name) { return "\"" + std::string(name) + "\""; }

// Puts back the game's own statement for each table whose stored one no longer makes it, so
// that the rows under it can be read; the copy is reopened to read the schema afresh.
void MendSchema(const std::filesystem::path& copy, Log& log) {
  auto database = Database::OpenCopy(copy, log);
  Database::Statement version = database->Prepare("PRAGMA user_version");
  const int stored = version.Step() == Database::Statement::Result::kRow
                         ? static_cast<int>(version.ColumnInt(0))
                         : Schema::kVersion;
  version = {};
  if (Schema::Difference(*database, stored > 0 ? stored : Schema::kVersion).empty()) return;
  database->Execute("PRAGMA writable_schema = ON");
  for (const std::string& table : Schema::TablesBySalvageOrder()) {
    Database::Statement mend =
        database->Prepare("UPDATE sqlite_schema SET sql = ?1 WHERE type = 'table' AND name = ?2");
    mend.Bind(1, Schema::CreateStatement(table, stored > 0 ? stored : Schema::kVersion))
        .Bind(2, table);
    mend.Step();
  }
  database->Execute("PRAGMA writable_schema = OFF");
}

int CopyRows(Database& from, Database& into, std::string_view table, std::int64_t budget) {
  // By name, so that a table that gained columns outside the game still gives up the game's.
  const std::vector<std::string> columns = Schema::Columns(table);
  if (columns.empty()) return 0;
  const int count = static_cast<int>(columns.size());
  std::string names;
  std::string values;
  for (int i = 0; i < count; ++i) {
    names += (i > 0 ? ", " : "") + Quoted(columns[static_cast<std::size_t>(i)]);
    values += (i > 0 ? ", ?" : "?") + std::to_string(i + 1);
  }
  Database::Statement insert = into.Prepare("INSERT OR IGNORE INTO " + Quoted(table) + " (" +
                                            names + ") VALUES (" + values + ")");
  Database::Statement read = from.Prepare("SELECT rowid, " + names + " FROM " + Quoted(table) +
                                          " WHERE rowid > ?1 ORDER BY rowid");
  if (!read.valid() || !insert.valid()) return 0;

  int copied = 0;
  // The game's rows are numbered from 1. Damaged pages can hand rows out of order, or in a
  // circle: only rows past the last one taken count, and the steps are bounded by what a file
  // of this size can hold.
  std::int64_t after = 0;
  std::int64_t stride = 1;
  std::int64_t steps = budget;
  while (steps > 0) {
    read.Reset();
    read.Bind(1, after);
    Database::Statement::Result result = Database::Statement::Result::kError;
    while (--steps > 0 && (result = read.Step()) == Database::Statement::Result::kRow) {
      const std::int64_t rowid = read.ColumnInt(0);
      if (rowid <= after) continue;
      after = rowid;
      stride = 1;
      for (int i = 1; i <= count; ++i) insert.BindColumn(i, read, i);
      if (insert.Step() == Database::Statement::Result::kDone) ++copied;
      insert.Reset();
    }
    if (result == Database::Statement::Result::kDone || stride > kWidestStride ||
        after > std::numeric_limits<std::int64_t>::max() - stride) {
      break;
    }
    after += stride;
    stride *= 2;
  }
  return copied;
}

}  // namespace

std::string SalvageCount::Describe() const {
  std::string text = "rows of it that still read (";
  for (std::size_t i = 0; i < rows.size(); ++i) {
    text += (i > 0 ? ", " : "") + rows[i].first + " " + std::to_string(rows[i].second);
  }
  return text + ")";
}

SalvageCount Salvage(const std::filesystem::path& copy, Database& into, Log& log) {
  MendSchema(copy, log);
  auto from = Database::OpenCopy(copy, log);
  // No table of a file holds more rows than it has bytes.
  std::error_code unknown;
  const auto bytes = std::filesystem::file_size(copy, unknown);
  const std::int64_t budget = static_cast<std::int64_t>(unknown ? 0 : bytes) + kLeastSteps;
  SalvageCount count;
  Database::Transaction transaction(into);
  for (const std::string& table : Schema::TablesBySalvageOrder()) {
    count.rows.emplace_back(table, CopyRows(*from, into, table, budget));
  }
  if (!transaction.Commit()) into.ReportFailure("write");
  return count;
}

}  // namespace nestfall
