/*
 * Checks which sounds the rounds start and that the sound switch silences them. The effect tests
 * launch a scene, set the switch, let some frames pass, note how often a source has played, cause
 * the event and compare the count again. They run once with sound on and once with it off, so the
 * same event proves both the sound and the silence. The music tests look instead at how many loops
 * are sounding at the moment. The switch keeps its setting from one launch to the next, which the
 * music test relies on.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <ostream>
#include <string>

#include "e2e/scene_flow_fixture.h"
#include "endless/cannon_controller.h"
#include "endless/game_controller.h"
#include "platform/audio/audio_source.h"
#include "platform/core/game_object.h"
#include "platform/core/world.h"
#include "puzzle/adventure_controller.h"
#include "puzzle/cannon_adventure_controller.h"
#include "shell/game_master.h"
#include "shell/music_player.h"
#include "shell/scene_index.h"

namespace nestfall {
namespace {

// Declared ahead because SoundCase names the fixture in its function type, while the fixture needs
// SoundCase as its parameter type.
class RoundSoundsTest;

/// Something that happens in the endless round, and the source that must sound for it.
struct SoundCase {
  const char* name;
  std::function<void(RoundSoundsTest&)> happen;
  const char* source;
};

// GoogleTest finds this by argument type and uses it to name the case in its messages.
void PrintTo(const SoundCase& c, std::ostream* os) { *os << c.name; }

// Step is made public here because the events are free functions outside the class and have to
// advance frames themselves.
class RoundSoundsTest : public testing::GameScenesTest,
                        public ::testing::WithParamInterface<SoundCase> {
 public:
  using testing::GameScenesTest::Step;

 protected:
  // The count keeps growing, so callers compare two readings rather than one with zero.
  int Plays(const std::string& source) {
    return testing::PlaysOf(*AudioSystem::Of(engine()), source);
  }
};

// The first reading is taken before this runs, so a shot sound during the twenty frames of waiting
// would count as well and break the expected one.
void Fire(RoundSoundsTest& test) {
  test.Step(20);
  auto& round = *GameController::staticScript;
  round.gameObject().GetComponent<CannonController>()->ShootEgg();
  test.Step(2);
}

// Nothing here moves the rope back during the three frames, yet the alarm may be counted just
// once: it must not start again with every frame spent over the line.
void ReachTheDangerLine(RoundSoundsTest& test) {
  GameController::staticScript->rope->transform().SetPosition({0, 20, 0});
  test.Step(3);
}

void BeatTheBest(RoundSoundsTest& test) {
  auto& round = *GameController::staticScript;
  // Going from the stored best keeps this a new best in both passes: a best of 200 gives 210, even
  // if the first pass saved its score. It has to be set before the game-over call.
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
    // Read after the scene has settled, so sounds from its start are left out of the difference.
    const int before = Plays(c.source);
    c.happen(*this);
    EXPECT_EQ(Plays(c.source) - before, soundOn ? 1 : 0);
  }
}

INSTANTIATE_TEST_SUITE_P(Sounds, RoundSoundsTest,
                         ::testing::Values(SoundCase{"firing", Fire, "soundShoot"},
                                           SoundCase{"danger alarm", ReachTheDangerLine,
                                                     "soundDangerAlarm"},
                                           SoundCase{"new best", BeatTheBest, "soundNewBest"}),
                         [](const auto& info) {
                           std::string name = info.param.name;
                           // Test names may hold letters, digits and underscores, so "danger
                           // alarm" becomes "danger_alarm".
                           for (char& ch : name) ch = ch == ' ' ? '_' : ch;
                           return name;
                         });

/// A shot aimed at `degrees` (positive to the left) in the given round: whether it knocked on a
/// side wall, sound on and off.
struct BounceCase {
  const char* name;
  int scene;
  float degrees;
  bool banks;
};

void PrintTo(const BounceCase& c, std::ostream* os) { *os << c.name; }

class WallBounceTest : public testing::GameScenesTest,
                       public ::testing::WithParamInterface<BounceCase> {
 protected:
  // Each kind of round has its own cannon controller. A scene other than the endless one is taken
  // for the puzzle, so a case for a third scene needs a branch here. No frame runs between turning
  // the cannon and firing, so the angle set is the angle shot.
  void Fire(float degrees) {
    if (GetParam().scene == kEndlessScene) {
      auto& cannon = *GameController::staticScript->gameObject().GetComponent<CannonController>();
      cannon.Cannon->transform().SetRotation(degrees);
      cannon.ShootEgg();
    } else {
      auto& cannon = *AdventureController::staticScript->gameObject()
                          .GetComponent<CannonAdventureController>();
      cannon.Cannon->transform().SetRotation(degrees);
      cannon.ShootEgg();
    }
  }
};

TEST_P(WallBounceTest, KnocksWhenAShotBanksOffASideWallAndOnlyWithTheSoundOn) {
  const BounceCase& c = GetParam();
  for (const int soundOn : {1, 0}) {
    SCOPED_TRACE(soundOn ? "sound on" : "sound off");
    Launch(c.scene);
    GameMaster::SoundOnOff(soundOn);
    Step(30);
    const int before = testing::PlaysOf(*AudioSystem::Of(engine()), "soundWallBounce");
    Fire(c.degrees);
    Step(90);
    const int knocks = testing::PlaysOf(*AudioSystem::Of(engine()), "soundWallBounce") - before;
    // A shot may knock more than once on its way, hence at least one. A straight shot must stay
    // silent even with the sound on.
    if (soundOn == 1 && c.banks) {
      EXPECT_GE(knocks, 1);
    } else {
      EXPECT_EQ(knocks, 0);
    }
  }
}

INSTANTIATE_TEST_SUITE_P(
    Shots, WallBounceTest,
    ::testing::Values(BounceCase{"endless_left_bank", kEndlessScene, 70, true},
                      BounceCase{"endless_right_bank", kEndlessScene, -70, true},
                      BounceCase{"endless_straight_up", kEndlessScene, 0, false},
                      BounceCase{"puzzle_left_bank", kPuzzleScene, 65, true},
                      BounceCase{"puzzle_straight_up", kPuzzleScene, 0, false}),
    [](const auto& info) { return std::string(info.param.name); });

using MusicTest = testing::GameScenesTest;

// Every turn of the loop ends with the sound on, so the next scene starts with its music. The last
// part switches it off before launching; the play count of zero then shows the music was never
// started, not merely stopped.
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

TEST_F(MusicTest, HoldsALoopBackUntilItHasBeenMade) {
  Launch(kHomeScene);
  Step(2);
  // The scene has music of its own, so the late loop is judged by the change from this number.
  const auto sceneLoops = sounds().loopsSounding();
  GameObject& late = world().CreateObject("LateMusic");
  auto& source = late.AddComponent<AudioSource>();
  source.loop = true;
  bool made = false;
  auto loop = std::make_shared<AudioClip>("late loop", AudioClip::Samples(441, 0));
  // An empty clip means not ready yet. Both locals are captured by reference, so setting `made`
  // below changes the answer without touching the component.
  late.AddComponent<MusicPlayer>().loopWhenReady = [&] { return made ? loop : ClipRef{}; };
  Step(5);
  EXPECT_EQ(sounds().loopsSounding(), sceneLoops) << "nothing plays before the loop exists";
  made = true;
  Step(2);
  EXPECT_EQ(sounds().loopsSounding(), sceneLoops + 1) << "it starts once the loop is made";
  EXPECT_EQ(source.clip, loop);
}

}  // namespace
}  // namespace nestfall
