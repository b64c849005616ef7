#include <gtest/gtest.h>

#include <functional>

#include "platform/storage/database.h"
#include "platform/storage/store_files.h"
#include "platform/storage/store_fixture.h"

namespace nestfall::testing {
namespace {

namespace fs = std::filesystem;

const Progress kProgress{5, 4321, "1:3,2:2,3:1,4:3"};
constexpr int kScores = 30;
constexpr int kEvents = 300;

// A store as the game leaves it: progress, scores and events, all in the file itself.
void MakeStore(const fs::path& file) {
  Log log;
  log.SetEchoToStderr(false);
  auto database = Database::Open(file, log);
  ASSERT_TRUE(database->persistent());
  WriteProgress(*database, kProgress);
  Database::Transaction transaction(*database);
  auto score = database->Prepare(
      "INSERT INTO leaderboard (leaderboard_id, player, score) VALUES ('board', ?1, ?2)");
  for (int i = 0; i < kScores; ++i) {
    score.Bind(1, "player" + std::to_string(i)).Bind(2, i * 10);
    ASSERT_EQ(score.Step(), Database::Statement::Result::kDone);
    score.Reset();
  }
  auto event = database->Prepare("INSERT INTO analytics_events (name) VALUES (?1)");
  for (int i = 0; i < kEvents; ++i) {
    event.Bind(1, "Click_Play_Puzzle_Mode_" + std::to_string(i));
    ASSERT_EQ(event.Step(), Database::Statement::Result::kDone);
    event.Reset();
  }
  ASSERT_TRUE(transaction.Commit());
}

// Runs SQL on the file as an outside tool would, leaving no journal beside it.
void Edit(const fs::path& file, const std::string& sql) {
  Log log;
  log.SetEchoToStderr(false);
  auto database = Database::OpenCopy(file, log);
  ASSERT_TRUE(database->Execute("PRAGMA journal_mode=DELETE"));
  ASSERT_TRUE(database->ExecuteScript(sql)) << database->LastError();
}

void ReplaceOnce(const fs::path& file, const std::string& from, const std::string& to) {
  std::string bytes = ReadBytes(file);
  const std::size_t at = bytes.find(from);
  ASSERT_NE(at, std::string::npos) << from;
  bytes.replace(at, from.size(), to);
  WriteBytes(file, bytes);
}

// The pages of a table, by the database's own page statistics.
std::vector<std::int64_t> PagesOf(const fs::path& file, const std::string& table,
                                  const std::string& type) {
  Log log;
  log.SetEchoToStderr(false);
  // Read from a copy, so that nothing is made beside the file itself.
  std::string error;
  const ScratchCopy copy(file, {}, error);
  auto database = Database::OpenCopy(copy.store(), log);
  auto pages = database->Prepare(
      "SELECT pageno FROM dbstat WHERE name = ?1 AND pagetype = ?2 ORDER BY pageno");
  pages.Bind(1, table).Bind(2, type);
  std::vector<std::int64_t> found;
  while (pages.Step() == Database::Statement::Result::kRow) found.push_back(pages.ColumnInt(0));
  return found;
}

void SpoilPage(const fs::path& file, std::int64_t page) {
  constexpr std::size_t kPage = 4096;
  std::string bytes = ReadBytes(file);
  const std::size_t at = static_cast<std::size_t>(page - 1) * kPage;
  ASSERT_LE(at + kPage, bytes.size());
  for (std::size_t i = 0; i < kPage; ++i) bytes[at + i] = static_cast<char>(i * 131 + 7);
  WriteBytes(file, bytes);
}

// A file cut short anywhere, in the middle of a page too, opens in good time with every
// preference and whatever rows it still holds: damaged pages can hand rows back out of order,
// or without end, and salvage takes each row once.
TEST(DamagedStoreTest, AFileCutShortAnywhereKeepsItsProgress) {
  TempDirectory folder;
  const fs::path whole = folder.path() / "whole" / "nestfall.sqlite3";
  MakeStore(whole);
  {
    Log log;
    log.SetEchoToStderr(false);
    auto database = Database::Open(whole, log);
    ASSERT_TRUE(database->ExecuteScript(
        "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 3000) "
        "INSERT INTO analytics_events (name) SELECT 'Click_Ranking' FROM n"));
  }
  const std::string bytes = ReadBytes(whole);
  const auto leaves = PagesOf(whole, "analytics_events", "leaf");
  ASSERT_GE(leaves.size(), 10u);
  for (std::size_t leaf = 0; leaf < leaves.size(); leaf += 1) {
    for (const std::size_t into :
         {std::size_t{0}, std::size_t{700}, std::size_t{1777}, std::size_t{3000}}) {
      const std::size_t cut = static_cast<std::size_t>(leaves[leaf] - 1) * 4096 + into;
      SCOPED_TRACE("cut after " + std::to_string(cut) + " bytes");
      const fs::path file = folder.path() / "cut" / "nestfall.sqlite3";
      fs::remove_all(file.parent_path());
      WriteBytes(file, bytes.substr(0, cut));
      Log log;
      log.SetEchoToStderr(false);
      auto database = Database::Open(file, log);
      EXPECT_EQ(ReadProgress(*database), kProgress);
      EXPECT_LE(QueryInt(*database, "SELECT count(*) FROM analytics_events"), kEvents + 3000);
    }
  }
}

// One damaged store per row: how it is damaged, and what the game keeps of it. Every damaged
// file is kept aside exactly as it was found, and the fresh store holds every row that reads.
TEST(DamagedStoreTest, EveryRowThatStillReadsIsKeptAndTheFileIsSetAsideAsFound) {
  struct Case {
    const char* what;
    std::function<void(const fs::path&)> damage;
    Progress progress;
    int scores;
    // Events kept, at least and at most.
    int fewestEvents;
    int mostEvents;
    const char* logged;
    bool setAside;
  };
  const Case cases[] = {
      {"a changed byte in the statement of the preferences table",
       [](const fs::path& f) { ReplaceOnce(f, "PRIMARY KEY, value", "PRXMARY KEY, value"); },
       kProgress, kScores, kEvents, kEvents, "is damaged", true},
      {"a column renamed in the statement of the preferences table",
       [](const fs::path& f) { ReplaceOnce(f, "KEY, value)", "KEY, valuf)"); }, kProgress, kScores,
       kEvents, kEvents, "is not made as the game makes it", true},
      {"the preferences table dropped", [](const fs::path& f) { Edit(f, "DROP TABLE prefs"); },
       Progress{}, kScores, kEvents, kEvents, "the table prefs is missing", true},
      {"the leaderboard table dropped",
       [](const fs::path& f) { Edit(f, "DROP TABLE leaderboard"); }, kProgress, 0, kEvents, kEvents,
       "the table leaderboard is missing", true},
      {"the score index made on another column",
       [](const fs::path& f) {
         Edit(f,
              "DROP INDEX leaderboard_by_score; "
              "CREATE INDEX leaderboard_by_score ON leaderboard (player)");
       },
       kProgress, kScores, kEvents, kEvents, "indexes of the table leaderboard", true},
      {"a page of events overwritten",
       [](const fs::path& f) {
         const auto leaves = PagesOf(f, "analytics_events", "leaf");
         ASSERT_GE(leaves.size(), 3u);
         SpoilPage(f, leaves[1]);
       },
       kProgress, kScores, kEvents / 2, kEvents - 1, "is damaged", true},
      {"the file cut short in its events",
       [](const fs::path& f) {
         const auto leaves = PagesOf(f, "analytics_events", "leaf");
         ASSERT_GE(leaves.size(), 3u);
         fs::resize_file(f, static_cast<std::uintmax_t>(leaves.back() - 1) * 4096);
       },
       kProgress, kScores, kEvents / 2, kEvents - 1, "is damaged", true},
      {"an index that no longer matches its table",
       [](const fs::path& f) {
         // One letter of a key in the index, so that the row is there but not found by it.
         constexpr std::size_t kPage = 4096;
         const std::size_t at =
             static_cast<std::size_t>(PagesOf(f, "leaderboard_by_score", "leaf").at(0) - 1) * kPage;
         std::string bytes = ReadBytes(f);
         const std::size_t key = bytes.find("board", at);
         ASSERT_LT(key, at + kPage);
         bytes[key + 4] = 'e';
         WriteBytes(f, bytes);
       },
       kProgress, kScores, kEvents, kEvents, "had a damaged index", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TempDirectory folder;
    const fs::path file = folder.path() / "nestfall.sqlite3";
    MakeStore(file);
    c.damage(file);
    const std::string found = ReadBytes(file);
    Log log;
    log.SetEchoToStderr(false);
    {
      auto database = Database::Open(file, log);
      ASSERT_TRUE(database->persistent());
      EXPECT_EQ(ReadProgress(*database), c.progress);
      EXPECT_EQ(QueryInt(*database, "SELECT count(*) FROM leaderboard"), c.scores);
      const std::int64_t events = QueryInt(*database, "SELECT count(*) FROM analytics_events");
      EXPECT_GE(events, c.fewestEvents);
      EXPECT_LE(events, c.mostEvents);
      EXPECT_EQ(QueryInt(*database, "PRAGMA application_id"), Database::kApplicationId);
    }
    ASSERT_EQ(log.lines().size(), 1u) << log.lines().back();
    EXPECT_NE(log.lines()[0].find(c.logged), std::string::npos) << log.lines()[0];

    std::vector<fs::path> aside;
    for (const auto& entry : fs::directory_iterator(folder.path())) {
      if (entry.path().filename().string().starts_with("nestfall.sqlite3.damaged-")) {
        aside.push_back(entry.path());
      }
    }
    if (c.setAside) {
      ASSERT_EQ(aside.size(), 1u);
      EXPECT_TRUE(ReadBytes(aside[0]) == found) << "kept exactly as it was found";
    } else {
      EXPECT_TRUE(aside.empty());
    }
    // What takes the file's place opens as a sound store of the game's.
    log.Clear();
    Database::Open(file, log);
    EXPECT_TRUE(log.lines().empty()) << log.lines().front();
  }
}

}  // namespace
}  // namespace nestfall::testing
