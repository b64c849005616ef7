/*
 * Starts the game on stores that are damaged, unwritable, foreign or reached through links, and
 * checks what it shows, what it logs and what it leaves on disk. The helpers seed progress or
 * another program's database through the game's own storage classes, then the rows spoil the
 * result or its surroundings. The game runs as a separate process with the device id the seeding
 * used, and is judged by its state dump and output. Two further tests run the game twice on one
 * store, to show that saving works again after a read-only spell and through linked folders.
 */
#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include "build_settings.h"
#include "dumped_state.h"
#include "e2e/run_binary.h"
#include "platform/core/log.h"
#include "platform/core/random.h"
#include "platform/storage/database.h"
#include "platform/storage/guarded_preferences.h"
#include "platform/storage/sqlite_preference_store.h"
#include "platform/storage/temp_directory.h"

namespace nestfall::testing {
namespace {

namespace fs = std::filesystem;

// Used both to build the key in the seeding code and as NESTFALL_DEVICE_ID for the game. The two
// must agree for the game to accept the seeded values.
constexpr const char* kDevice = "nestfall-storage-test-device";
// The usual Linux "nobody" id. The setpriv options below spell out the same number, so change them
// together.
constexpr uid_t kNobody = 65534;

// Progress as the game stores it: level 2 open, level 1 cleared with three stars, best 1234.
void SeedProgress(const fs::path& file) {
  Log log;
  log.SetEchoToStderr(false);
  auto database = Database::Open(file, log);
  ASSERT_TRUE(database->persistent());
  SqlitePreferenceStore store(*database);
  Random random(7);
  // Key suffix and check keys come from build_settings, as values written with others would not
  // pass for the game's own.
  GuardedPreferences guarded(store, random, std::string(kDevice) + build_settings::kPrefsKeySuffix);
  guarded.SetCheckKeys(
      {std::begin(build_settings::kPrefsCheckKeys), std::end(build_settings::kPrefsCheckKeys)});
  guarded.SetInt("level_cleared", 2);
  guarded.SetInt("best_score", 1234);
  guarded.SetString("list_level_star", "1:3");
}

// Writes a database that holds one table, notes, and an application id of 42. VACUUM INTO does not
// create folders and refuses a file that already has content, so callers make the parent folder
// first and pass a fresh path.
void SeedForeign(const fs::path& file) {
  Log log;
  log.SetEchoToStderr(false);
  // Made through the game's own database type, then turned into another program's file.
  auto database = Database::OpenInMemory(log);
  // Every DROP must succeed, so this list has to name only tables that a newly opened database
  // has; a table missing from it would end up in the foreign file.
  for (const char* table : {"prefs", "leaderboard", "analytics_events", "online_outbox"}) {
    ASSERT_TRUE(database->Execute(std::string("DROP TABLE ") + table));
  }
  ASSERT_TRUE(database->Execute("PRAGMA application_id = 42"));
  ASSERT_TRUE(database->Execute("CREATE TABLE notes (body TEXT)"));
  ASSERT_TRUE(database->Execute("VACUUM INTO '" + file.string() + "'"));
}

// Changes one letter of "level_cleared" in the key index only, so that its row is there but a
// look-up by key no longer finds it: the damage a quick check does not see.
void DamageTheKeyIndex(const fs::path& file) {
  std::int64_t root = 0;
  {
    Log log;
    log.SetEchoToStderr(false);
    auto database = Database::Open(file, log);
    // Leaving WAL mode moves all pages into the main file and drops the journal. Without it, the
    // bytes read below could lack the newest rows.
    ASSERT_TRUE(database->Execute("PRAGMA journal_mode=DELETE"));
    // SQLite gives this name to the index it makes itself for the table's key.
    auto statement = database->Prepare(
        "SELECT rootpage FROM sqlite_schema WHERE name = 'sqlite_autoindex_prefs_1'");
    ASSERT_EQ(statement.Step(), Database::Statement::Result::kRow);
    root = statement.ColumnInt(0);
  }
  std::string bytes = ReadFile(file);
  // SQLite's default page size; the offsets below hold only while the store uses it.
  constexpr std::size_t kPage = 4096;
  // SQLite numbers pages from 1, so root page 5 starts at byte 4 * 4096 = 16384. Only this one
  // page is searched, which works while the index is small enough to fit in its root.
  const std::size_t page = static_cast<std::size_t>(root - 1) * kPage;
  // The key itself, not one of its check entries, which share its first letters.
  const std::string index = bytes.substr(page, kPage);
  // The key is 13 letters long, so index[at + 13] is the character after it. An underscore there
  // marks a longer key, and the search goes on from the next byte.
  std::size_t at = index.find("level_cleared");
  while (at != std::string::npos && index[at + 13] == '_') at = index.find("level_cleared", at + 1);
  ASSERT_NE(at, std::string::npos);
  // Offset 12 is the last letter, so the index now says "level_clearec". The length is unchanged,
  // which keeps the page well formed; only the match with the table row is lost.
  bytes[page + at + 12] = 'c';
  // The whole file is rewritten, which is why the database above lives in its own block and is
  // gone by now.
  std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;
}

// Mounting needs privileges that an ordinary user lacks; false then lets the row be skipped. The
// caller must unmount the folder again.
bool CanMountTmpfs(const fs::path& where, const char* size) {
  fs::create_directories(where);
  return mount("tmpfs", where.c_str(), "tmpfs", 0, size) == 0;
}

// Writes until the disk refuses. A 256k disk holds at most 64 such blocks; the cap of 100000,
// about 410 MB, ends the loop if the folder turns out to be on a large disk.
void FillTheDisk(const fs::path& folder) {
  std::ofstream filler(folder / "filler", std::ios::binary);
  const std::string block(4096, 'f');
  for (int i = 0; i < 100000 && filler.write(block.data(), block.size()); ++i) {
  }
}

// One hostile store per row: how it is made, how the game is started on it, and what it must
// show, log and leave on disk.
TEST(HostileStorageTest, EveryStoreShowsWhatItCanAndChangesNothingItMustNot) {
  struct Case {
    const char* what;
    // Makes the store in `folder`; false to skip the row where the machine cannot make it.
    std::function<bool(const fs::path& folder)> prepare;
    // Root may write whatever the permission bits say, so a row about missing rights has to run
    // the game as someone else when the tests run as root.
    bool asAnotherUser;
    // 2 where the seeded progress must still be shown, 1 where the store is turned down and the
    // game starts afresh.
    int levelCleared;
    const char* stars;
    const char* logged;
    // Checked after the run; the folder's listing before it is given.
    std::function<void(const fs::path& folder)> after;
  };
  const auto file = [](const fs::path& folder) { return folder / "data" / "nestfall.sqlite3"; };
  const Case cases[] = {
      {"a damaged key index",
       [&](const fs::path& folder) {
         SeedProgress(file(folder));
         DamageTheKeyIndex(file(folder));
         return true;
       },
       false, 2, "1:3", "had a damaged index",
       [&](const fs::path& folder) {
         // Opening the store again with a new log must report nothing, which shows the repair
         // reached the disk and was not made in memory alone.
         Log log;
         log.SetEchoToStderr(false);
         auto database = Database::Open(file(folder), log);
         EXPECT_TRUE(log.lines().empty()) << "repaired for good";
       }},
      {"a read-only folder of the player's own",
       [&](const fs::path& folder) {
         SeedProgress(file(folder));
         // As root, the files are handed to the user the game will run as, so that they are that
         // player's own. Otherwise the tests' user owns them already.
         if (geteuid() == 0) {
           for (const auto& path : {folder, folder / "data", file(folder)}) {
             EXPECT_EQ(chown(path.c_str(), kNobody, kNobody), 0);
           }
         }
         // Read and execute let the game enter the folder and open the store, but not create a
         // journal beside it.
         fs::permissions(folder / "data", fs::perms::owner_read | fs::perms::owner_exec);
         return true;
       },
       true, 2, "1:3", "cannot be written", nullptr},
      {"a full disk",
       [&](const fs::path& folder) {
         // The order matters: a mount hides what the folder held, so the store is seeded after it,
         // and the filler then takes only the space that is left.
         if (!CanMountTmpfs(folder / "data", "size=256k")) return false;
         SeedProgress(file(folder));
         FillTheDisk(folder / "data");
         return true;
       },
       false, 2, "1:3", "cannot be written", nullptr},
      {"a link to another program's database",
       [&](const fs::path& folder) {
         SeedForeign(folder / "other.sqlite3");
         fs::create_directories(folder / "data");
         fs::create_symlink(folder / "other.sqlite3", file(folder));
         return true;
       },
       false, 1, "", "symbolic link",
       [&](const fs::path& folder) {
         // A journal here would mean the game had opened the other program's file for writing
         // through the link.
         EXPECT_FALSE(fs::exists(folder / "other.sqlite3-wal"));
         Log log;
         log.SetEchoToStderr(false);
         auto other = Database::OpenInMemory(log);
         // Attaching to an in-memory database reads the file without passing it to Database::Open,
         // the code under test.
         ASSERT_TRUE(other->Execute("ATTACH '" + (folder / "other.sqlite3").string() + "' AS o"));
         auto tables = other->Prepare("SELECT group_concat(name) FROM o.sqlite_schema");
         ASSERT_EQ(tables.Step(), Database::Statement::Result::kRow);
         // Exactly one name: any table the game had added would show up in the joined list.
         EXPECT_EQ(tables.ColumnText(0), "notes");
       }},
      {"another program's database at the path",
       [&](const fs::path& folder) {
         fs::create_directories(folder / "data");
         SeedForeign(file(folder));
         return true;
       },
       false, 1, "", "another program's database", nullptr},
      {"a dangling link",
       [&](const fs::path& folder) {
         fs::create_directories(folder / "data");
         // Even the target's parent folder is absent, so the check afterwards catches anything
         // created by following the link.
         fs::create_symlink(folder / "nowhere" / "target.sqlite3", file(folder));
         return true;
       },
       false, 1, "", "symbolic link",
       [&](const fs::path& folder) { EXPECT_FALSE(fs::exists(folder / "nowhere")); }},
      {"a FIFO",
       [&](const fs::path& folder) {
         fs::create_directories(folder / "data");
         return mkfifo(file(folder).c_str(), 0600) == 0;
       },
       false, 1, "", "not a regular file", nullptr},
      {"a link for the journal index",
       [&](const fs::path& folder) {
         SeedProgress(file(folder));
         // The store itself is good here; only the file SQLite would use as its shared index is a
         // link. create_symlink throws if the name is taken, so the seeding must have left no -shm
         // behind.
         fs::create_symlink(folder / "elsewhere-shm", file(folder).string() + "-shm");
         return true;
       },
       false, 1, "", "symbolic link",
       [&](const fs::path& folder) { EXPECT_FALSE(fs::exists(folder / "elsewhere-shm")); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TempDirectory temp;
    const fs::path folder = temp.path() / "home";
    fs::create_directories(folder);
    // Another user must reach the folder and write the state dump.
    fs::permissions(temp.path(), fs::perms::all);
    // Kept outside the store's folder, so the dump can be written when that folder is read-only or
    // full, and is still there after the unmount.
    const fs::path state = temp.path() / "state.json";
    {
      ScopedEnvironment device("NESTFALL_DEVICE_ID", kDevice);
      if (!c.prepare(folder)) {
        std::cout << "skipped: " << c.what << " cannot be made on this machine\n";
        continue;
      }
    }
    // Asking for a regular file first keeps ReadFile away from the FIFO, where it would wait, and
    // from the dangling link.
    const std::string before = fs::is_regular_file(file(folder)) ? ReadFile(file(folder)) : "";
    // Only root can switch users; an ordinary user is already bound by the permission bits.
    const bool dropUser = c.asAnotherUser && geteuid() == 0;
    const auto run =
        RunGame("--headless --frames 3 --data-dir '" + (folder / "data").string() +
                    "' --dump-state '" + state.string() + "'",
                std::string("NESTFALL_DEVICE_ID=") + kDevice +
                    (dropUser ? " setpriv --reuid=65534 --regid=65534 --clear-groups" : ""));
    // Done before any ASSERT can leave the test, so that no mount stays behind in the temporary
    // directory. On rows without a mount it fails, and the result is ignored.
    umount((folder / "data").c_str());
    // None of these stores may keep the game from running; the trouble shows only in the log and
    // the dump.
    ASSERT_EQ(run.exitStatus, 0) << run.output;
    nlohmann::json dumped = testing::ReadState(state);
    EXPECT_EQ(dumped["levelCleared"], c.levelCleared) << dumped.dump(2);
    EXPECT_EQ(dumped["levelStars"], c.stars) << dumped.dump(2);
    EXPECT_NE(run.output.find(c.logged), std::string::npos) << run.output;
    if (c.asAnotherUser) {
      EXPECT_EQ(ReadFile(file(folder)), before) << "nothing on disk changes";
    }
    // Rows given nullptr hold an empty function, which tests as false.
    if (c.after) c.after(folder);
    // Gives back the rights the read-only row took away, so the temporary directory can be
    // emptied.
    fs::permissions(folder / "data", fs::perms::owner_all);
  }
}

// A store the player cannot write is read without leaving anything beside it, so that once it
// can be written again (the rights mended, the disk mounted read-write) the game saves as ever.
TEST(HostileStorageTest, AReadOnlyStoreLeavesNothingBehindThatStopsLaterSaves) {
  TempDirectory temp;
  fs::permissions(temp.path(), fs::perms::all);
  const fs::path data = temp.path() / "data";
  const fs::path store = data / "nestfall.sqlite3";
  {
    ScopedEnvironment device("NESTFALL_DEVICE_ID", kDevice);
    SeedProgress(store);
  }
  const bool dropUser = geteuid() == 0;
  if (dropUser) {
    for (const auto& path : {data, store}) EXPECT_EQ(chown(path.c_str(), kNobody, kNobody), 0);
  }
  // Only the file is read-only; the folder stays writable. The game could therefore create journal
  // files beside the store, which is what the loop below looks for.
  fs::permissions(store, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
  const std::string launcher =
      std::string("NESTFALL_DEVICE_ID=") + kDevice +
      (dropUser ? " setpriv --reuid=65534 --regid=65534 --clear-groups" : "");
  const fs::path input = temp.path() / "sound-off.txt";
  std::ofstream(input) << "5 click ButtonSound\n";
  // The file was made by the tests' user, and the game may run as another one that has to read it.
  fs::permissions(input, fs::perms::all);
  const std::string arguments =
      "--headless --frames 10 --input '" + input.string() + "' --data-dir '" + data.string() + "'";

  // Both runs click the sound button at frame 5, but this one has nowhere to save the change.
  const auto readOnly = RunGame(arguments, launcher);
  ASSERT_EQ(readOnly.exitStatus, 0) << readOnly.output;
  EXPECT_NE(readOnly.output.find("cannot be written"), std::string::npos) << readOnly.output;
  for (const char* suffix : {"-wal", "-shm", "-journal"}) {
    EXPECT_FALSE(fs::exists(store.string() + suffix)) << suffix << " left beside the store";
  }

  // With only the rights mended, a journal left by the first run would be all that could still get
  // in the way.
  fs::permissions(store, fs::perms::owner_read | fs::perms::owner_write);
  const auto writable = RunGame(arguments, launcher);
  ASSERT_EQ(writable.exitStatus, 0) << writable.output;
  // The game must have no storage trouble to report this time.
  EXPECT_EQ(writable.output.find("Storage:"), std::string::npos) << writable.output;
  Log log;
  log.SetEchoToStderr(false);
  auto database = Database::Open(store, log);
  SqlitePreferenceStore saved(*database);
  Random random(1);
  GuardedPreferences guarded(saved, random, std::string(kDevice) + build_settings::kPrefsKeySuffix);
  guarded.SetCheckKeys(
      {std::begin(build_settings::kPrefsCheckKeys), std::end(build_settings::kPrefsCheckKeys)});
  // The default of 1 is what a missing value would give, so 0 can only come from the second run's
  // save.
  EXPECT_EQ(guarded.GetInt("sound_on_off", 1), 0) << "the sound switch was saved";
  // The progress seeded before both runs is still there; a lost value would read as the default 1.
  EXPECT_EQ(guarded.GetInt("level_cleared", 1), 2);
}

// A home or data folder reached through a symbolic link is common: progress is saved there and
// comes back at the next start.
TEST(HostileStorageTest, AFolderReachedThroughALinkSaves) {
  // Plain function pointers are enough because the lambdas capture nothing. Each row redirects the
  // game one way, by option or by environment, and leaves the other empty.
  struct Case {
    const char* what;
    std::string (*arguments)(const fs::path& linked);
    std::string (*launcher)(const fs::path& linked);
  };
  const Case cases[] = {
      {"the data folder",
       [](const fs::path& linked) { return "--data-dir '" + (linked / "data").string() + "'"; },
       [](const fs::path&) { return std::string(); }},
      {"the home folder", [](const fs::path&) { return std::string(); },
       [](const fs::path& linked) {
         // XDG_DATA_HOME is removed because it could lead the game to a data folder outside HOME.
         return "env -u XDG_DATA_HOME HOME='" + linked.string() + "'";
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TempDirectory temp;
    fs::create_directories(temp.path() / "real");
    fs::create_symlink(temp.path() / "real", temp.path() / "linked");
    const fs::path linked = temp.path() / "linked";
    // The device id stands in front of the row's own launcher, so env passes it on to the game,
    // and both runs share it.
    const std::string launcher =
        std::string("NESTFALL_DEVICE_ID=") + kDevice + " " + c.launcher(linked);
    // Autoplay clears level 1, which opens level 2; that is the progress the next run must find.
    const auto clear = RunGame(
        "--headless --scene 3 --level 1 --autoplay --seed 3 --frames 3000 " + c.arguments(linked),
        launcher);
    ASSERT_EQ(clear.exitStatus, 0) << clear.output;
    EXPECT_EQ(clear.output.find("Storage:"), std::string::npos) << clear.output;
    const fs::path state = temp.path() / "state.json";
    const auto again = RunGame(
        "--headless --frames 3 --dump-state '" + state.string() + "' " + c.arguments(linked),
        launcher);
    ASSERT_EQ(again.exitStatus, 0) << again.output;
    // A new process reads this back. With nothing saved it would be 1, as in the rows above whose
    // store is refused.
    EXPECT_EQ(ReadState(state)["levelCleared"], 2);
  }
}

}  // namespace
}  // namespace nestfall::testing
