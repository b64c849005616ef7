/*
 * Checks what the game master asks of the games services, the social SDK and analytics, and what
 * it logs about their answers. Test doubles record the calls; a callback given to Launch moves a
 * double into Services, and the test keeps a plain pointer that is good only while that launch's
 * services hold it. Requests are recorded at once, but the games double posts its answers to the
 * main thread queue, so a test has to run Step before it looks for the lines they cause.
 */
#include <gtest/gtest.h>

#include "build_settings.h"
#include "platform/services/analytics.h"
#include "platform/services/games_services.h"
#include "platform/services/local_games_services.h"
#include "platform/services/local_social_sdk.h"
#include "platform/services/social_sdk.h"
#include "platform/storage/database.h"
#include "shell/game_master.h"
#include "shell/game_master_fixture.h"

namespace nestfall {
namespace {

using testing::GameMasterTest;

/// Answers every request, at the next frame, with a fixed outcome, and records the requests.
class ScriptedGamesServices : public GamesServices {
 public:
  ScriptedGamesServices(MainThreadQueue& mainThread, bool succeeds)
      : mainThread_(mainThread), succeeds_(succeeds) {}
  void Activate() override { ++activations; }
  void AuthenticateLocalUser(ResultCallback done) override {
    // The posted callback holds this, so the double has to stay alive until the queue has run it.
    // Posting instead of calling done directly keeps the answer out of the caller's own stack.
    ++signIns;
    mainThread_.Post([this, done] { done(succeeds_); });
  }
  void ReportScore(std::int64_t score, std::string_view leaderboardId,
                   ResultCallback done) override {
    // Recorded before the answer is posted, so a test can compare the reports without running a
    // frame. The id is copied because a view may not outlive the call.
    reports.emplace_back(score, std::string(leaderboardId));
    mainThread_.Post([this, done] { done(succeeds_); });
  }
  void ShowLeaderboardUI(std::string_view leaderboardId) override {
    shown.emplace_back(leaderboardId);
  }

  int activations = 0;
  int signIns = 0;
  std::vector<std::pair<std::int64_t, std::string>> reports;
  std::vector<std::string> shown;

 private:
  MainThreadQueue& mainThread_;
  bool succeeds_;
};

// Social SDK double that answers inside Init itself, unlike the games double. The callback carries
// no result, so the caller has to ask IsInitialized for the outcome.
class ScriptedSocialSdk : public SocialSdk {
 public:
  ScriptedSocialSdk(bool initialized, bool initSucceeds)
      : initialized_(initialized), initSucceeds_(initSucceeds) {}
  [[nodiscard]] bool IsInitialized() const override { return initialized_; }
  void Init(InitCallback onInitComplete, HideCallback) override {
    ++inits;
    // Set before the callback runs, because the callback may ask IsInitialized straight away and
    // must see the new state.
    initialized_ = initSucceeds_;
    onInitComplete();
  }
  void ActivateApp() override { ++activations; }

  int inits = 0;
  int activations = 0;

 private:
  bool initialized_;
  bool initSucceeds_;
};

class RecordingAnalytics : public Analytics {
 public:
  void LogEvent(std::string_view name) override { events.emplace_back(name); }
  std::vector<std::string> events;
};

class GameMasterServicesTest : public GameMasterTest {
 protected:
  // Takes the reference before the move, since the local pointer is empty afterwards. Moving a
  // unique_ptr does not move the object, so the reference stays good while the services own the
  // double.
  ScriptedGamesServices& UseScriptedGames(Services& services, bool succeeds) {
    auto games = std::make_unique<ScriptedGamesServices>(services.mainThread(), succeeds);
    auto& kept = *games;
    services.SetGamesServices(std::move(games));
    return kept;
  }
};

TEST_F(GameMasterServicesTest, SignsInOneScaledSecondAfterTheStartStep) {
  ScriptedGamesServices* games = nullptr;
  Launch([&](Services& services) { games = &UseScriptedGames(services, true); });
  Step(1);
  EXPECT_EQ(games->activations, 1) << "activated in the start step";
  // With the scale at 0, 300 frames add no scaled time, so a delay counted in real time or in
  // frames would sign in here and fail the test.
  engine_->time().timeScale = 0;
  Step(300);
  EXPECT_EQ(games->signIns, 0) << "the delayed call waits while time stands still";
  engine_->time().timeScale = 1;
  // At 60 frames a second, 55 frames are about 0.92 s and the next 10 bring it to about 1.08 s, so
  // the call must fall between the two checks.
  Step(55);
  EXPECT_EQ(games->signIns, 0);
  Step(10);
  EXPECT_EQ(games->signIns, 1);
  EXPECT_EQ(LinesWith("Login Sucess"), 1);
  Step(120);
  EXPECT_EQ(games->signIns, 1) << "no retry";
}

TEST_F(GameMasterServicesTest, EveryOutcomeIsLogged) {
  struct Case {
    bool succeeds;
    const char* signIn;
    const char* report;
  };
  const Case cases[] = {{true, "Login Sucess", "Reported score successfully"},
                        {false, "Login failed", "Failed to report score"}};
  for (const auto& [succeeds, signIn, report] : cases) {
    ScriptedGamesServices* games = nullptr;
    // The init-capture makes an ordinary copy, because a structured binding could not be captured
    // by a lambda before C++20.
    Launch([&, succeeds = succeeds](Services& services) {
      games = &UseScriptedGames(services, succeeds);
    });
    // Long enough for the one-second delay to pass and for the posted answer to arrive in a later
    // frame.
    Step(70);
    EXPECT_EQ(LinesWith(signIn), 1);
    GameMaster::UpdateBestScore(40);
    Step(1);
    EXPECT_EQ(LinesWith(report), 1);
  }
}

TEST_F(GameMasterServicesTest, EveryFinalScoreIsReportedNotOnlyABest) {
  ScriptedGamesServices* games = nullptr;
  Launch([&](Services& services) { games = &UseScriptedGames(services, true); });
  // Sets a best that neither later score beats: 300 and -1 must both be reported, and the best
  // must still be 900.
  GameMaster::BestScore(900);
  GameMaster::UpdateBestScore(300);
  GameMaster::UpdateBestScore(-1);
  const std::vector<std::pair<std::int64_t, std::string>> expected = {
      {300, build_settings::kLeaderboardId}, {-1, build_settings::kLeaderboardId}};
  EXPECT_EQ(games->reports, expected);
  EXPECT_EQ(GameMaster::BestScore(), 900) << "reporting stores nothing";
}

TEST_F(GameMasterServicesTest, ScoresReachTheLocalLeaderboardScreen) {
  Launch();
  Step(1);
  GameMaster::UpdateBestScore(120);
  GameMaster::UpdateBestScore(480);
  Step(1);
  EXPECT_EQ(LinesWith("Reported score successfully"), 2);
  GameMaster::ShowLeaderBoard();
  // On an engine that already has its services, Install serves as the way to reach them: this is
  // the screen ShowLeaderBoard has just opened.
  LeaderboardScreen& screen = Services::Install(*engine_).leaderboardScreen();
  ASSERT_TRUE(screen.isOpen());
  ASSERT_EQ(screen.rows().size(), 2u);
  // The 480 was reported second, so a list in order of arrival would have 120 here.
  EXPECT_EQ(screen.rows()[0].score, 480);
}

TEST_F(GameMasterServicesTest, TheSocialSdkIsInitialisedThenToldTheAppIsActive) {
  struct Case {
    const char* what;
    bool initialized;
    bool initSucceeds;
    int inits;
    int activations;
    const char* line;
  };
  // Init is expected only when the SDK is not yet initialised, and activation only when it ends up
  // initialised. The failing case therefore has one Init and no activation.
  const Case cases[] = {
      {"fresh", false, true, 1, 1, "Social SDK: initialized; the app is active"},
      {"already initialised", true, true, 0, 1,
       "Already initialized, signal an app activation App Event. Now is active app"},
      {"failing", false, false, 1, 0,
       "Social SDK: failed to initialize; check the SDK's resources"},
  };
  for (const auto& c : cases) {
    ScriptedSocialSdk* social = nullptr;
    Launch([&](Services& services) {
      auto sdk = std::make_unique<ScriptedSocialSdk>(c.initialized, c.initSucceeds);
      social = sdk.get();
      services.SetSocialSdk(std::move(sdk));
    });
    Step(1);
    EXPECT_EQ(social->inits, c.inits) << c.what;
    EXPECT_EQ(social->activations, c.activations) << c.what;
    EXPECT_EQ(LinesWith(c.line), 1) << c.what;
    EXPECT_EQ(LinesWith("Social SDK: initializing"), c.inits) << c.what;
  }
}

TEST_F(GameMasterServicesTest, TheLocalSocialSdkActivatesTheAppAtTheNextFrame) {
  Launch();
  Step(1);
  // Casting to a reference throws std::bad_cast if another SDK is installed, so the test cannot go
  // on with the wrong type.
  auto& social = dynamic_cast<LocalSocialSdk&>(Services::Install(*engine_).social());
  EXPECT_EQ(social.activations(), 0);
  // The first step only starts the initialisation; its completion, and with it the activation,
  // comes a frame later.
  Step(1);
  EXPECT_EQ(social.activations(), 1);
  EXPECT_EQ(LinesWith("Social SDK: initialized; the app is active"), 1);
}

TEST_F(GameMasterServicesTest, ASecondGameMasterStartsNoService) {
  ScriptedGamesServices* games = nullptr;
  Launch([&](Services& services) { games = &UseScriptedGames(services, true); });
  Step(1);
  // Loaded before the one-second sign-in is due. The single sign-in counted below shows both that
  // the first game master's delayed call survives the scene change and that the newcomer adds none
  // of its own.
  engine_->scenes().LoadScene(1);
  Step(200);
  EXPECT_EQ(games->activations, 1);
  EXPECT_EQ(games->signIns, 1);
  EXPECT_EQ(LinesWith("Social SDK: initializing"), 1);
}

TEST_F(GameMasterServicesTest, EventsGoToAnalyticsByName) {
  RecordingAnalytics* analytics = nullptr;
  Launch([&](Services& services) {
    auto recording = std::make_unique<RecordingAnalytics>();
    analytics = recording.get();
    services.SetAnalytics(std::move(recording));
  });
  GameMaster::LogEventAction("Click_Ranking");
  GameMaster::LogEventAction("Puzzle_GameClear_12");
  EXPECT_EQ(analytics->events, (std::vector<std::string>{"Click_Ranking", "Puzzle_GameClear_12"}));
}

TEST_F(GameMasterServicesTest, LocalAnalyticsKeepEventsAcrossRuns) {
  Launch();
  GameMaster::LogEventAction("Play_Challenge_Mode");
  GameMaster::LogEventAction("Complete_Challenge");
  // The second launch opens the same storage, so the rows read below were written by the run
  // before. Sorting by id gives them back in the order they were logged.
  Launch();
  auto query = Services::Install(*engine_).database().Prepare(
      "SELECT name FROM analytics_events ORDER BY id");
  std::vector<std::string> names;
  while (query.Step() == Database::Statement::Result::kRow) names.push_back(query.ColumnText(0));
  EXPECT_EQ(names, (std::vector<std::string>{"Play_Challenge_Mode", "Complete_Challenge"}));
}

}  // namespace
}  // namespace nestfall
