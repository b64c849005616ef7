#include "scenes/cannon_templates.h"

#include <string>
#include <utility>

#include "board/egg_state.h"
#include "platform/circle_collider2d.h"
#include "platform/game_object.h"
#include "platform/physics_world.h"
#include "platform/rigidbody2d.h"
#include "platform/sprite_renderer.h"
#include "scenes/art/art_kit.h"
#include "shooter/cannon_controller.h"
#include "shooter/egg_controller.h"
#include "shooter/graneda_controller.h"

namespace nestfall {
namespace {

using Picture = ArtKit::Picture;

void AddSprite(GameObject& egg, Picture picture, float scale) {
  auto& sprite = egg.AddComponent<SpriteRenderer>();
  sprite.image = std::move(picture);
  sprite.size = {ArtKit::kEggSize.width * scale, ArtKit::kEggSize.height * scale};
}

/// A shot that stays at the fire point until fired: it carries its kind, a body that does not
/// fall, a frictionless disc and its flight, disabled until the shot.
TemplateRef FlyingEgg(std::string name, int kind, Picture picture) {
  return MakeTemplate(std::move(name), [kind, picture = std::move(picture)](GameObject& egg) {
    egg.AddComponent<EggState>().eggIndex = kind;
    AddSprite(egg, picture, 1);
    auto& body = egg.AddComponent<Rigidbody2D>();
    body.SetGravityScale(0);
    body.SetMass(CannonTemplates::kShotMass);
    body.SetFreezeRotation(true);
    auto& disc = egg.AddComponent<CircleCollider2D>();
    disc.radius = CannonTemplates::kShotRadius;
    disc.friction = 0;
    disc.bounciness = 1;
    if (IsGrenade(kind)) {
      egg.AddComponent<GranedaController>().enabled = false;
    } else {
      auto& flight = egg.AddComponent<EggController>();
      flight.eggIndex = kind;
      flight.enabled = false;
    }
  });
}

TemplateRef PreviewEgg(std::string name, Picture picture) {
  return MakeTemplate(std::move(name), [picture = std::move(picture)](GameObject& egg) {
    AddSprite(egg, picture, CannonTemplates::kPreviewScale);
  });
}

}  // namespace

CannonTemplates CannonTemplates::Make(const ArtKit& art) {
  CannonTemplates templates;
  for (int kind = 0; kind < kColourCount; ++kind) {
    const auto colour = static_cast<std::size_t>(kind);
    const std::string suffix = " " + std::to_string(kind);
    templates.listEggPrefabs[colour] = FlyingEgg("Shot" + suffix, kind, art.flyingEggs[colour]);
    templates.listEggStaticPrefabs[colour] =
        PreviewEgg("Preview" + suffix, art.previewEggs[colour]);
  }
  const std::string multi = " " + std::to_string(kMultiColorEgg);
  templates.multiColorPrefab = FlyingEgg("Shot" + multi, kMultiColorEgg, art.multicolourFlying);
  templates.multiColorStaticPrefab = PreviewEgg("Preview" + multi, art.multicolourPreview);
  const std::string grenade = " " + std::to_string(kGrenadeEgg);
  templates.granedaPrefab = FlyingEgg("Shot" + grenade, kGrenadeEgg, art.grenade);
  templates.granedaStaticPrefab = PreviewEgg("Preview" + grenade, art.grenadePreview);
  return templates;
}

void CannonTemplates::WireInto(CannonController& cannon) const {
  cannon.listEggPrefabs = listEggPrefabs;
  cannon.listEggStaticPrefabs = listEggStaticPrefabs;
  cannon.multiColorPrefab = multiColorPrefab;
  cannon.multiColorStaticPrefab = multiColorStaticPrefab;
  cannon.granedaPrefab = granedaPrefab;
  cannon.granedaStaticPrefab = granedaStaticPrefab;
}

void CannonTemplates::SetUpLayers(PhysicsWorld& physics) {
  physics.SetLayersCollide(CannonController::kShotLayer, CannonController::kShotLayer, false);
}

}  // namespace nestfall
