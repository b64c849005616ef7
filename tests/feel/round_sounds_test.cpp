#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "e2e/scene_flow_fixture.h"
#include "endless/game_controller.h"
#include "shell/game_master.h"
#include "shooter/cannon_controller.h"
#include "shell/scene_index.h"

namespace nestfall {
namespace {

class RoundSoundsTest;

/// Something that happens in the endless round, and the source that must sound for it.
struct SoundCase {
  const char* name;
  std::function<void(RoundSoundsTest&)> happen;
  const char* source;
};

class RoundSoundsTest : public testing::GameScenesTest,
                        public ::testing::WithParamInterface<SoundCase> {
 public:
  using testing::GameScenesTest::Step;

 protected:
  int Plays(const std::string& source) {
    return testing::PlaysOf(*AudioSystem::Of(engine()), source);
  }
};

void Fire(RoundSoundsTest& test) {
  test.Step(20);
  auto& round = *GameController::staticScript;
  round.gameObject().GetComponent<CannonController>()->ShootEgg();
  test.Step(2);
}

void ReachTheDangerLine(RoundSoundsTest& test) {
  GameController::staticScript->rope->transform().SetPosition({0, 20, 0});
  test.Step(3);
}

void BeatTheBest(RoundSoundsTest& test) {
  auto& round = *GameController::staticScript;
  round.currScore = round.bestScore + 10;
  round.ShowGameOver();
  test.Step(2);
}

TEST_P(RoundSoundsTest, PlaysWhenItShouldAndNeverWithTheSoundSwitchOff) {
  const SoundCase& c = GetParam();
  for (const int soundOn : {1, 0}) {
    SCOPED_TRACE(soundOn ? "sound on" : "sound off");
    Launch(kEndlessScene);
    GameMaster::SoundOnOff(soundOn);
    Step(2);
    const int before = Plays(c.source);
    c.happen(*this);
    EXPECT_EQ(Plays(c.source) - before, soundOn ? 1 : 0);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Sounds, RoundSoundsTest,
    ::testing::Values(SoundCase{"firing", Fire, "soundShoot"},
                      SoundCase{"danger alarm", ReachTheDangerLine, "soundDangerAlarm"},
                      SoundCase{"new best", BeatTheBest, "soundNewBest"}),
    [](const auto& info) {
      std::string name = info.param.name;
      for (char& ch : name) ch = ch == ' ' ? '_' : ch;
      return name;
    });

using MusicTest = testing::GameScenesTest;

TEST_F(MusicTest, EachSceneLoopsItsMusicOnlyWhileTheSoundIsOn) {
  for (const int scene : {kHomeScene, kEndlessScene, kLevelMapScene, kPuzzleScene}) {
    SCOPED_TRACE(scene);
    Launch(scene);
    Step(2);
    EXPECT_EQ(sounds().loopsSounding(), 1u) << "the scene's loop plays";
    GameMaster::SoundOnOff(0);
    Step(2);
    EXPECT_EQ(sounds().loopsSounding(), 0u) << "switching the sound off stops it";
    GameMaster::SoundOnOff(1);
    Step(2);
    EXPECT_EQ(sounds().loopsSounding(), 1u) << "and switching it on starts it again";
  }
  Launch(kHomeScene);
  GameMaster::SoundOnOff(0);
  Launch(kEndlessScene);
  Step(30);
  EXPECT_EQ(sounds().loopsSounding(), 0u) << "a scene started with the sound off stays silent";
  EXPECT_EQ(testing::PlaysOf(*AudioSystem::Of(engine()), "Music"), 0);
}

}  // namespace
}  // namespace nestfall
