/*
 * Drives the leaderboard screen through a whole engine, with scripted input and a game button
 * lying underneath. The fixture reports scores, and the tests open the screen through the games
 * service, play events frame by frame, and look up the screen's objects by name. Click and probe
 * counters tell whether input got through to the game while the screen was open. Every test runs
 * in both installation orders of the services and the UI event system.
 */
#include "platform/services/leaderboard_screen.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "platform/core/engine.h"
#include "platform/input/scripted_input.h"
#include "platform/services/games_services.h"
#include "platform/services/services.h"
#include "platform/ui/canvas.h"
#include "platform/ui/ui_button.h"
#include "platform/ui/ui_event_system.h"
#include "platform/ui/ui_image.h"
#include "platform/ui/ui_rect.h"
#include "platform/ui/ui_text.h"

namespace nestfall {
namespace {

/// Counts the input that reaches the game's scripts.
class InputProbe : public Behaviour {
 public:
  using Behaviour::Behaviour;
  // Adds at most one per frame to each counter, and counts just what is left of the input by the
  // time scripts see it.
  void Update() override {
    backKeys += input().backKeyDown() ? 1 : 0;
    presses += input().pointerDown() ? 1 : 0;
    releases += input().pointerUp() ? 1 : 0;
  }
  int backKeys = 0;
  int presses = 0;
  int releases = 0;
};

using Kind = ScriptedInput::Kind;

/// A game screen with one big button, a probe script and the services, the UI event system
/// installed before or after them (the screen must work either way).
class LeaderboardScreenTest : public ::testing::TestWithParam<bool> {
 protected:
  LeaderboardScreenTest() : engine_(QuietOptions()) {
    engine_.SetScreenSize(540, 960);
    const bool servicesFirst = GetParam();
    // When this has run, the Install call further down finds the services already there and
    // returns the same ones; otherwise that call creates them after the UI event system.
    if (servicesFirst) Services::Install(engine_);
    UiEventSystem::Install(engine_);
    Services& services = Services::Install(engine_);

    GameObject& canvas = engine_.world().CreateObject("Canvas");
    canvas.AddComponent<Canvas>();
    GameObject& play = engine_.world().CreateObject("ButtonPlay", &canvas);
    // The button fills the canvas, so a press at centre_ would click it if the screen let the
    // press through.
    play.AddComponent<UiRect>().Fill();
    play.AddComponent<UiImage>();
    play.AddComponent<UiButton>().onClick = [this] { ++gameClicks_; };
    probe_ = &engine_.world().CreateObject("Probe").AddComponent<InputProbe>();

    // Twelve scores for a list of ten: 10 and 5 drop out and 20 comes tenth. The order matters
    // too, as 5 is reported last and so is the latest.
    for (int score : {50, 700, 10, 20, 90, 80, 70, 60, 40, 30, 25, 5}) {
      services.games().ReportScore(score, "board", {});
    }
    engine_.Step();
  }

  static EngineOptions QuietOptions() {
    EngineOptions options;
    options.logToStderr = false;
    return options;
  }
  LeaderboardScreen& screen() { return Services::Install(engine_).leaderboardScreen(); }
  void Open() { Services::Install(engine_).games().ShowLeaderboardUI("board"); }
  /// Plays the events, frames counted from the next frame, and steps past them.
  void Play(std::vector<ScriptedInput::Event> events, int frames) {
    // An event given frame 0 falls on the first Step below. The count of frames has to exceed the
    // last event's frame, or that event is not played.
    const long next = engine_.time().frameCount() + 1;
    for (auto& event : events) event.frame += next;
    engine_.SetInputSource(std::make_unique<ScriptedInput>(std::move(events)));
    for (int i = 0; i < frames; ++i) engine_.Step();
  }
  // Returns "-" both for a missing object and for one without a text, which is how a test shows
  // that there is no eleventh row.
  std::string Label(const char* name) {
    GameObject* object = engine_.world().Find(name);
    return object && object->GetComponent<UiText>() ? object->GetComponent<UiText>()->text : "-";
  }
  // The counters are never reset, so this covers everything since the fixture was built and can't
  // be used once input has been let through.
  void ExpectNothingReachedTheGame() {
    EXPECT_EQ(gameClicks_, 0);
    EXPECT_EQ(probe_->presses, 0);
    EXPECT_EQ(probe_->releases, 0);
    EXPECT_EQ(probe_->backKeys, 0);
  }

  Engine engine_;
  // Points to a component that belongs to the engine's world; the fixture doesn't own it.
  InputProbe* probe_ = nullptr;
  int gameClicks_ = 0;
  // The middle of the 540 by 960 screen set in the constructor; it is not updated when a test
  // changes the screen size.
  const Vector2 centre_{270, 480};
};

TEST_P(LeaderboardScreenTest, ListsTheTenBestScoresWithTheirDates) {
  Open();
  ASSERT_TRUE(screen().isOpen());
  ASSERT_EQ(screen().rows().size(), 10u);
  EXPECT_EQ(Label("LeaderboardScore1"), "700");
  EXPECT_EQ(Label("LeaderboardScore10"), "20");
  EXPECT_EQ(Label("LeaderboardDate1"), screen().rows()[0].date);
  EXPECT_EQ(Label("LeaderboardScore11"), "-");
}

TEST_P(LeaderboardScreenTest, HighlightsTheLatestScoreOnlyWhileItIsAmongTheShown) {
  // The last report, 5, is below the ten shown: no row is marked.
  Open();
  EXPECT_EQ(engine_.world().Find("LeaderboardLatest"), nullptr);
  for (const auto& row : screen().rows()) EXPECT_FALSE(row.latest);

  // 75 comes fourth, after 700, 90 and 80, and pushes 20 off the list. The screen is still open
  // when Open is called again, so it has to take in the new score.
  Services::Install(engine_).games().ReportScore(75, "board", {});
  Open();
  ASSERT_EQ(screen().rows().size(), 10u);
  for (std::size_t i = 0; i < screen().rows().size(); ++i) {
    EXPECT_EQ(screen().rows()[i].latest, screen().rows()[i].score == 75) << i;
  }
  EXPECT_NE(engine_.world().Find("LeaderboardLatest"), nullptr);
}

TEST_P(LeaderboardScreenTest, TakesEveryPressAndTheBackKeyWhileOpen) {
  Open();
  Play({{0, Kind::kDown, centre_, {}}, {1, Kind::kUp, centre_, {}}}, 3);
  EXPECT_TRUE(screen().isOpen());
  ExpectNothingReachedTheGame();

  // A single frame, so the very key press that closes the screen is checked for not reaching the
  // probe as well.
  Play({{0, Kind::kBackKey, {}, {}}}, 1);
  EXPECT_FALSE(screen().isOpen()) << "the back key closes it";
  ExpectNothingReachedTheGame();

  // The same kinds of input as before, now with the screen closed: this proves that the zeros
  // above came from the screen and not from a probe or button that doesn't work.
  Play({{0, Kind::kBackKey, {}, {}}, {1, Kind::kDown, centre_, {}}, {2, Kind::kUp, centre_, {}}},
       3);
  EXPECT_EQ(probe_->backKeys, 1) << "once closed, input reaches the game again";
  EXPECT_EQ(gameClicks_, 1);
}

TEST_P(LeaderboardScreenTest, ItsOwnButtonClosesIt) {
  Open();
  // Clicks the object by its name, so no position has to be known.
  Play({{0, Kind::kClick, {}, "ButtonCloseLeaderboard"}}, 3);
  EXPECT_FALSE(screen().isOpen());
  EXPECT_EQ(engine_.world().Find("LeaderboardScreen"), nullptr);
  ExpectNothingReachedTheGame();
}

TEST_P(LeaderboardScreenTest, StaysOverTheGameThroughASceneLoad) {
  engine_.scenes().Register(5, "Other", [](Engine&) {});
  Open();
  engine_.scenes().LoadNow(engine_, 5);
  EXPECT_TRUE(screen().isOpen());
  // Being open isn't enough after the load: the screen must still receive input, which closing by
  // the back key shows.
  Play({{0, Kind::kBackKey, {}, {}}}, 1);
  EXPECT_FALSE(screen().isOpen());
}

// On a small or squat screen the rows' texts keep their smallest readable size; they used to run
// into each other there ("2102027-01-02").
TEST_P(LeaderboardScreenTest, EveryColumnHoldsItsTextAtTheSizeItIsDrawnWithinTheCanvas) {
  struct Case {
    int width;
    int height;
  };
  for (const Case c : {Case{540, 960}, Case{360, 480}, Case{844, 390}, Case{1280, 720},
                       Case{3840, 2160}, Case{320, 1000}}) {
    SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
    engine_.SetScreenSize(c.width, c.height);
    Open();
    const float scale = Canvas::ScaleFactor(c.width, c.height);
    const float canvasWidth = Canvas::SizeInReferencePixels(c.width, c.height).x;
    const UiRect& panel = *engine_.world().Find("LeaderboardPanel")->GetComponent<UiRect>();
    EXPECT_LE(panel.size.x, canvasWidth);
    // The columns are visited from left to right, and each must start at or after the right edge
    // of the one before.
    float lastRight = 0;
    for (const char* column :
         {"LeaderboardRank1", "LeaderboardPlayer1", "LeaderboardScore1", "LeaderboardDate1"}) {
      SCOPED_TRACE(column);
      const GameObject& object = *engine_.world().Find(column);
      const UiRect& rect = *object.GetComponent<UiRect>();
      const UiText& text = *object.GetComponent<UiText>();
      // Drawn at its size on this screen, or its smallest; a character is about 0.6 of that.
      const float pixels = std::max(text.fontSize * scale, text.smallestPixels);
      // Dividing by the scale turns screen pixels back into the canvas units of rect.size. Three
      // characters drawn at 11 pixels on a scale of 0.25 need 0.6 * 11 * 3 / 0.25 = 79.2 units, so
      // a small screen asks for wider columns.
      const float needed = 0.6f * pixels * static_cast<float>(text.text.size()) / scale;
      EXPECT_GE(rect.size.x, needed) << text.text;
      EXPECT_GE(rect.anchoredPosition.x, lastRight) << "clear of the column before";
      lastRight = rect.anchoredPosition.x + rect.size.x;
    }
    EXPECT_LE(lastRight, panel.size.x);
    // Closed and stepped past before the next size, so that the lookups by name find the objects
    // laid out for that size.
    screen().Close();
    engine_.Step();
  }
}

// Bool() supplies false and true, and the lambda turns them into readable endings for the test
// names.
INSTANTIATE_TEST_SUITE_P(EitherSystemOrder, LeaderboardScreenTest, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "ServicesFirst" : "UiFirst"; });

}  // namespace
}  // namespace nestfall
