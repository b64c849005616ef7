#include <gtest/gtest.h>

#include <regex>

#include "platform/core/engine.h"
#include "platform/services/local_analytics.h"
#include "platform/services/local_games_services.h"
#include "platform/services/local_social_sdk.h"
#include "platform/services/services.h"
#include "platform/storage/database.h"

namespace nestfall {
namespace {

/// An engine without a data folder, so its services keep their tables in memory.
class LocalServicesTest : public ::testing::Test {
 protected:
  // engine_ has to be declared before services_, because the reference is obtained by installing
  // the services on the finished engine.
  LocalServicesTest() : engine_(QuietOptions()), services_(Services::Install(engine_)) {}

  static EngineOptions QuietOptions() {
    EngineOptions options;
    options.logToStderr = false;
    return options;
  }
  // A cast to a reference throws std::bad_cast if another implementation is installed, so a test
  // fails here instead of going on with a null pointer.
  LocalGamesServices& games() { return dynamic_cast<LocalGamesServices&>(services_.games()); }
  // Reads the names in the order of their ids and checks each time on the way: date, T, time with
  // three decimals of a second, and a closing Z.
  std::vector<std::string> EventNames() {
    std::vector<std::string> names;
    auto query =
        services_.database().Prepare("SELECT name, logged_at FROM analytics_events ORDER BY id");
    // Any result but a row ends the loop, so a failed read shows as a list that is too short.
    while (query.Step() == Database::Statement::Result::kRow) {
      names.push_back(query.ColumnText(0));
      EXPECT_TRUE(std::regex_match(query.ColumnText(1),
                                   std::regex(R"(\d{4}-\d\d-\d\dT\d\d:\d\d:\d\d\.\d{3}Z)")))
          << query.ColumnText(1);
    }
    return names;
  }

  Engine engine_;
  Services& services_;
};

TEST_F(LocalServicesTest, InstallsOnceAndKeepsTablesInMemoryWithoutADataFolder) {
  EXPECT_EQ(Services::Of(engine_), &services_);
  EXPECT_FALSE(services_.database().persistent());
  EXPECT_TRUE(engine_.log().lines().empty());
}

TEST_F(LocalServicesTest, SignInAndReportsAnswerOnceAtTheNextFrame) {
  std::vector<std::string> answers;
  // The callbacks hold a reference to answers, which therefore has to outlive the Step that runs
  // them.
  games().AuthenticateLocalUser([&](bool ok) { answers.push_back(ok ? "signed in" : "no"); });
  games().ReportScore(1200, "board", [&](bool ok) { answers.push_back(ok ? "reported" : "no"); });
  EXPECT_TRUE(answers.empty()) << "never within the call";
  engine_.Step();
  EXPECT_EQ(answers, (std::vector<std::string>{"signed in", "reported"}));
  // A second frame shows that an answer once given isn't given again.
  engine_.Step();
  EXPECT_EQ(answers.size(), 2u);
  EXPECT_TRUE(games().signedIn());
}

TEST_F(LocalServicesTest, TheLeaderboardListsTheTenBestOfItsOwnScores) {
  // 3000000000 is more than a signed 32-bit number can hold, and 700 comes twice because equal
  // scores keep a row each. Of the twelve, 20 and 10 fall outside the ten best.
  const std::int64_t reported[] = {50, 700, 10, 700, 3000000000, 20, 90, 80, 70, 60, 40, 30};
  for (std::int64_t score : reported) games().ReportScore(score, "board", {});
  // Would come second if scores of different boards were mixed.
  games().ReportScore(999999, "another board", {});

  const auto rows = games().TopScores("board", LeaderboardScreen::kShownScores);
  std::vector<std::int64_t> scores;
  for (const auto& row : rows) {
    scores.push_back(row.score);
    EXPECT_TRUE(std::regex_match(row.date, std::regex(R"(\d{4}-\d\d-\d\d)"))) << row.date;
    EXPECT_FALSE(row.player.empty());
  }
  EXPECT_EQ(scores, (std::vector<std::int64_t>{3000000000, 700, 700, 90, 80, 70, 60, 50, 40, 30}));
}

TEST_F(LocalServicesTest, AReportThatCannotBeStoredAnswersFalse) {
  // Makes SQLite refuse writes on this connection while reads still work, so each report below
  // fails to be stored.
  ASSERT_TRUE(services_.database().Execute("PRAGMA query_only = 1"));
  std::vector<bool> answers;
  for (int i = 0; i < 3; ++i)
    games().ReportScore(10, "board", [&](bool ok) { answers.push_back(ok); });
  engine_.Step();
  EXPECT_EQ(answers, (std::vector<bool>{false, false, false}));
  // Three failures, yet one line in the log: a failure that repeats isn't logged each time.
  EXPECT_EQ(engine_.log().lines().size(), 1u) << "one line for the failing database";
}

TEST_F(LocalServicesTest, AnalyticsEventsAreAppendedWithTheirTime) {
  for (const char* name : {"Click_Ranking", "Puzzle_GameClear_7", "Click_Ranking"}) {
    services_.analytics().LogEvent(name);
  }
  EXPECT_EQ(EventNames(),
            (std::vector<std::string>{"Click_Ranking", "Puzzle_GameClear_7", "Click_Ranking"}));
}

TEST_F(LocalServicesTest, TheSocialSdkInitialisesAtTheNextFrame) {
  auto& social = dynamic_cast<LocalSocialSdk&>(services_.social());
  int completions = 0;
  bool initialisedWhenCalled = false;
  social.Init(
      [&] {
        ++completions;
        // Read inside the callback, because the SDK must already count as initialised when it
        // reports completion, and not just after the frame.
        initialisedWhenCalled = social.IsInitialized();
      },
      [](bool) {});
  EXPECT_FALSE(social.IsInitialized());
  engine_.Step();
  EXPECT_EQ(completions, 1);
  EXPECT_TRUE(initialisedWhenCalled);
  social.ActivateApp();
  EXPECT_EQ(social.activations(), 1);
}

TEST_F(LocalServicesTest, AReplacedSocialSdkIsNeverCalledBack) {
  int completions = 0;
  services_.social().Init([&] { ++completions; }, [](bool) {});
  // Replaces the SDK while its completion is still waiting for the next frame; that completion has
  // to be dropped, as the object it belongs to is no longer in use.
  services_.SetSocialSdk(std::make_unique<LocalSocialSdk>(services_.mainThread()));
  engine_.Step();
  EXPECT_EQ(completions, 0);
}

}  // namespace
}  // namespace nestfall
