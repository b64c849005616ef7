#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <functional>

#include "platform/storage/database.h"
#include "platform/storage/store_files.h"
#include "platform/storage/store_fixture.h"

namespace nestfall::testing {
namespace {

namespace fs = std::filesystem;

const Progress kOurs{7, 900, "1:3,2:1"};
const Progress kTheirs{26, 18650, "1:1,2:1,3:1"};

// The files a database leaves when its process dies at this moment: `write` runs on a
// connection that never folds its journal into the file, and the database, its "-wal" and its
// "-journal" are copied to `to` (their names taken from `to`) before it closes.
void CrashCopy(const fs::path& from, const fs::path& to,
               const std::function<void(Database&)>& write) {
  Log log;
  log.SetEchoToStderr(false);
  auto database = Database::OpenCopy(from, log);
  write(*database);
  for (const std::string_view suffix :
       {std::string_view(), std::string_view("-wal"), std::string_view("-journal")}) {
    if (fs::exists(SideFile(from, suffix))) {
      fs::copy_file(SideFile(from, suffix), SideFile(to, suffix),
                    fs::copy_options::overwrite_existing);
    }
  }
}

void RunSql(Database& database, const std::string& sql) {
  ASSERT_TRUE(database.ExecuteScript(sql)) << database.LastError();
}

class SideFilesTest : public StoreTest {
 protected:
  // Our store, closed as the game closes it: no journal beside it.
  void MakeOurs() {
    auto database = Database::Open(file(), log);
    ASSERT_TRUE(database->persistent());
    WriteProgress(*database, kOurs);
  }
  [[nodiscard]] fs::path Elsewhere(const std::string& name) const {
    fs::create_directories(folder.path() / "elsewhere");
    return folder.path() / "elsewhere" / name;
  }
};

// A journal beside the store that is not its own is never applied to it: it is moved aside,
// kept byte for byte, and the store's own progress stays.
TEST_F(SideFilesTest, AJournalOfAnotherFileIsKeptAsideAndNeverApplied) {
  struct Case {
    const char* what;
    // Puts the stray file beside `store`, making what it needs in `elsewhere`.
    std::function<void(const fs::path& store, const fs::path& elsewhere)> stray;
    const char* suffix;
  };
  const Case cases[] = {
      {"another database's -wal",
       [](const fs::path& store, const fs::path& elsewhere) {
         const fs::path other = elsewhere / "other.sqlite3";
         CrashCopy(other, elsewhere / "copy.sqlite3", [](Database& database) {
           RunSql(database,
                  "PRAGMA journal_mode=WAL; PRAGMA application_id=42; CREATE TABLE notes (body); "
                  "INSERT INTO notes VALUES ('written by another program')");
         });
         fs::copy_file(elsewhere / "copy.sqlite3-wal", SideFile(store, "-wal"));
       },
       "-wal"},
      {"another store's -wal",
       [](const fs::path& store, const fs::path& elsewhere) {
         Log quiet;
         quiet.SetEchoToStderr(false);
         // A store of the game's, on another machine or in another folder, as a crash left it.
         auto theirs = Database::Open(elsewhere / "theirs.sqlite3", quiet);
         WriteProgress(*theirs, kTheirs);
         fs::copy_file(elsewhere / "theirs.sqlite3-wal", SideFile(store, "-wal"));
       },
       "-wal"},
      {"another database's hot journal",
       [](const fs::path& store, const fs::path& elsewhere) {
         const fs::path other = elsewhere / "other.sqlite3";
         {
           Log quiet;
           quiet.SetEchoToStderr(false);
           auto database = Database::OpenCopy(other, quiet);
           RunSql(*database,
                  "PRAGMA journal_mode=DELETE; CREATE TABLE notes (body); WITH RECURSIVE n(i) AS "
                  "(SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 40) "
                  "INSERT INTO notes SELECT randomblob(900) FROM n");
         }
         CrashCopy(other, elsewhere / "copy.sqlite3", [](Database& database) {
           // A small cache makes the change spill into the file before the end, as a long
           // transaction does: the journal then holds what must be put back.
           RunSql(database, "PRAGMA cache_size=2; BEGIN; UPDATE notes SET body = randomblob(900)");
         });
         fs::copy_file(elsewhere / "copy.sqlite3-journal", SideFile(store, "-journal"));
       },
       "-journal"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    fs::remove_all(folder.path());
    fs::create_directories(folder.path());
    log.Clear();
    MakeOurs();
    c.stray(file(), Elsewhere("x").parent_path());
    const std::string stray = ReadBytes(SideFile(file(), c.suffix));
    ASSERT_FALSE(stray.empty());

    auto database = Database::Open(file(), log);
    EXPECT_TRUE(database->persistent());
    EXPECT_EQ(ReadProgress(*database), kOurs);
    EXPECT_EQ(QueryInt(*database, "PRAGMA application_id"), Database::kApplicationId);
    const auto aside = Beside(std::string(c.suffix) + ".stray-");
    if (aside.size() != 1 || log.lines().size() != 1) {
      ADD_FAILURE() << "not kept aside with one line:\n" << Logged();
      continue;
    }
    EXPECT_TRUE(ReadBytes(aside[0]) == stray) << "kept byte for byte";
    EXPECT_NE(log.lines()[0].find("does not belong to " + file().string()), std::string::npos)
        << log.lines()[0];
    EXPECT_NE(log.lines()[0].find(aside[0].string()), std::string::npos) << log.lines()[0];
  }
}

TEST_F(SideFilesTest, TheStoresOwnJournalFromACrashIsApplied) {
  MakeOurs();
  const Progress later{8, 1200, "1:3,2:1,7:2"};
  fs::create_directories(folder.path() / "crashed");
  const fs::path crashed = folder.path() / "crashed" / "nestfall.sqlite3";
  {
    auto database = Database::Open(file(), log);
    CrashCopy(file(), crashed, [&](Database&) { WriteProgress(*database, later); });
  }
  for (const std::string_view suffix : {std::string_view(), std::string_view("-wal")}) {
    fs::copy_file(SideFile(crashed, suffix), SideFile(file(), suffix),
                  fs::copy_options::overwrite_existing);
  }
  ASSERT_GT(fs::file_size(SideFile(file(), "-wal")), 0u);

  auto database = Database::Open(file(), log);
  EXPECT_EQ(ReadProgress(*database), later);
  EXPECT_TRUE(log.lines().empty()) << Logged();
  EXPECT_TRUE(Beside("-wal.stray-").empty());
}

TEST_F(SideFilesTest, AnotherProgramsUnmarkedDatabaseWithAPendingJournalIsLeftByteForByte) {
  fs::create_directories(file().parent_path());
  CrashCopy(Elsewhere("other.sqlite3"), file(), [](Database& database) {
    RunSql(database,
           "PRAGMA journal_mode=WAL; CREATE TABLE notes (body); "
           "INSERT INTO notes VALUES ('not the game''s')");
  });
  const std::string before = ReadBytes(file());
  const std::string wal = ReadBytes(SideFile(file(), "-wal"));
  ASSERT_FALSE(wal.empty());
  {
    auto database = Database::Open(file(), log);
    EXPECT_FALSE(database->persistent());
  }
  EXPECT_TRUE(ReadBytes(file()) == before);
  EXPECT_TRUE(ReadBytes(SideFile(file(), "-wal")) == wal);
  EXPECT_FALSE(fs::exists(SideFile(file(), "-shm")));
  ASSERT_EQ(log.lines().size(), 1u) << Logged();
  EXPECT_NE(log.lines()[0].find("another program's database"), std::string::npos);
}

// A second game running on the store writes its journal now: the journal is left where it is
// and what that game stored shows.
TEST_F(SideFilesTest, TheJournalOfAGameRunningOnTheStoreIsItsOwn) {
  MakeOurs();
  const Progress running{12, 5000, "1:3,2:1,11:3"};
  int ready[2];
  ASSERT_EQ(pipe(ready), 0);
  const pid_t game = fork();
  ASSERT_GE(game, 0);
  if (game == 0) {
    close(ready[0]);
    Log quiet;
    quiet.SetEchoToStderr(false);
    auto database = Database::Open(file(), quiet);
    WriteProgress(*database, running);
    if (write(ready[1], "w", 1) != 1) _exit(3);
    pause();
    _exit(0);
  }
  close(ready[1]);
  char byte = 0;
  ASSERT_EQ(read(ready[0], &byte, 1), 1);
  close(ready[0]);
  ASSERT_GT(fs::file_size(SideFile(file(), "-wal")), 0u);

  {
    auto database = Database::Open(file(), log);
    EXPECT_EQ(ReadProgress(*database), running);
  }
  kill(game, SIGKILL);
  waitpid(game, nullptr, 0);
  EXPECT_TRUE(log.lines().empty()) << Logged();
  EXPECT_TRUE(Beside("-wal.stray-").empty());
}

}  // namespace
}  // namespace nestfall::testing
