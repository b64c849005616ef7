/*
 * Builds the templates the cannon takes its eggs from. Every kind, plain colour, multicolour or
 * grenade, gets a pair: a shot with body and flight, and a smaller or larger preview that is only
 * a picture. Make fills a set from the art kit, and WireInto then hands that set to a controller,
 * so Make has to come first.
 */
#include "scenes/cannon_templates.h"

#include <string>
#include <utility>

#include "endless/cannon_controller.h"
#include "endless/egg_controller.h"
#include "endless/graneda_controller.h"
#include "platform/core/game_object.h"
#include "round/egg_state.h"
#include "scenes/art/art_kit.h"
#include "scenes/egg_templates.h"

namespace nestfall {
namespace {

using Picture = ArtKit::Picture;

ArtKit::Size EggSize(float scale) {
  return {ArtKit::kEggSize.width * scale, ArtKit::kEggSize.height * scale};
}

/// A shot that stays at the fire point until fired: it carries its kind, a body that does not
/// fall, a frictionless disc and its flight, disabled until the shot.
TemplateRef FlyingEgg(std::string name, int kind, Picture picture) {
  return MakeTemplate(std::move(name), [kind, picture = std::move(picture)](GameObject& egg) {
    egg.AddComponent<EggState>().eggIndex = kind;
    AddPicture(egg, picture, ArtKit::kEggSize);
    AddShotBody(egg, CannonTemplates::kEndlessShotMass, EggController::kEndlessShotRadius);
    // A grenade flies by its own controller and gets no EggController; its kind is held in
    // EggState alone. For other kinds the number is stored in both components and must agree.
    if (IsGrenade(kind)) {
      egg.AddComponent<GranedaController>().enabled = false;
    } else {
      auto& flight = egg.AddComponent<EggController>();
      flight.eggIndex = kind;
      flight.enabled = false;
    }
  });
}

// Carries no body, egg state or controller, so it can be shown but not fired.
TemplateRef PreviewEgg(std::string name, Picture picture) {
  return MakeTemplate(std::move(name), [picture = std::move(picture)](GameObject& egg) {
    AddPicture(egg, picture, EggSize(CannonTemplates::kPreviewScale));
  });
}

}  // namespace

CannonTemplates CannonTemplates::Make(const ArtKit& art) {
  CannonTemplates templates;
  for (int kind = 0; kind < kColourCount; ++kind) {
    // The egg kind doubles as the array slot, so slot 2 holds the shot of kind 2, named "Shot 2",
    // and its preview.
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

// Replaces all six template fields of the cannon and leaves this set unchanged. A template added
// to Make reaches the cannon only if it is copied here too.
void CannonTemplates::WireInto(CannonController& cannon) const {
  cannon.listEggPrefabs = listEggPrefabs;
  cannon.listEggStaticPrefabs = listEggStaticPrefabs;
  cannon.multiColorPrefab = multiColorPrefab;
  cannon.multiColorStaticPrefab = multiColorStaticPrefab;
  cannon.granedaPrefab = granedaPrefab;
  cannon.granedaStaticPrefab = granedaStaticPrefab;
}

}  // namespace nestfall
