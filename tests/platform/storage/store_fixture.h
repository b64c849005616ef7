/*
 * Gives storage tests a throwaway folder with a store path in it, and helpers that write and read
 * progress through a guarded preference layer over an open database. Writer and reader build that
 * layer anew on each call from the same private key, check keys and seed, so what one call stores
 * a later one can read, even through another connection. The remaining helpers look at raw bytes,
 * single SQL values, neighbouring files and logged lines.
 */
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "platform/core/log.h"
#include "platform/core/random.h"
#include "platform/storage/database.h"
#include "platform/storage/guarded_preferences.h"
#include "platform/storage/sqlite_preference_store.h"
#include "platform/storage/temp_directory.h"

namespace nestfall::testing {

inline const std::vector<std::string> kStoreCheckKeys = {
    "s0-aaaaaaaaaaaaaaaaa", "s1-bbbbbbbbbbbbbbbbb", "s2-cccccccccccccccccc",
    "s3-ddddddddddddddddddd"};
inline constexpr const char* kStorePrivateKey = "store-test-device.abcdefghijklmnopq";

// A file that is missing or can't be opened gives an empty string, so check for emptiness before
// comparing two results.
inline std::string ReadBytes(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

inline void WriteBytes(const std::filesystem::path& path, const std::string& bytes) {
  std::filesystem::create_directories(path.parent_path());
  // The temporary stream closes at the end of this statement, so the bytes are written out before
  // the function returns.
  std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

/// A store's progress as the game reads it.
struct Progress {
  // These defaults equal the fallbacks in ReadProgress; change them together.
  int levelCleared = 1;
  int bestScore = 0;
  std::string stars;
  bool operator==(const Progress&) const = default;
};

inline void PrintTo(const Progress& progress, std::ostream* out) {
  *out << "level " << progress.levelCleared << ", best " << progress.bestScore << ", stars \""
       << progress.stars << "\"";
}

inline void WriteProgress(Database& database, const Progress& progress) {
  SqlitePreferenceStore store(database);
  Random random(7);
  GuardedPreferences guarded(store, random, kStorePrivateKey);
  guarded.SetCheckKeys(kStoreCheckKeys);
  guarded.SetInt("level_cleared", progress.levelCleared);
  guarded.SetInt("best_score", progress.bestScore);
  guarded.SetString("list_level_star", progress.stars);
}

inline Progress ReadProgress(Database& database) {
  SqlitePreferenceStore store(database);
  Random random(7);
  GuardedPreferences guarded(store, random, kStorePrivateKey);
  guarded.SetCheckKeys(kStoreCheckKeys);
  return {guarded.GetInt("level_cleared", 1), guarded.GetInt("best_score", 0),
          guarded.GetString("list_level_star", "")};
}

// First column of the first row, or -1 when the step gives no row, which looks the same as a
// stored -1.
inline std::int64_t QueryInt(Database& database, std::string_view sql) {
  auto statement = database.Prepare(sql);
  return statement.Step() == Database::Statement::Result::kRow ? statement.ColumnInt(0) : -1;
}

/// A folder of its own with a store in it, and what a test finds beside the store.
class StoreTest : public ::testing::Test {
 protected:
  StoreTest() { log.SetEchoToStderr(false); }

  // Only names the path: the "data" folder may not exist yet.
  [[nodiscard]] std::filesystem::path file() const {
    return folder.path() / "data" / "nestfall.sqlite3";
  }
  /// The names beside the store that start with the store's name and `infix`.
  [[nodiscard]] std::vector<std::filesystem::path> Beside(const std::string& infix) const {
    std::vector<std::filesystem::path> found;
    // Iterating a missing folder would throw.
    if (!std::filesystem::is_directory(file().parent_path())) return found;
    for (const auto& entry : std::filesystem::directory_iterator(file().parent_path())) {
      const std::string name = entry.path().filename().string();
      // With "-wal.stray-" this matches "nestfall.sqlite3-wal.stray-1" but not
      // "nestfall.sqlite3-wal"; an empty infix also matches the store itself.
      if (name.starts_with("nestfall.sqlite3" + infix)) found.push_back(entry.path());
    }
    // Directory order is unspecified; sorting keeps indexes into the result stable.
    std::sort(found.begin(), found.end());
    return found;
  }
  [[nodiscard]] std::string Logged() const {
    std::string text;
    for (const auto& line : log.lines()) text += line + "\n";
    return text;
  }

  TempDirectory folder;
  Log log;
};

}  // namespace nestfall::testing
