#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "e2e/live_round_fixture.h"
#include "endless/cannon_controller.h"
#include "endless/egg_controller.h"
#include "platform/input/scripted_input.h"
#include "platform/physics/rigidbody2d.h"

namespace nestfall::testing {
namespace {

/// The starting wall's bottom row is wide: container-local x = 0.7 k, y 0, under a container at
/// world x -2.8. Colour 7 is not on it, so a landed shot stays where it stuck.
constexpr int kShotColour = 7;
constexpr float kContainerX = -2.8f;
constexpr float kShotSpeed = 22.2f;

/// The egg of kind `kind` on the board, or nullptr.
const GameObject* EggOfKind(const EggList& board, int kind) {
  for (const Ref<GameObject>& egg : board) {
    if (EggStateOf(*egg).eggIndex == kind) return egg.Get();
  }
  return nullptr;
}

struct ColumnCase {
  float localX;    // the shot's path, container-local
  float landsAtX;  // the cell it sticks in, container-local, one row under the wall
};

TEST(StraightShotTest, AShotStraightUpAnyColumnSticksUnderTheStartingWall) {
  std::vector<ColumnCase> cases;
  for (int k = 0; k <= 8; ++k) {
    // Under an egg the path runs through the touching points of the two cells beneath it; the
    // first in lattice order, the lower left, takes the shot.
    const float underEgg = kColumnPitch * static_cast<float>(k);
    cases.push_back({underEgg, underEgg - kOddRowOffset});
    // Between two eggs it runs through the centre of the cell beneath them.
    if (k < 8) cases.push_back({underEgg + kOddRowOffset, underEgg + kOddRowOffset});
  }
  for (const ColumnCase& c : cases) {
    SCOPED_TRACE(::testing::Message() << "path at container-local x " << c.localX);
    LiveRound round(kEndlessScene, 1, false);
    round.Step(12);
    GameController& game = *GameController::staticScript;
    const auto& cannon = *game.gameObject().GetComponent<CannonController>();
    GameObject& shot = round.engine().world().Instantiate(cannon.listEggPrefabs[kShotColour],
                                                          {kContainerX + c.localX, -2, 0});
    shot.GetComponent<EggController>()->enabled = true;
    shot.GetComponent<Rigidbody2D>()->SetVelocity({0, kShotSpeed});
    const Ref<GameObject> flying = RefTo(shot);
    for (int frame = 0; frame < 120 && flying; ++frame) round.Step();

    ASSERT_FALSE(flying) << "the shot stuck";
    const GameObject* landed = EggOfKind(game.listEgg, kShotColour);
    ASSERT_NE(landed, nullptr);
    const Vector3 at = landed->transform().localPosition();
    EXPECT_NEAR(at.x, c.landsAtX, 1e-3f);
    EXPECT_NEAR(at.y, -kRowPitch, 1e-3f) << "one row under the wall, touching it";
    EXPECT_EQ(BoardFault(game.listEgg), "");
  }
}

TEST(StraightShotTest, TheCannonsStraightShotSticksUnderTheWallOnEverySeed) {
  for (const std::uint32_t seed : {1u, 2u, 3u}) {
    SCOPED_TRACE(seed);
    LiveRound round(kEndlessScene, seed, false);
    round.engine().SetInputSource(std::make_unique<ScriptedInput>(
        std::vector<ScriptedInput::Event>{{5, ScriptedInput::Kind::kDown, {270, 500}, {}},
                                          {12, ScriptedInput::Kind::kUp, {270, 500}, {}}}));
    const EggList& board = GameController::staticScript->listEgg;
    round.Step(72);

    float lowest = 1e9f;
    for (const Ref<GameObject>& egg : board) {
      lowest = std::min(lowest, egg->transform().localPosition().y);
    }
    EXPECT_NEAR(lowest, -kRowPitch, 1e-3f) << "stuck under the bottom row";
    EXPECT_EQ(GameController::staticScript->currScore, 0) << "no burst above the wall";
    EXPECT_EQ(BoardFault(board), "");
  }
}

}  // namespace
}  // namespace nestfall::testing
