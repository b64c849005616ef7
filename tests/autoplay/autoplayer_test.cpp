#include "autoplay/autoplayer.h"
#include "round/aim.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "engine_fixture.h"
#include "round/egg_state.h"

namespace nestfall {
namespace {

class AutoplayerTest : public testing::EngineTest {
 protected:
  /// A wide row of eggs at world y `y`, column k at x = 0.7 k - 2.8, of the given kinds.
  void AddRow(float y, std::initializer_list<int> kinds, float firstX = -2.8f) {
    float x = firstX;
    for (const int kind : kinds) {
      GameObject& egg = world().CreateObject("Egg");
      egg.AddComponent<EggState>().eggIndex = kind;
      egg.transform().SetPosition({x, y, 0});
      board_.push_back(RefTo(egg));
      x += 0.7f;
    }
  }

  AimView View(int loadedKind) {
    AimView view;
    view.readyToShoot = true;
    view.loadedKind = loadedKind;
    view.firePoint = {0, -5, 0};
    view.board = &board_;
    return view;
  }

  EggList board_;
};

TEST_F(AutoplayerTest, AimsWhereTheShotCompletesAGroup) {
  AddRow(4, {1, 1, 1, 1, 1, 0, 0, 1, 1});
  // A landing beside either egg of kind 0 (x 0.7 and 1.4) makes a group of three: right of
  // centre. A straight shot sticks under the egg of kind 1 in the middle.
  const float aim = Autoplayer::ChooseAim(View(0));
  EXPECT_LT(aim, 0);
  EXPECT_GT(aim, -10);
}

TEST_F(AutoplayerTest, PrefersTheMatchOverTheStraightShot) {
  AddRow(4, {0, 0, 2, 2, 2, 2, 2, 2, 2});
  AddRow(3.376f, {2, 2, 2, 2, 2, 2}, -1.05f);
  // The free cell under the two eggs of kind 0 lies at x -2.45, up and to the left.
  const float aim = Autoplayer::ChooseAim(View(0));
  EXPECT_GT(aim, 10);
  EXPECT_LT(aim, 20);
}

TEST_F(AutoplayerTest, PressesThenReleasesOnTheNextFrameAndWaitsForTheShot) {
  AddRow(4, {0, 0, 0, 0, 0, 0, 0, 0, 0});
  engine().SetInputSource(
      std::make_unique<Autoplayer>([this](Engine&) -> std::optional<AimView> { return View(0); }));
  StepFrames(1);
  EXPECT_TRUE(engine().input().pointerDown());
  StepFrames(1);
  EXPECT_TRUE(engine().input().pointerUp());
  int pressesInPause = 0;
  for (int frame = 0; frame < 20; ++frame) {
    StepFrames(1);
    pressesInPause += engine().input().pointerDown() ? 1 : 0;
  }
  EXPECT_EQ(pressesInPause, 0);
  int pressesAfter = 0;
  for (int frame = 0; frame < 10; ++frame) {
    StepFrames(1);
    pressesAfter += engine().input().pointerDown() ? 1 : 0;
  }
  EXPECT_EQ(pressesAfter, 1);
}

}  // namespace
}  // namespace nestfall
