#pragma once

#include "platform/storage/database.h"
#include "platform/storage/preference_store.h"

namespace nestfall {

/// The preference store on the game's database, table `prefs`. A failed read or write is
/// logged once by the database and reads as a missing key or reports false.
class SqlitePreferenceStore : public PreferenceStore {
 public:
  /// The database is not owned and must outlive the store.
  explicit SqlitePreferenceStore(Database& database);

  [[nodiscard]] std::optional<PreferenceValue> Get(std::string_view key) const override;
  /// One write transaction, begun once no other process writes.
  bool Update(const Change& change) override;
  [[nodiscard]] std::vector<std::string> Keys() const override;
  /// One read transaction, unless one is open already.
  void ReadTogether(const std::function<void()>& reads) const override;

 private:
  Database& database_;
  mutable Database::Statement select_;
  Database::Statement upsert_;
  mutable Database::Statement keys_;
};

}  // namespace nestfall
