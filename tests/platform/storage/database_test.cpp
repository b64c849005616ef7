/*
 * Opens real files in a temporary folder through Database::Open and checks what becomes of a
 * missing file, a damaged one, another program's database and a folder that cannot be used. The
 * tests mostly prepare the file, open it, and then look at what the connection reads, which files
 * lie beside it and which lines the log gained. Preferences go through SqlitePreferenceStore on
 * top of the open database, so a store that has fallen back to memory is used in the same way as
 * one on disk.
 */
#include "platform/storage/database.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "platform/core/log.h"
#include "platform/storage/sqlite_preference_store.h"
#include "platform/storage/temp_directory.h"

namespace nestfall {
namespace {

namespace fs = std::filesystem;

class DatabaseTest : public ::testing::Test {
 protected:
  DatabaseTest() { log.SetEchoToStderr(false); }

  // The fixture does not make the `saves` folder; a test that opens the database straight away
  // leaves that to Open.
  fs::path file() const { return folder.path() / "saves" / "nestfall.sqlite3"; }

  // Gives the first column of the first row, or "?" when the statement yields no row, so that a
  // query without a result differs from one that found an empty text.
  static std::string QueryText(Database& database, std::string_view sql) {
    auto statement = database.Prepare(sql);
    return statement.Step() == Database::Statement::Result::kRow ? statement.ColumnText(0) : "?";
  }
  // As QueryText, with -1 for no row, which a count cannot be.
  static std::int64_t QueryInt(Database& database, std::string_view sql) {
    auto statement = database.Prepare(sql);
    return statement.Step() == Database::Statement::Result::kRow ? statement.ColumnInt(0) : -1;
  }
  static void WriteFile(const fs::path& path, const std::string& bytes) {
    fs::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << bytes;
  }
  static std::string ReadFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
  }
  // Lists the databases moved aside. Their -wal and -shm companions are passed over, so that one
  // damaged store counts as one entry whatever came along with it. The folder check comes first
  // because one test puts a plain file where the folder should be, and iterating over that would
  // throw.
  std::vector<fs::path> SetAside() const {
    std::vector<fs::path> found;
    if (!fs::is_directory(file().parent_path())) return found;
    for (const auto& entry : fs::directory_iterator(file().parent_path())) {
      const std::string name = entry.path().filename().string();
      if (name.starts_with("nestfall.sqlite3.damaged-") && !name.ends_with("-wal") &&
          !name.ends_with("-shm")) {
        found.push_back(entry.path());
      }
    }
    return found;
  }

  testing::TempDirectory folder;
  Log log;
};

TEST_F(DatabaseTest, MakesTheFileWithItsTablesOnFirstUse) {
  auto database = Database::Open(file(), log);
  ASSERT_TRUE(database->persistent());
  EXPECT_TRUE(fs::exists(file()));
  EXPECT_EQ(QueryInt(*database, "PRAGMA user_version"), Database::kSchemaVersion);
  EXPECT_EQ(QueryText(*database, "PRAGMA journal_mode"), "wal");
  EXPECT_EQ(QueryInt(*database, "PRAGMA synchronous"), 2) << "FULL";
  for (const char* table : {"prefs", "leaderboard", "analytics_events"}) {
    auto statement = database->Prepare("SELECT count(*) FROM sqlite_master WHERE name = ?1");
    statement.Bind(1, table);
    ASSERT_EQ(statement.Step(), Database::Statement::Result::kRow);
    EXPECT_EQ(statement.ColumnInt(0), 1) << table;
  }
  EXPECT_TRUE(log.lines().empty());
}

TEST_F(DatabaseTest, PreferencesPersistWithTheirOwnTypes) {
  {
    auto database = Database::Open(file(), log);
    SqlitePreferenceStore store(*database);
    EXPECT_TRUE(store.SetInt("best_score", 1200));
    EXPECT_TRUE(store.SetString("list_level_star", "1:3"));
    // Replaces the 1200 written above, so the reopened store must give the later value, sign
    // included.
    EXPECT_TRUE(store.SetInt("best_score", -5));
  }
  auto database = Database::Open(file(), log);
  SqlitePreferenceStore store(*database);
  EXPECT_EQ(store.Get("best_score"), PreferenceValue(std::int64_t{-5}));
  EXPECT_EQ(store.Get("list_level_star"), PreferenceValue(std::string("1:3")));
  EXPECT_EQ(store.Get("missing"), std::nullopt);
  // A read that asks for the wrong type gets that type's empty value, 0 or "", and no conversion
  // of what is stored.
  EXPECT_EQ(store.GetInt("list_level_star"), 0);
  EXPECT_EQ(store.GetString("best_score"), "");
  EXPECT_EQ(QueryText(*database, "SELECT typeof(value) FROM prefs WHERE key = 'best_score'"),
            "integer");
  EXPECT_EQ(QueryText(*database, "SELECT typeof(value) FROM prefs WHERE key = 'list_level_star'"),
            "text");
}

TEST_F(DatabaseTest, KeysAndTextsAreStoredAsGiven) {
  auto database = Database::Open(file(), log);
  SqlitePreferenceStore store(*database);
  const std::string key = "x'); DROP TABLE prefs; --";
  // The length is given because the text has a null in its middle, where a plain literal would
  // end. It counts 5 + 8 + 1 + 1 + 8 = 23 characters and the literal's own closing null as the
  // 24th, so nulls must survive both inside the text and at its end.
  const std::string text = std::string("it's \"quoted\"\n\0and more", 24);
  EXPECT_TRUE(store.SetString(key, text));
  EXPECT_EQ(store.GetString(key), text);
  // The row `store_id` is not written by this test, so it is left out of the count. The count also
  // shows that the table is still there after its name was used in the key.
  EXPECT_EQ(QueryInt(*database, "SELECT count(*) FROM prefs WHERE key != 'store_id'"), 1);
}

TEST_F(DatabaseTest, AFileThatIsNotADatabaseIsKeptAsideAndReplaced) {
  const std::string garbage = "These are not the bytes of a database. " + std::string(5000, '#');
  WriteFile(file(), garbage);
  // A journal belongs to the file it lies beside. It has to move away with the garbage under the
  // same new name, or it would be left next to the fresh database.
  WriteFile(file().string() + "-wal", "stale journal");

  auto database = Database::Open(file(), log);
  ASSERT_TRUE(database->persistent());
  SqlitePreferenceStore store(*database);
  EXPECT_TRUE(store.SetInt("best_score", 7));
  EXPECT_EQ(store.GetInt("best_score"), 7);

  const auto aside = SetAside();
  ASSERT_EQ(aside.size(), 1u);
  EXPECT_EQ(ReadFile(aside[0]), garbage);
  EXPECT_EQ(ReadFile(aside[0].string() + "-wal"), "stale journal");
  ASSERT_EQ(log.lines().size(), 1u);
  EXPECT_NE(log.lines()[0].find(file().string()), std::string::npos) << log.lines()[0];
  EXPECT_NE(log.lines()[0].find(aside[0].string()), std::string::npos) << log.lines()[0];
}

TEST_F(DatabaseTest, ADamagedDatabaseIsKeptAsideAndReplaced) {
  {
    auto database = Database::Open(file(), log);
    SqlitePreferenceStore store(*database);
    for (int i = 0; i < 400; ++i) store.SetString("key" + std::to_string(i), std::string(100, 'v'));
    // Brings the journal's content into the main file and empties the journal, so that the bytes
    // read below hold the 400 rows.
    database->Execute("PRAGMA wal_checkpoint(TRUNCATE)");
  }
  std::string bytes = ReadFile(file());
  ASSERT_GT(bytes.size(), 3 * 4096u);
  // Overwrites bytes 4096 to 12287, the second and third pages of 4096 bytes. The first page keeps
  // its header, so the file still looks like a database and the damage lies further in.
  for (std::size_t i = 4096; i < 3 * 4096; ++i) bytes[i] = static_cast<char>(i * 7);
  WriteFile(file(), bytes);

  auto database = Database::Open(file(), log);
  SqlitePreferenceStore store(*database);
  EXPECT_EQ(store.Get("key1"), std::nullopt) << "a fresh database";
  EXPECT_TRUE(store.SetInt("best_score", 7));
  const auto aside = SetAside();
  ASSERT_EQ(aside.size(), 1u);
  EXPECT_EQ(ReadFile(aside[0]), bytes);
  EXPECT_EQ(log.lines().size(), 1u);
}

TEST_F(DatabaseTest, AnUnusableFolderKeepsProgressInMemory) {
  struct Case {
    const char* what;
    void (*prepare)(const fs::path& file);
  };
  const Case cases[] = {
      {"the folder is a file", [](const fs::path& f) { WriteFile(f.parent_path(), "a file"); }},
      {"the database is a folder", [](const fs::path& f) { fs::create_directories(f / "inside"); }},
  };
  for (const auto& [what, prepare] : cases) {
    // Clears what the case before left, which may be a file in the folder's place; the log is
    // emptied too, so that the one line expected below belongs to this case.
    fs::remove_all(file().parent_path());
    log.Clear();
    prepare(file());

    auto database = Database::Open(file(), log);
    EXPECT_FALSE(database->persistent()) << what;
    SqlitePreferenceStore store(*database);
    EXPECT_TRUE(store.SetInt("best_score", 7)) << what;
    EXPECT_EQ(store.GetInt("best_score"), 7) << what;
    ASSERT_EQ(log.lines().size(), 1u) << what;
    EXPECT_NE(log.lines()[0].find(file().string()), std::string::npos) << log.lines()[0];
    EXPECT_TRUE(SetAside().empty()) << what << ": nothing is moved";
  }
  // The last case's folder is still in the database's place after the loop, with its content.
  EXPECT_TRUE(fs::exists(file() / "inside"));
}

TEST_F(DatabaseTest, WritesThatFailAreReportedOnceAndLoseNothingStored) {
  auto database = Database::Open(file(), log);
  SqlitePreferenceStore store(*database);
  ASSERT_TRUE(store.SetInt("best_score", 10));
  // From here SQLite refuses writes on this connection while reads go on working, which gives
  // failing writes without touching the file's permissions.
  ASSERT_TRUE(database->Execute("PRAGMA query_only = 1"));

  const PreferenceEntry entries[] = {{"best_score", std::int64_t{20}}, {"other", std::int64_t{1}}};
  // Five refused writes of two entries must leave 10 under `best_score`, nothing under `other`,
  // and a single line in the log.
  for (int i = 0; i < 5; ++i) EXPECT_FALSE(store.Write(entries));
  EXPECT_EQ(store.GetInt("best_score"), 10);
  EXPECT_EQ(store.Get("other"), std::nullopt);
  ASSERT_EQ(log.lines().size(), 1u);
  EXPECT_NE(log.lines()[0].find("cannot write " + file().string()), std::string::npos)
      << log.lines()[0];
}

TEST_F(DatabaseTest, ALaterSchemaVersionIsLeftAsItIs) {
  {
    auto database = Database::Open(file(), log);
    database->Execute("PRAGMA user_version = 99");
  }
  auto database = Database::Open(file(), log);
  EXPECT_TRUE(database->persistent());
  // Opening the file does not set the number back to kSchemaVersion.
  EXPECT_EQ(QueryInt(*database, "PRAGMA user_version"), 99);
  EXPECT_TRUE(log.lines().empty());
}

}  // namespace
}  // namespace nestfall

namespace nestfall {
namespace {

TEST_F(DatabaseTest, AFileWithoutTheGamesMarkIsAdoptedOnlyWhenItHoldsTheGamesTables) {
  struct Case {
    const char* what;
    const char* extraSql;
    bool adopted;
  };
  const Case cases[] = {
      {"a save from before the mark", nullptr, true},
      {"the game's tables and one of another program", "CREATE TABLE notes (body TEXT)", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    fs::remove_all(file().parent_path());
    log.Clear();
    {
      auto database = Database::Open(file(), log);
      SqlitePreferenceStore(*database).SetInt("best_score", 7);
      // Zero is what SQLite reports for a file that has no application id, so this takes the mark
      // away again.
      ASSERT_TRUE(database->Execute("PRAGMA application_id = 0"));
      if (c.extraSql) {
        ASSERT_TRUE(database->Execute(c.extraSql));
      }
    }
    const std::string before = ReadFile(file());
    auto database = Database::Open(file(), log);
    EXPECT_EQ(database->persistent(), c.adopted);
    // A file that is not adopted leaves the game with a store in memory, where `best_score` was
    // not written and reads as 0.
    EXPECT_EQ(SqlitePreferenceStore(*database).GetInt("best_score"), c.adopted ? 7 : 0);
    if (c.adopted) {
      EXPECT_EQ(QueryInt(*database, "PRAGMA application_id"), Database::kApplicationId);
      EXPECT_TRUE(log.lines().empty());
    } else {
      // Closes the connection first, so that the comparison sees the file as Open and closing
      // together leave it.
      database.reset();
      EXPECT_EQ(ReadFile(file()), before);
      ASSERT_EQ(log.lines().size(), 1u);
      EXPECT_NE(log.lines()[0].find("another program's database"), std::string::npos);
    }
  }
}

}  // namespace
}  // namespace nestfall
