/*
 * Instantiates the prefab recipes that EndlessTemplates makes from the shared art and checks the
 * live objects that come out. The fixture builds a set for the test, and Make places one recipe in
 * the test's world. Frames are then stepped so that components run, and the tests read back egg
 * kinds, pictures, positions and visibility. The falling test also installs physics, which has to
 * happen before the layers are set up.
 */
#include "scenes/endless_templates.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "endless/egg_state_bomb.h"
#include "engine_fixture.h"
#include "platform/core/animator.h"
#include "platform/physics/circle_collider2d.h"
#include "platform/physics/physics_world.h"
#include "platform/render/sprite_renderer.h"
#include "round/egg_state.h"
#include "scenes/art/art_kit.h"

namespace nestfall {
namespace {

class EndlessTemplatesTest : public testing::EngineTest {
 protected:
  EndlessTemplatesTest() : templates(EndlessTemplates::Make(ArtKit::Shared())) {}

  GameObject& Make(const TemplateRef& recipe, Vector3 at = {}) {
    return world().Instantiate(recipe, at);
  }

  const ArtKit& art = ArtKit::Shared();
  EndlessTemplates templates;
};

TEST_F(EndlessTemplatesTest, EveryPlacedFormCarriesTheKindItIsStoredUnder) {
  for (int kind = 0; kind < kColourCount; ++kind) {
    SCOPED_TRACE(kind);
    const EggState* plain = Make(templates.listEggStaticPrefabs[kind]).GetComponent<EggState>();
    ASSERT_TRUE(plain);
    EXPECT_EQ(plain->eggIndex, kind);
    EXPECT_FALSE(plain->haveBomb);
    // The lookup by EggState also finds the derived EggStateBomb, as the next block relies on, so
    // the cast is what proves that a plain egg has no bomb component.
    EXPECT_FALSE(dynamic_cast<const EggStateBomb*>(plain));

    const EggState* bomb = Make(templates.listEggStaticBombPrefabs[kind]).GetComponent<EggState>();
    ASSERT_TRUE(dynamic_cast<const EggStateBomb*>(bomb));
    EXPECT_EQ(bomb->eggIndex, kind);
    EXPECT_TRUE(bomb->haveBomb);
  }
  EXPECT_EQ(Make(templates.multiColorEggStaticPrefab).GetComponent<EggState>()->eggIndex,
            kMultiColorEgg);
}

TEST_F(EndlessTemplatesTest, ABombEggShowsItsCountdownAndTurnsPlainWhenItRunsOut) {
  GameObject& egg = Make(templates.listEggStaticBombPrefabs[3]);
  EggStateBomb& bomb = *egg.GetComponent<EggStateBomb>();
  StepFrames(1);
  ASSERT_TRUE(bomb.effect && bomb.bombEffect && bomb.bombAni && bomb.spriteNormal);
  EXPECT_TRUE(bomb.effect->activeInHierarchy());
  EXPECT_TRUE(bomb.bombEffect->activeInHierarchy());
  EXPECT_FALSE(bomb.spriteNormal->activeInHierarchy());
  const SpriteRenderer& ring = *bomb.bombAni->gameObject().GetComponent<SpriteRenderer>();
  EXPECT_EQ(ring.image, art.bombCountdown.front());

  // Half the time left must pick the picture at half the list. The ten further frames check that
  // the picture then stays, as it would not if it advanced by itself with each frame.
  bomb.currTimeOut = bomb.timeOut / 2;
  StepFrames(1);
  EXPECT_EQ(ring.image, art.bombCountdown[art.bombCountdown.size() / 2]);
  StepFrames(10);
  EXPECT_EQ(ring.image, art.bombCountdown[art.bombCountdown.size() / 2]);

  bomb.currTimeOut = 0;
  StepFrames(1);
  EXPECT_FALSE(bomb.haveBomb);
  EXPECT_FALSE(bomb.effect->activeInHierarchy());
  EXPECT_FALSE(bomb.bombEffect->activeInHierarchy());
  EXPECT_TRUE(bomb.spriteNormal->activeInHierarchy());
  EXPECT_EQ(bomb.spriteNormal->GetComponent<SpriteRenderer>()->image, art.eggs[3]);
  // With the Animator off, a tilt it left behind would stay, so the rotation has to be exactly 0.
  EXPECT_FALSE(egg.GetComponent<Animator>()->enabled);
  EXPECT_EQ(egg.transform().localRotation(), 0);
}

TEST_F(EndlessTemplatesTest, FallingEggsFallThroughEverything) {
  InstallPhysics(engine());
  PhysicsWorld& physics = *PhysicsWorld::Of(engine());
  EndlessTemplates::SetUpLayers(physics);
  for (int layer = 0; layer < PhysicsWorld::kLayerCount; ++layer) {
    EXPECT_FALSE(physics.LayersCollide(kFallingEggLayer, layer)) << layer;
  }
  // The circle covers x from -1 to 1 and y from -3 to -1, in the path of some eggs: the form at
  // index 4 starts at 0.7 * 4 - 3 = -0.2, right above it. An egg held up by it could not get below
  // -4.
  world().CreateObject("Obstacle").AddComponent<CircleCollider2D>().radius = 1;
  world().Find("Obstacle")->transform().SetPosition({0, -2, 0});

  std::vector<TemplateRef> forms(templates.listEggGravityPrefabs.begin(),
                                 templates.listEggGravityPrefabs.end());
  forms.push_back(templates.multiColorEggGravityPrefab);
  std::vector<GameObject*> eggs;
  for (std::size_t i = 0; i < forms.size(); ++i) {
    eggs.push_back(&Make(forms[i], {0.7f * static_cast<float>(i) - 3, 0, 0}));
  }
  StepFrames(60);
  for (const GameObject* egg : eggs) EXPECT_LT(egg->transform().position().y, -4) << egg->name();
}

TEST_F(EndlessTemplatesTest, EffectsPlayThroughAndHideWithinTheirTwoSeconds) {
  std::vector<TemplateRef> effects(templates.listEggEffectPrefabs.begin(),
                                   templates.listEggEffectPrefabs.end());
  effects.push_back(templates.multiColorEggEffectPrefab);
  effects.push_back(templates.eggEffectHaveBombPrefab);
  effects.push_back(templates.granedaEffPrefab);
  std::vector<const SpriteRenderer*> sprites;
  for (const TemplateRef& effect : effects) {
    // The pointers are read again 111 frames later, so an effect must hide its sprite and keep its
    // object alive until then.
    sprites.push_back(Make(effect).GetComponent<SpriteRenderer>());
    ASSERT_TRUE(sprites.back() && sprites.back()->image) << effect->name;
  }
  StepFrames(1);
  for (const SpriteRenderer* sprite : sprites) EXPECT_TRUE(sprite->visible);
  StepFrames(110);
  for (const SpriteRenderer* sprite : sprites) {
    EXPECT_FALSE(sprite->visible) << sprite->gameObject().name();
  }
}

}  // namespace
}  // namespace nestfall
