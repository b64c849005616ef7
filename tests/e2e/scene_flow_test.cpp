/*
 * Checks which scene each step of the game leads to, and what survives the move. The first half
 * runs the engine inside the test: a case launches a scene, clicks buttons or presses back, then
 * reads the live controllers, the panels shown, the time scale and GameMaster. The second half
 * starts the game binary on a script of timed inputs and reads the state it dumps at the end.
 * Progress outlives a launch within a test, and several cases depend on that to set up a level or
 * to look at what was stored.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <regex>
#include <string>
#include <vector>

#include "autoplay/autoplayer.h"
#include "dumped_state.h"
#include "e2e/run_binary.h"
#include "e2e/scene_flow_fixture.h"
#include "endless/cannon_controller.h"
#include "endless/game_controller.h"
#include "platform/ui/ui_button.h"
#include "puzzle/adventure_controller.h"
#include "puzzle/cannon_adventure_controller.h"
#include "puzzle/puzzle_view.h"
#include "shell/game_master.h"

namespace nestfall::testing {
namespace {

/// What a player does in one row of the scene flow.
struct Action {
  enum class Kind { kClick, kBackKey };
  Kind kind;
  // Stays empty for the back key, since Do reads it for clicks alone.
  const char* button = "";
};

Action ClickOn(const char* button) { return {Action::Kind::kClick, button}; }
constexpr Action kBackKey{Action::Kind::kBackKey};

// Adds to GameScenesTest the steps that take more than one click: opening a level, losing the
// endless round and clearing a puzzle level. The tables below combine these as setups with the
// action under test.
class SceneFlowTest : public GameScenesTest {
 protected:
  // Both limits are upper bounds for loops that stop as soon as the outcome is seen, so a quick
  // round costs few frames and a round that never ends still fails the test.
  static constexpr int kLongestClearFrames = 6000;
  static constexpr int kLongestLossFrames = 12000;

  void Do(const Action& action) {
    if (action.kind == Action::Kind::kClick) {
      Click(action.button);
    } else {
      PressBack();
    }
  }

  /// Opens the level from the map, as a player does.
  void PlayLevel(int level) {
    // The level is entered in the running game, then the map is launched again so that it is built
    // from the new value. LevelCleared holds the highest open level: with 1 the first level can be
    // clicked, and clearing it raises the value to 2.
    Launch(kLevelMapScene);
    GameMaster::LevelCleared(level);
    Launch(kLevelMapScene);
    Click("Level_" + std::to_string(level));
    ASSERT_EQ(scene(), kPuzzleScene);
  }
  // Reads the static on each call instead of keeping a reference, so a test that has loaded the
  // scene again gets the controller registered at that moment.
  AdventureController& round() {
    AdventureController* live = AdventureController::staticScript.Get();
    EXPECT_NE(live, nullptr);
    return *live;
  }
  GameController& endless() {
    GameController* live = GameController::staticScript.Get();
    EXPECT_NE(live, nullptr);
    return *live;
  }
  // The cannon is a component on the same object as the controller; its enabled flag tells whether
  // the round accepts shots.
  bool EndlessCannonOn() {
    return endless().gameObject().GetComponent<CannonController>()->enabled;
  }
  /// Lets the endless wall come down unanswered until the round is over.
  void LoseEndlessRound() {
    // The flag is tested before each step, so a round that is already over takes no frame here.
    for (int frame = 0; frame < kLongestLossFrames && !endless().isGameOver; ++frame) Step();
    ASSERT_TRUE(endless().isGameOver);
    // One more frame passes after the flag is seen, before the caller turns to the game-over
    // panel.
    Step();
  }

  /// Lets the autoplayer clear the level in play and waits for the clear panel's buttons.
  void ClearLevel() {
    // The autoplayer takes the place of the engine's input source and decides its moves from what
    // LookAtPuzzleRound reports of the round.
    engine().SetInputSource(std::make_unique<Autoplayer>(LookAtPuzzleRound));
    for (int frame = 0; frame < kLongestClearFrames; ++frame) {
      Step();
      // No centre is found for the button until the clear panel offers it, which makes it the sign
      // that the level is won.
      if (engine().FindButtonCentre("PanelGameClear/ButtonNext")) break;
    }
    ASSERT_TRUE(engine().FindButtonCentre("PanelGameClear/ButtonNext"));
    // The button can be found some time before the test should use it, so another 60 frames go by,
    // one second at 60 frames a second.
    Step(60);
  }
};

// Each row is a launch, one action and its expected result. A button is expected to make one click
// sound and a back key none, and the two mode buttons also report an event.
TEST_F(SceneFlowTest, EveryLoadFromTheHomeScreenAndTheLevelMapLeadsWhereItShould) {
  struct Row {
    const char* what;
    int from;
    Action action;
    int loads;
    std::size_t clicks;
    std::vector<std::string> events;
  };
  const Row rows[] = {
      {"endless button",
       kHomeScene,
       ClickOn("ButtonEndless"),
       kEndlessScene,
       1,
       {"Click_Play_Challenger_Mode"}},
      {"puzzle button",
       kHomeScene,
       ClickOn("ButtonPuzzle"),
       kLevelMapScene,
       1,
       {"Click_Play_Puzzle_Mode"}},
      {"a level button", kLevelMapScene, ClickOn("Level_1"), kPuzzleScene, 1, {}},
      {"home button of the map", kLevelMapScene, ClickOn("ButtonHome"), kHomeScene, 1, {}},
      {"back key on the map", kLevelMapScene, kBackKey, kHomeScene, 0, {}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    Launch(row.from);
    Do(row.action);
    EXPECT_EQ(scene(), row.loads);
    // No earlier count is subtracted here, unlike in the endless and puzzle tables, because
    // nothing is clicked between the launch and the action.
    EXPECT_EQ(clickVolumes().size(), row.clicks);
    // Only what the button sent; the scene it loads may send its own on starting.
    std::vector<std::string> fromButton;
    for (const SentEvent& event : sent) {
      if (event.scene != row.from) continue;
      fromButton.push_back(event.name);
      // These two checks fix the order inside a button's handler: the click is counted first, then
      // the event is sent, and the scene load is requested last. An event sent after the request
      // would show loadPending as true.
      EXPECT_FALSE(event.loadPending);
      EXPECT_EQ(event.clicksBefore, 1);
    }
    EXPECT_EQ(fromButton, row.events);
    EXPECT_EQ(engine().time().timeScale, 1);
    EXPECT_FALSE(engine().quitRequested());
  }
}

// The same key has two meanings, so both are tried in one case. The second launch must also start
// without the quit request left by the first half, or the last pair of checks would fail.
TEST_F(SceneFlowTest, TheBackKeyQuitsFromHomeAndGoesHomeFromTheMap) {
  Launch(kHomeScene);
  PressBack();
  EXPECT_TRUE(engine().quitRequested());
  EXPECT_EQ(scene(), kHomeScene);

  Launch(kLevelMapScene);
  PressBack();
  EXPECT_FALSE(engine().quitRequested());
  EXPECT_EQ(scene(), kHomeScene);
}

// The path enters the home scene three times: at launch, by the map's home button and by the back
// key. A scene that added its own GameMaster on loading would leave a count above one, and a fresh
// one taking over could lose the sound setting made at the start.
TEST_F(SceneFlowTest, ARoundTripKeepsOneGameMasterAndItsSettings) {
  Launch();
  Click("ButtonSound");
  Click("ButtonPuzzle");
  Click("ButtonHome");
  Click("ButtonPuzzle");
  PressBack();
  EXPECT_EQ(scene(), kHomeScene);
  EXPECT_EQ(world().CountObjectsWith<GameMaster>(), 1);
  EXPECT_EQ(GameMaster::SoundOnOff(), 0);
  EXPECT_TRUE(Shown("SoundOffIcon"));
  EXPECT_FALSE(Shown("SoundOnIcon"));
}

// Each row brings a new endless round to a standstill, by pausing or by losing, and then leaves it
// in one way. Setups and actions are lambdas because some need a whole helper and others a single
// click.
TEST_F(SceneFlowTest, EveryLoadFromTheEndlessRoundLeadsHomeOrIntoANewRound) {
  const std::function<void()> pause = [this] { Click("ButtonPause"); };
  const std::function<void()> lose = [this] { LoseEndlessRound(); };
  struct Row {
    const char* what;
    std::function<void()> before;
    std::function<void()> action;
    int loads;
    std::size_t clicks;
  };
  const Row rows[] = {
      {"home button of the pause panel", pause, [this] { Click("PanelGamePause/ButtonHome"); },
       kHomeScene, 1},
      {"home button of the game-over panel", lose, [this] { Click("PanelGameOver/ButtonHome"); },
       kHomeScene, 1},
      {"a button bound to ReturnHome", pause,
       [this] {
         // Calling the method by name goes round the button, so no click is expected. The frames
         // in which the load takes place have to be stepped by hand as well.
         ASSERT_TRUE(endless().CallByName("ReturnHome"));
         Step(2);
       },
       kHomeScene, 0},
      {"replay button", lose, [this] { Click("PanelGameOver/ButtonReplay"); }, kEndlessScene, 1},
      {"back key while paused", pause, [this] { PressBack(); }, kHomeScene, 0},
      {"back key after game over", lose, [this] { PressBack(); }, kHomeScene, 0},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    Launch();
    Click("ButtonEndless");
    ASSERT_EQ(scene(), kEndlessScene);
    row.before();
    // Holds for both setups: a paused round and a lost one each stop game time.
    EXPECT_EQ(engine().time().timeScale, 0);
    // Taken after the setup, because the endless button and the pause button have already added
    // their clicks.
    const std::size_t clicksBefore = clickVolumes().size();
    row.action();
    EXPECT_EQ(scene(), row.loads);
    EXPECT_EQ(clickVolumes().size() - clicksBefore, row.clicks);
    // Time stood at 0 before the action. A load that did not set it back would leave the next
    // scene frozen.
    EXPECT_EQ(engine().time().timeScale, 1);
    // Replay loads the scene the round is already in, so the scene number alone cannot show that
    // anything happened. The hidden panel, the cleared flag and the enabled cannon show that a new
    // round began.
    if (row.loads == kEndlessScene) {
      EXPECT_FALSE(Shown("PanelGameOver"));
      EXPECT_FALSE(endless().isGameOver);
      EXPECT_TRUE(EndlessCannonOn());
    }
  }
}

// The first press must leave the scene loaded and only pause it; the second, made while paused,
// loads the home scene and sets time going again.
TEST_F(SceneFlowTest, TheBackKeyInTheEndlessRoundPausesThenLeavesForHome) {
  Launch();
  Click("ButtonEndless");
  PressBack();
  EXPECT_EQ(scene(), kEndlessScene);
  EXPECT_EQ(endless().gameStatus, GameController::kPaused);
  EXPECT_TRUE(Shown("PanelGamePause"));
  EXPECT_FALSE(EndlessCannonOn());
  EXPECT_EQ(engine().time().timeScale, 0);

  PressBack();
  EXPECT_EQ(scene(), kHomeScene);
  EXPECT_EQ(engine().time().timeScale, 1);
}

// Works like the endless table, with two differences: the way out of a level is the map instead of
// the home screen, and the current level is checked too.
TEST_F(SceneFlowTest, EveryLoadFromThePuzzleRoundLeadsBackToItOrToTheMap) {
  using Setup = std::function<void()>;
  const Setup pause = [this] { Click("ButtonPause"); };
  const Setup clear = [this] { ClearLevel(); };
  struct Row {
    const char* what;
    Setup before;
    std::function<void()> action;
    int loads;
    std::size_t clicks;
    // Stays 1 when the player leaves or replays level 1, and becomes 2 through the next-level
    // button.
    int currLevel;
    bool replays = false;  // the same level again, with its panels hidden and the cannon on
  };
  const Row rows[] = {
      {"home button of the pause panel", pause, [this] { Click("PanelGamePause/ButtonHome"); },
       kLevelMapScene, 1, 1},
      {"home button of the clear panel", clear, [this] { Click("PanelGameClear/ButtonHome"); },
       kLevelMapScene, 1, 1},
      {"a button bound to ReturnHome", pause,
       [this] {
         ASSERT_TRUE(round().CallByName("ReturnHome"));
         Step(2);
       },
       kLevelMapScene, 0, 1},
      {"replay button of the pause panel", pause, [this] { Click("PanelGamePause/ButtonReplay"); },
       kPuzzleScene, 1, 1, true},
      {"next-level button", clear, [this] { Click("PanelGameClear/ButtonNext"); }, kPuzzleScene, 1,
       2},
      {"back key while paused", pause, [this] { PressBack(); }, kLevelMapScene, 0, 1},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    // Starts over from level 1 for each row, so the row that moves on to level 2 does not affect
    // the one after it.
    PlayLevel(1);
    row.before();
    const std::size_t clicksBefore = clickVolumes().size();
    row.action();
    EXPECT_EQ(scene(), row.loads);
    EXPECT_EQ(clickVolumes().size() - clicksBefore, row.clicks);
    EXPECT_EQ(engine().time().timeScale, 1);
    EXPECT_EQ(GameMaster::CurrLevel(), row.currLevel);
    // As with the endless replay, the scene number is the same before and after, so the panels and
    // the cannon have to prove the restart. The next-level row also stays in this scene, but its
    // current level tells it apart.
    if (row.replays) {
      EXPECT_FALSE(Shown("PanelGameOver"));
      EXPECT_FALSE(Shown("PanelGamePause"));
      EXPECT_TRUE(round().gameObject().GetComponent<CannonAdventureController>()->enabled);
    }
  }
}

// The puzzle counterpart of the endless back-key case: pause first, then the map.
TEST_F(SceneFlowTest, TheBackKeyInAPuzzleLevelPausesThenLeavesForTheMap) {
  PlayLevel(1);
  PressBack();
  EXPECT_EQ(scene(), kPuzzleScene);
  EXPECT_EQ(round().gameStatus, AdventureController::kPaused);
  EXPECT_TRUE(Shown("PanelGamePause"));
  EXPECT_EQ(engine().time().timeScale, 0);

  PressBack();
  EXPECT_EQ(scene(), kLevelMapScene);
  EXPECT_EQ(engine().time().timeScale, 1);
}

TEST_F(SceneFlowTest, TheBackKeyDoesNothingInAPuzzleLevelThatIsOverOrCleared) {
  // Two ways for a level to end: a real clear by the autoplayer, and a loss made by setting the
  // flag directly, which saves playing a level until it is lost.
  const std::function<void()> ends[] = {
      [this] { ClearLevel(); },
      [this] { round().isGameOver = true; },
  };
  for (const auto& end : ends) {
    PlayLevel(1);
    end();
    // Recorded instead of assumed hidden, so the check is that the presses change nothing.
    const bool pauseShown = Shown("PanelGamePause");
    // Two presses are needed. In a level still in play the first pauses and the second leaves for
    // the map, so this pair would expose either step.
    PressBack();
    PressBack();
    EXPECT_EQ(scene(), kPuzzleScene);
    EXPECT_EQ(Shown("PanelGamePause"), pauseShown);
    EXPECT_NE(round().gameStatus, AdventureController::kPaused);
  }
}

// Plays one level between two launches. After the second launch the sound switch, the stars and
// the opened level can come only from what was stored.
TEST_F(SceneFlowTest, AClearedLevelShowsOnTheMapAndTheNextLaunchKeepsEverything) {
  Launch();
  Click("ButtonSound");
  Click("ButtonPuzzle");
  Click("Level_1");
  ClearLevel();
  Click("PanelGameClear/ButtonHome");
  ASSERT_EQ(scene(), kLevelMapScene);
  // The number of stars depends on how well the autoplayer did, so it is read here and used below
  // to build the icon's name: 2 stars give "ListLevel/Level_1/star2".
  const int stars = GameMaster::GetLevelStar(1);
  EXPECT_GE(stars, 1);
  EXPECT_LE(stars, 3);

  Launch();
  EXPECT_EQ(GameMaster::SoundOnOff(), 0);
  EXPECT_TRUE(Shown("SoundOffIcon"));
  EXPECT_FALSE(Shown("SoundOnIcon"));
  Click("ButtonPuzzle");
  ASSERT_EQ(scene(), kLevelMapScene);
  EXPECT_EQ(Shown("ListLevel/Level_1/star" + std::to_string(stars)), true);
  EXPECT_EQ(Shown("ListLevel/Level_1/star1BG"), false);
  // Clearing level 1 opens level 2 and nothing beyond it.
  EXPECT_TRUE(world().Find("Level_2")->GetComponent<UiButton>()->interactable);
  EXPECT_FALSE(world().Find("Level_3")->GetComponent<UiButton>()->interactable);
}

/// The game binary on scripted input, with its progress in a folder of the test's own.
class SceneFlowBinaryTest : public ::testing::Test {
 protected:
  void SetUp() override { dir_ = MakeTempDir("nestfall-flow"); }
  void TearDown() override { std::filesystem::remove_all(dir_); }
  std::string Path(const std::string& name) const { return (dir_ / name).string(); }

  /// Runs the game headless on `script` and returns its state dump.
  nlohmann::json Run(const std::string& name, const std::string& script, int frames,
                     const std::string& extra = "") {
    // The stream is a temporary, so the file is flushed and closed at the end of this statement,
    // before the game opens it.
    std::ofstream(Path(name + ".txt")) << script;
    // Script and dump are named after the run, but the data folder is the same for all runs of a
    // test, so a later run continues from what an earlier one stored. The extra options are
    // appended as they are and must begin with a space.
    const auto run = RunGame("--headless --seed 3 --frames " + std::to_string(frames) +
                             " --data-dir '" + Path("data") + "' --input '" + Path(name + ".txt") +
                             "' --dump-state '" + Path(name + ".json") + "'" + extra);
    EXPECT_EQ(run.exitStatus, 0) << run.output;
    output = run.output;
    return ReadState(Path(name + ".json"));
  }

  // What the last run printed.
  std::string output;
  std::filesystem::path dir_;
};

// Four launches share one data folder: one sets the choices, one clears the level, and two look at
// the home screen and the map. The order matters, as the last two make no progress of their own.
TEST_F(SceneFlowBinaryTest, PlayerChoicesAndAClearedLevelCarryIntoTheNextLaunch) {
  // Sound off, into level 1 from the map, then back out through the pause panel to the map.
  nlohmann::json first = Run("first",
                             "10 click ButtonSound\n"
                             "20 click ButtonPuzzle\n"
                             "30 click Level_1\n"
                             "60 key escape\n"
                             "70 key escape\n",
                             80);
  // The escape on frame 60 pauses the level and the one on frame 70 leaves it, so by frame 80 the
  // map is loaded and time runs again.
  EXPECT_EQ(first["scene"], 2) << first.dump(2);
  EXPECT_EQ(first["timeScale"], 1) << first.dump(2);
  EXPECT_EQ(first["soundOnOff"], 0) << first.dump(2);
  EXPECT_EQ(first["currLevel"], 1) << first.dump(2);

  // The autoplayer clears level 1.
  nlohmann::json cleared = Run("clear", "", 2400, " --scene 3 --level 1 --autoplay");
  // The value names the highest open level, hence 2 after level 1 is cleared.
  EXPECT_EQ(cleared["levelCleared"], 2) << cleared.dump(2);
  const std::string record = cleared["levelStars"].get<std::string>();
  // Fatal on a mismatch, because the next line takes the third character as a digit. For "1:3"
  // that character is '3', which gives 3 stars.
  ASSERT_TRUE(std::regex_match(record, std::regex("1:[1-3]"))) << record;
  const int stars = record[2] - '0';

  nlohmann::json home = Run("home", "", 10);
  EXPECT_EQ(home["scene"], 0) << home.dump(2);
  EXPECT_EQ(home["soundOnOff"], 0) << home.dump(2);
  EXPECT_EQ(home["home"]["soundOffIcon"], true) << home.dump(2);
  EXPECT_EQ(home["home"]["soundOnIcon"], false) << home.dump(2);

  nlohmann::json map = Run("map", "5 click ButtonPuzzle\n", 15);
  EXPECT_EQ(map["scene"], 2) << map.dump(2);
  // Guards the three indexed reads that follow.
  ASSERT_GE(map["levelMap"].size(), 3u) << map.dump(2);
  // Compares the whole entry, so a field added to the dump's map entries has to be added here too.
  EXPECT_EQ(map["levelMap"][0],
            nlohmann::json({{"name", "Level_1"}, {"open", true}, {"stars", stars}}));
  EXPECT_EQ(map["levelMap"][1],
            nlohmann::json({{"name", "Level_2"}, {"open", true}, {"stars", 0}}));
  EXPECT_EQ(map["levelMap"][2]["name"], "Level_3");
  EXPECT_EQ(map["levelMap"][2]["open"], false);
}

TEST_F(SceneFlowBinaryTest, FromTheMapIntoALevelAndBackThroughItsPausePanel) {
  nlohmann::json state = Run("back",
                             "5 click ButtonPuzzle\n"
                             "15 click Level_1\n"
                             "40 key escape\n"
                             "50 key escape\n",
                             60);
  EXPECT_EQ(state["scene"], 2) << state.dump(2);
  EXPECT_EQ(state["timeScale"], 1) << state.dump(2);
  EXPECT_EQ(state["currLevel"], 1) << state.dump(2);
}

TEST_F(SceneFlowBinaryTest, IntoTheEndlessRoundAndBackHomeWithTheBackKey) {
  // The first run ends between the two escapes to catch the paused state. The second repeats the
  // same input and adds the escape that leaves.
  nlohmann::json paused = Run("paused",
                              "5 click ButtonEndless\n"
                              "30 key escape\n",
                              40);
  EXPECT_EQ(paused["scene"], 1) << paused.dump(2);
  EXPECT_EQ(paused["timeScale"], 0) << paused.dump(2);

  nlohmann::json home = Run("home",
                            "5 click ButtonEndless\n"
                            "30 key escape\n"
                            "40 key escape\n",
                            50);
  EXPECT_EQ(home["scene"], 0) << home.dump(2);
  EXPECT_EQ(home["timeScale"], 1) << home.dump(2);
}

TEST_F(SceneFlowBinaryTest, TheBackKeyOnTheHomeScreenEndsTheRunAtOnce) {
  nlohmann::json state = Run("quit", "5 key escape\n", 600);
  // The key comes on frame 5 and the run stops with the counter at 6, far short of the 600 frames
  // asked for.
  EXPECT_EQ(state["frame"], 6) << state.dump(2);
  EXPECT_EQ(state["scene"], 0) << state.dump(2);
}

TEST_F(SceneFlowBinaryTest, TheBackKeyOnTheMapGoesHome) {
  // Starts directly in the map scene, so the key is the sole input needed.
  nlohmann::json state = Run("map-back", "5 key escape\n", 10, " --scene 2");
  EXPECT_EQ(state["scene"], 0) << state.dump(2);
}

TEST_F(SceneFlowBinaryTest, TheHomeScreenPictureShowsTheSoundSwitchAsItIs) {
  // The order of the three runs matters. The second stores the sound as off, so the same click in
  // the third turns it on again.
  Run("sound-on", "", 5, " --screenshot '" + Path("on.png") + "'");
  Run("sound-off", "1 click ButtonSound\n", 5, " --screenshot '" + Path("off.png") + "'");
  const std::string on = ReadFile(Path("on.png"));
  const std::string off = ReadFile(Path("off.png"));
  // A result of 0 from rfind with position 0 means the text starts with the given bytes.
  EXPECT_EQ(on.rfind("\x89PNG", 0), 0u);
  EXPECT_EQ(off.rfind("\x89PNG", 0), 0u);
  // The switch is the difference between the two runs, so equal files would mean that the picture
  // does not show it.
  EXPECT_NE(on, off);
  // Back on: the same picture as before the switch was touched.
  Run("sound-on-again", "1 click ButtonSound\n", 5, " --screenshot '" + Path("again.png") + "'");
  EXPECT_EQ(ReadFile(Path("again.png")), on);
}

}  // namespace
}  // namespace nestfall::testing
