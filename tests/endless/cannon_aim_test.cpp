#include <gtest/gtest.h>

#include <cmath>
#include <ostream>

#include "endless/cannon_fixture.h"
#include "platform/core/game_time.h"
#include "platform/ui/canvas.h"
#include "platform/ui/ui_button.h"
#include "platform/ui/ui_rect.h"
#include "round/shot.h"

namespace nestfall {
namespace {

class CannonInputTest : public testing::CannonTest {
 protected:
  CannonInputTest() {
    AddCannon();
    StepFrames(1);
  }

  [[nodiscard]] bool RayShown() const { return cannon().ray->activeSelf(); }
  [[nodiscard]] float Turn() const { return cannon().Cannon->transform().rotation(); }
  [[nodiscard]] Vector2 Centre(float y) const {
    return {static_cast<float>(engine_->screenWidth()) / 2, y};
  }
};

TEST_F(CannonInputTest, AcceptedPressShowsTheRayAndDraggingTurnsTheCannon) {
  EXPECT_FALSE(RayShown()) << "the start step hides the ray";
  Press({100, 100});  // 170 pixels left of the centre of 540, 100 up: about 59.5 degrees
  StepFrames(1);
  EXPECT_TRUE(RayShown());
  EXPECT_EQ(cannon().fingerState, 1);
  EXPECT_NEAR(Turn(), 59.53f, 0.01f) << "the press itself aims";

  Move({540, 10});
  StepFrames(1);
  EXPECT_NEAR(Turn(), -75, 1e-4f) << "far right, held at the limit";

  Release({540, 10});
  StepFrames(1);
  EXPECT_FALSE(RayShown());
  EXPECT_EQ(cannon().fingerState, 0);
  EXPECT_EQ(Shots().size(), 1u);

  Move({0, 100});
  StepFrames(1);
  EXPECT_NEAR(Turn(), -75, 1e-4f) << "the cannon turns only while a press is held";
}

TEST_F(CannonInputTest, TakesNoInputWhileAUiControlIsSelected) {
  // A button over the bottom-left corner of the screen; a press on it selects it.
  GameObject& canvas = world().CreateObject("Canvas");
  canvas.AddComponent<Canvas>();
  GameObject& button = world().CreateObject("ButtonPause", &canvas);
  auto& rect = button.AddComponent<UiRect>();
  rect.Anchor({0, 0});
  rect.pivot = {0, 0};
  rect.size = {400, 400};
  button.AddComponent<UiButton>();

  Press({100, 100});
  StepFrames(1);
  EXPECT_FALSE(RayShown());
  EXPECT_FLOAT_EQ(Turn(), 0);
  Release({100, 100});
  StepFrames(1);
  EXPECT_TRUE(Shots().empty());
  EXPECT_TRUE(cannon().currEgg) << "nothing was fired";
  EXPECT_EQ(UiEventSystem::Of(engine())->currentSelectedGameObject(), &button);
}

// A touchpad's tap-to-click or a quick touch comes as a press and its release in one frame.
TEST_F(CannonInputTest, ATapAimsAtItsPointAndFiresOnceThroughTheSameGuards) {
  Press({100, 100});  // 170 pixels left of the centre of 540, 100 up: about 59.5 degrees
  Release({100, 100});
  StepFrames(1);
  EXPECT_EQ(Shots().size(), 1u) << "the tap fires";
  EXPECT_NEAR(Turn(), 59.53f, 0.01f) << "aimed at the tap point first";
  EXPECT_FALSE(RayShown());
  EXPECT_EQ(cannon().fingerState, 0);

  Press(Centre(300));
  Release(Centre(300));
  StepFrames(1);
  EXPECT_EQ(Shots().size(), 1u) << "nothing is loaded during the reload";
  EXPECT_FALSE(RayShown());

  StepFrames(static_cast<int>(60 * RoundCannon::kReloadSeconds) + 1);
  cannon().enabled = false;  // as a pause leaves it
  Press(Centre(300));
  Release(Centre(300));
  StepFrames(1);
  EXPECT_EQ(Shots().size(), 1u) << "a paused round takes no tap";
  cannon().enabled = true;
  StepFrames(1);

  Press(Centre(300));
  Release(Centre(300));
  StepFrames(1);
  EXPECT_EQ(Shots().size(), 2u);
  EXPECT_NEAR(Turn(), 0, 1e-4f);
}

TEST_F(CannonInputTest, APressHeldThroughAPauseFiresAtTheFirstReleaseAfterIt) {
  Press(Centre(300));
  StepFrames(1);
  cannon().enabled = false;
  Release(Centre(300));
  StepFrames(1);
  EXPECT_TRUE(RayShown()) << "a disabled cannon sees no release";
  EXPECT_TRUE(Shots().empty());

  cannon().enabled = true;
  StepFrames(1);
  Release(Centre(300));
  StepFrames(1);
  EXPECT_EQ(Shots().size(), 1u);
  EXPECT_FALSE(RayShown());
}

TEST_F(CannonInputTest, TheShotLeavesTheCannonWithTheForceAlongItsDirection) {
  // 100 pixels right of centre and 100 up: the cannon turns 45 degrees to the right.
  const Vector2 aim{370, 100};
  Press(aim);
  StepFrames(1);
  GameObject& egg = *cannon().currEgg;
  const int kind = EggStateOf(egg).eggIndex;
  const Vector3 up = cannon().Cannon->transform().up();
  Release(aim);
  StepFrames(1);

  EXPECT_FALSE(cannon().currEgg);
  EXPECT_EQ(egg.transform().parent(), nullptr);
  EXPECT_EQ(egg.layer(), kShotLayer);
  EXPECT_TRUE(egg.GetComponent<EggController>()->enabled);
  EXPECT_EQ(egg.name(), std::to_string(kind));

  StepFrames(1);  // the force acts in this frame's physics step
  const float speed = kShotForce * PhysicsWorld::kStepSeconds / testing::kShotMass;
  const Vector2 velocity = egg.GetComponent<Rigidbody2D>()->velocity();
  EXPECT_NEAR(velocity.x, up.x * speed, 1e-3f);
  EXPECT_NEAR(velocity.y, up.y * speed, 1e-3f);
  StepFrames(3);
  EXPECT_NEAR(egg.GetComponent<Rigidbody2D>()->velocity().y, up.y * speed, 1e-3f)
      << "the push acts for one step only";
}

TEST_F(CannonInputTest, TheNextEggIsLoadedAFifthOfAMinuteLaterAndNotBefore) {
  TapStraightUp();
  // The shot ran in the second frame of the tap; the load falls due 0.3 s (18 frames) later.
  StepFrames(15);
  TapStraightUp();
  EXPECT_EQ(Shots().size(), 1u) << "a release with nothing loaded fires nothing";
  EXPECT_FALSE(cannon().currEgg);
  StepFrames(1);
  ASSERT_TRUE(cannon().currEgg);
  EXPECT_EQ(cannon().currEgg->transform().parent(), &cannon().FirePos->transform());
  TapStraightUp();
  EXPECT_EQ(Shots().size(), 2u);
}

TEST_F(CannonInputTest, AGrenadeShotFliesWithItsOwnBehaviourAndLivesTenAndAHalfSeconds) {
  cannon().nextEggIndex = kGrenadeEgg;
  Reload();
  GameObject& grenade = *cannon().currEgg;
  EXPECT_EQ(grenade.name(), "100");
  const Ref<GameObject> shot = RefTo(grenade);
  TapStraightUp();
  EXPECT_TRUE(grenade.GetComponent<GranedaController>()->enabled);

  // Fired in the second frame of the tap: 630 frames of life, counted from there.
  StepFrames(629);
  EXPECT_TRUE(shot) << "still within its lifetime, though far above the field";
  StepFrames(1);
  EXPECT_FALSE(shot);
}

}  // namespace
}  // namespace nestfall
