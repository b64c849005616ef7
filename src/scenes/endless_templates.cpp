/*
 * Builds the endless round's egg and effect templates and hands them to its GameController. Make
 * loops over the colours, using the colour number both as the array index and as the kind stored
 * in the egg, then adds the forms that have no colour; WireInto copies the result field by field.
 * Plain eggs and bursts come from the shared egg pieces, while bomb eggs and falling eggs are put
 * together here. Falling eggs are put on a layer of their own, and they pass through the rest of
 * the scene only after SetUpLayers has run on its physics world.
 */
#include "scenes/endless_templates.h"

#include <cmath>
#include <numbers>
#include <string>
#include <utility>
#include "board/detached_eggs.h"
#include "feel/drop_bounce.h"

#include "endless/egg_state_bomb.h"
#include "endless/game_controller.h"
#include "feel/presentation_random.h"
#include "platform/core/animator.h"
#include "platform/core/game_object.h"
#include "platform/core/world.h"
#include "platform/physics/circle_collider2d.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigidbody2d.h"
#include "platform/render/sprite_renderer.h"
#include "round/egg_state.h"
#include "scenes/art/art_kit.h"
#include "scenes/egg_templates.h"

namespace nestfall {
namespace {

using Picture = ArtKit::Picture;

constexpr float kBurstSeconds = 0.4f;
constexpr float kBombBurstSeconds = 0.45f;
constexpr float kExplosionSeconds = 0.7f;
/// The armed bomb egg rocks from side to side.
constexpr float kWobbleSeconds = 0.8f;
// The largest tilt to either side: a quarter of the way through the cycle the sine is 1 and the
// egg leans the full 6 degrees, and at three quarters it leans as far the other way.
constexpr float kWobbleDegrees = 6;
/// The glow sits just behind the egg, the countdown ring just in front of it.
constexpr float kGlowDepth = 0.02f;
constexpr float kCountdownDepth = -0.02f;
constexpr float kFallingEggRadius = 0.3f;
constexpr float kFallingGravityScale = 1.6f;
constexpr float kFallingSideSpeed = 1.5f;
constexpr float kFallingUpSpeedMin = 0.5f;
constexpr float kFallingUpSpeedMax = 2.5f;

// Names the state on the countdown ring's animator, not on the wobble's.
constexpr const char* kCountdownState = "BomEff2";

// Adds a child centred on the egg and moved only in depth, so it follows the egg's position and
// its wobble. The depth offset decides what is drawn in front.
GameObject& AddPart(GameObject& egg, std::string name, float depth) {
  GameObject& part = egg.world().CreateObject(std::move(name), &egg);
  part.transform().SetLocalPosition({0, 0, depth});
  return part;
}

// The root object carries the state and the wobble but no picture; the pictures sit on four child
// parts, which EggStateBomb reaches through the references set here. `kind` indexes the colour
// arrays, so it must lie from 0 to kColourCount - 1.
TemplateRef BombEgg(int kind, const ArtKit& art) {
  const auto colour = static_cast<std::size_t>(kind);
  return MakeTemplate(
      "Bomb egg " + std::to_string(kind),
      [kind, plain = art.eggs[colour], armed = art.bombEggs[colour], glow = art.bombGlow,
       countdown = art.bombCountdown](GameObject& egg) {
        EggStateBomb& bomb = egg.AddComponent<EggStateBomb>();
        bomb.eggIndex = kind;
        bomb.haveBomb = true;

        // The animator turns the root, so the glow, the ring and the egg's picture rock together.
        Animator& wobble = egg.AddComponent<Animator>();
        wobble.AddState("Wobble", kWobbleSeconds, true, [](GameObject& object, float t) {
          object.transform().SetLocalRotation(kWobbleDegrees *
                                              std::sin(2 * std::numbers::pi_v<float> * t));
        });

        GameObject& effect = AddPart(egg, "Effect", kGlowDepth);
        AddPicture(effect, glow, ArtKit::kBombGlowSize);
        bomb.effect = RefTo(effect);

        GameObject& bombEffect = AddPart(egg, "BombEffect", 0);
        AddPicture(bombEffect, armed, ArtKit::kEggSize);
        bomb.bombEffect = RefTo(bombEffect);

        GameObject& ring = AddPart(egg, "BombAni", kCountdownDepth);
        AddPicture(ring, countdown.empty() ? nullptr : countdown.front(), ArtKit::kEggSize);
        Animator& bombAni = ring.AddComponent<Animator>();
        // The ring does not hide at the end: once the state has played through, its last frame
        // stays up.
        bombAni.AddState(kCountdownState, 1, false, ShowFrames(countdown, false));
        bomb.bombAni = RefTo(bombAni);

        // The plain and the armed picture share the same place and depth, so the plain one starts
        // inactive to keep the two from being drawn over each other.
        GameObject& spriteNormal = AddPart(egg, "SpriteNormal", 0);
        AddPicture(spriteNormal, plain, ArtKit::kEggSize);
        spriteNormal.SetActive(false);
        bomb.spriteNormal = RefTo(spriteNormal);
      });
}

TemplateRef FallingEgg(std::string name, Picture picture) {
  return MakeTemplate(std::move(name), [picture = std::move(picture)](GameObject& egg) {
    egg.SetLayer(kFallingEggLayer);
    AddPicture(egg, picture, ArtKit::kEggSize);
    auto& body = egg.AddComponent<Rigidbody2D>();
    body.SetBodyType(BodyType2D::kDynamic);
    egg.AddComponent<CircleCollider2D>().radius = kFallingEggRadius;
    // Each egg falls loose, flicked off on its own; the looks' generator, not the rules'.
    Random& looks = PresentationRandom();
    body.SetGravityScale(kFallingGravityScale);
    // The sideways speed can go either way, but the upward speed is at least 0.5, so each egg hops
    // a little before gravity pulls it down.
    body.SetVelocity({looks.Range(-kFallingSideSpeed, kFallingSideSpeed),
                      looks.Range(kFallingUpSpeedMin, kFallingUpSpeedMax)});
    egg.AddComponent<DropBounce>().points = kDropPoints;
  });
}

}  // namespace

// The multicolour egg has fields of its own instead of a slot in the colour arrays, and it has no
// bomb form.
EndlessTemplates EndlessTemplates::Make(const ArtKit& art) {
  EndlessTemplates templates;
  for (int kind = 0; kind < kColourCount; ++kind) {
    const auto colour = static_cast<std::size_t>(kind);
    const std::string suffix = " " + std::to_string(kind);
    templates.listEggStaticPrefabs[colour] = PlacedEgg("Egg" + suffix, kind, art.eggs[colour]);
    templates.listEggStaticBombPrefabs[colour] = BombEgg(kind, art);
    templates.listEggGravityPrefabs[colour] =
        FallingEgg("Falling egg" + suffix, art.fallingEggs[colour]);
    templates.listEggEffectPrefabs[colour] =
        OneShotEffect("Burst" + suffix, art.burstFrames[colour], ArtKit::kBurstSize, kBurstSeconds);
  }
  templates.multiColorEggStaticPrefab =
      PlacedEgg("Egg " + std::to_string(kMultiColorEgg), kMultiColorEgg, art.multicolourEgg);
  templates.multiColorEggGravityPrefab =
      FallingEgg("Falling egg " + std::to_string(kMultiColorEgg), art.multicolourFalling);
  templates.multiColorEggEffectPrefab =
      OneShotEffect("Burst " + std::to_string(kMultiColorEgg), art.multicolourBurstFrames,
                    ArtKit::kBurstSize, kBurstSeconds);
  templates.eggEffectHaveBombPrefab =
      OneShotEffect("Bomb burst", art.bombBurstFrames, ArtKit::kBombBurstSize, kBombBurstSeconds);
  templates.granedaEffPrefab =
      OneShotEffect("Explosion", art.explosionFrames, ArtKit::kExplosionSize, kExplosionSeconds);
  return templates;
}

// A template field added to the struct needs a line here as well; without it the controller's
// field keeps whatever it held before.
void EndlessTemplates::WireInto(GameController& controller) const {
  controller.listEggStaticPrefabs = listEggStaticPrefabs;
  controller.listEggStaticBombPrefabs = listEggStaticBombPrefabs;
  controller.listEggGravityPrefabs = listEggGravityPrefabs;
  controller.listEggEffectPrefabs = listEggEffectPrefabs;
  controller.multiColorEggStaticPrefab = multiColorEggStaticPrefab;
  controller.multiColorEggGravityPrefab = multiColorEggGravityPrefab;
  controller.multiColorEggEffectPrefab = multiColorEggEffectPrefab;
  controller.eggEffectHaveBombPrefab = eggEffectHaveBombPrefab;
  controller.granedaEffPrefab = granedaEffPrefab;
}

void EndlessTemplates::SetUpLayers(PhysicsWorld& physics) {
  // The loop also pairs the falling layer with itself, so falling eggs pass through one another.
  for (int layer = 0; layer < PhysicsWorld::kLayerCount; ++layer) {
    physics.SetLayersCollide(kFallingEggLayer, layer, false);
  }
}

}  // namespace nestfall
