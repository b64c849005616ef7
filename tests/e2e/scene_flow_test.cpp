#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "e2e/run_binary.h"
#include "e2e/scene_flow_fixture.h"
#include "shell/game_master.h"

namespace nestfall::testing {
namespace {

/// What a player does in one row of the scene flow.
struct Action {
  enum class Kind { kClick, kBackKey };
  Kind kind;
  const char* button = "";
};

Action ClickOn(const char* button) { return {Action::Kind::kClick, button}; }
constexpr Action kBackKey{Action::Kind::kBackKey};

class SceneFlowTest : public GameScenesTest {
 protected:
  void Do(const Action& action) {
    if (action.kind == Action::Kind::kClick) {
      Click(action.button);
    } else {
      PressBack();
    }
  }
};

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
    EXPECT_EQ(clickVolumes().size(), row.clicks);
    // Only what the button sent; the scene it loads may send its own on starting.
    std::vector<std::string> fromButton;
    for (const SentEvent& event : sent) {
      if (event.scene != row.from) continue;
      fromButton.push_back(event.name);
      EXPECT_FALSE(event.loadPending);
      EXPECT_EQ(event.clicksBefore, 1);
    }
    EXPECT_EQ(fromButton, row.events);
    EXPECT_EQ(engine().time().timeScale, 1);
    EXPECT_FALSE(engine().quitRequested());
  }
}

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

/// The game binary on scripted input, with its progress in a folder of the test's own.
class SceneFlowBinaryTest : public ::testing::Test {
 protected:
  void SetUp() override { dir_ = MakeTempDir("nestfall-flow"); }
  void TearDown() override { std::filesystem::remove_all(dir_); }
  std::string Path(const std::string& name) const { return (dir_ / name).string(); }

  /// Runs the game headless on `script` and returns its state dump.
  std::string Run(const std::string& name, const std::string& script, int frames,
                  const std::string& extra = "") {
    std::ofstream(Path(name + ".txt")) << script;
    const auto run = RunGame("--headless --seed 3 --frames " + std::to_string(frames) +
                             " --data-dir '" + Path("data") + "' --input '" + Path(name + ".txt") +
                             "' --dump-state '" + Path(name + ".json") + "'" + extra);
    EXPECT_EQ(run.exitStatus, 0) << run.output;
    output = run.output;
    return ReadFile(Path(name + ".json"));
  }
  static bool Has(const std::string& text, const std::string& part) {
    return text.find(part) != std::string::npos;
  }

  std::string output;
  std::filesystem::path dir_;
};

TEST_F(SceneFlowBinaryTest, SoundOffAndTheChosenLevelCarryThroughTheScenesAndIntoTheNextLaunch) {
  const std::string first = Run("first",
                                "10 click ButtonSound\n"
                                "20 click ButtonPuzzle\n"
                                "30 click Level_1\n",
                                40);
  EXPECT_TRUE(Has(first, "\"scene\": 3")) << first;
  EXPECT_TRUE(Has(first, "\"soundOnOff\": 0")) << first;
  EXPECT_TRUE(Has(first, "\"currLevel\": 1")) << first;

  const std::string second = Run("second", "", 10);
  EXPECT_TRUE(Has(second, "\"scene\": 0")) << second;
  EXPECT_TRUE(Has(second, "\"soundOnOff\": 0")) << second;
  EXPECT_TRUE(Has(second, "\"soundOffIcon\": true")) << second;
  EXPECT_TRUE(Has(second, "\"soundOnIcon\": false")) << second;

  const std::string map = Run("map", "5 click ButtonPuzzle\n", 15);
  EXPECT_TRUE(Has(map, "\"scene\": 2")) << map;
  EXPECT_TRUE(Has(map, "\"name\": \"Level_1\",\n      \"open\": true")) << map;
  EXPECT_TRUE(Has(map, "\"name\": \"Level_2\",\n      \"open\": false")) << map;
}

TEST_F(SceneFlowBinaryTest, TheBackKeyOnTheHomeScreenEndsTheRunAtOnce) {
  const std::string state = Run("quit", "5 key escape\n", 600);
  EXPECT_TRUE(Has(state, "\"frame\": 6")) << state;
  EXPECT_TRUE(Has(state, "\"scene\": 0")) << state;
}

TEST_F(SceneFlowBinaryTest, TheBackKeyOnTheMapGoesHome) {
  const std::string state = Run("map-back", "5 key escape\n", 10, " --scene 2");
  EXPECT_TRUE(Has(state, "\"scene\": 0")) << state;
}

}  // namespace
}  // namespace nestfall::testing
