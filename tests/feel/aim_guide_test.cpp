#include "feel/aim_guide.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "e2e/scene_flow_fixture.h"
#include "puzzle/adventure_controller.h"
#include "puzzle/cannon_adventure_controller.h"
#include "puzzle/egg_adventure_controller.h"
#include "round/placed_eggs.h"
#include "shell/scene_index.h"

namespace nestfall {
namespace {

/// A colour that level 1 does not hold: a shot of it bursts nothing and so stays where it lands.
constexpr int kStrangerColour = 7;

/// The puzzle round of level 1, whose wall rests between step-downs: the guide is read with the
/// cannon turned to an angle, then the same shot is fired for real through the physics.
class AimGuideFlightTest : public testing::GameScenesTest,
                           public ::testing::WithParamInterface<float> {
 protected:
  AimGuideFlightTest() {
    Launch(kPuzzleScene);
    Step(30);
  }

  AdventureController& round() { return *AdventureController::staticScript; }
  CannonAdventureController& cannon() {
    return *round().gameObject().GetComponent<CannonAdventureController>();
  }
  AimGuide& guide() { return *world().FindObjectOfType<AimGuide>(); }

  /// Fires the loaded egg, turned to the stranger colour, and returns where it was placed.
  std::optional<Vector3> FireAndLand() {
    GameObject& shot = *cannon().currEgg;
    EggStateOf(shot).eggIndex = kStrangerColour;
    shot.GetComponent<EggAdventureController>()->eggIndex = kStrangerColour;
    std::set<const GameObject*> before;
    for (const Ref<GameObject>& egg : round().listEgg) before.insert(egg.Get());
    cannon().ShootEgg();
    for (int frame = 0; frame < 600; ++frame) {
      Step();
      for (const Ref<GameObject>& egg : round().listEgg) {
        if (!before.contains(egg.Get())) return egg->transform().position();
      }
    }
    return std::nullopt;
  }
};

TEST_P(AimGuideFlightTest, TheGuideEndsAtAnEggBesideTheCellTheShotLandsIn) {
  const float degrees = GetParam();
  cannon().Cannon->transform().SetRotation(degrees);
  const std::vector<Vector3> eggs = PositionsOf(round().listEgg);
  const auto path = guide().CurrentPath();
  ASSERT_TRUE(path);
  ASSERT_TRUE(path->firstEgg) << "the guide meets the wall";
  const Vector3 met = eggs[*path->firstEgg];

  const auto landed = FireAndLand();
  ASSERT_TRUE(landed) << "the shot landed";
  EXPECT_LT(Distance(met, *landed), kNeighbourRadius)
      << "guide met (" << met.x << ", " << met.y << "), shot landed at (" << landed->x << ", "
      << landed->y << ")";
  const bool banked = path->corners.size() > 2;
  EXPECT_EQ(banked, std::abs(degrees) >= 20) << "slanted aims bank off a side wall first";
}

INSTANTIATE_TEST_SUITE_P(AimAngles, AimGuideFlightTest,
                         ::testing::Values(-72.0f, -60.0f, -48.0f, -30.0f, -12.0f, 0.0f, 8.0f,
                                           22.0f, 35.0f, 50.0f, 64.0f, 74.0f),
                         [](const auto& info) {
                           const int d = static_cast<int>(info.param);
                           return d < 0 ? "Right" + std::to_string(-d) : "Left" + std::to_string(d);
                         });

using AimGuideTest = testing::GameScenesTest;

TEST_F(AimGuideTest, TheGuideShowsOnlyWhileAPressIsHeld) {
  Launch(kEndlessScene);
  Step(20);
  const AimGuide& guide = *world().FindObjectOfType<AimGuide>();
  EXPECT_EQ(guide.beadsShown(), 0);
  Play({{Next(), ScriptedInput::Kind::kDown, {120, 300}, {}}});
  Step(3);
  EXPECT_GT(guide.beadsShown(), 5);
  EXPECT_TRUE(guide.endMark()->activeSelf());
  Play({{Next(), ScriptedInput::Kind::kUp, {120, 300}, {}}});
  Step(3);
  EXPECT_EQ(guide.beadsShown(), 0);
  EXPECT_FALSE(guide.endMark()->activeSelf());
}

}  // namespace
}  // namespace nestfall
