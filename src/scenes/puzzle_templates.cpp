#include "scenes/puzzle_templates.h"

#include <string>

#include "board/egg_state.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/random.h"
#include "platform/physics/rigidbody2d.h"
#include "platform/render/sprite_renderer.h"
#include "puzzle/cannon_adventure_controller.h"
#include "puzzle/egg_adventure_controller.h"
#include "scenes/art/art_kit.h"
#include "scenes/egg_templates.h"

namespace nestfall {
namespace {

constexpr float kBurstSeconds = 0.4f;
constexpr float kPreviewScale = 0.8f;
/// A dropped egg falls a little faster than a stone would, and is flicked off sideways.
constexpr float kFallingGravityScale = 1.6f;
constexpr float kFallingSideSpeed = 1.5f;
constexpr float kFallingUpSpeedMin = 0.5f;
constexpr float kFallingUpSpeedMax = 2.5f;

TemplateRef Falling(int kind) {
  return MakeTemplate("Falling " + std::to_string(kind), [kind](GameObject& egg) {
    AddPicture(egg, ArtKit::Shared().fallingEggs[static_cast<std::size_t>(kind)], ArtKit::kEggSize);
    Random& random = egg.engine().random();
    auto& body = egg.AddComponent<Rigidbody2D>();
    body.SetGravityScale(kFallingGravityScale);
    body.SetVelocity({random.Range(-kFallingSideSpeed, kFallingSideSpeed),
                      random.Range(kFallingUpSpeedMin, kFallingUpSpeedMax)});
  });
}

TemplateRef Flying(int kind) {
  return MakeTemplate("Shot " + std::to_string(kind), [kind](GameObject& egg) {
    egg.SetLayer(CannonAdventureController::kShotLayer);
    AddPicture(egg, ArtKit::Shared().flyingEggs[static_cast<std::size_t>(kind)], ArtKit::kEggSize);
    egg.AddComponent<EggState>().eggIndex = kind;
    AddShotBody(egg, kShotMass, EggAdventureController::kShotRadius);
    auto& flight = egg.AddComponent<EggAdventureController>();
    flight.eggIndex = kind;
    flight.enabled = false;
  });
}

TemplateRef Preview(int kind) {
  return MakeTemplate("Next " + std::to_string(kind), [kind](GameObject& egg) {
    AddPicture(egg, ArtKit::Shared().previewEggs[static_cast<std::size_t>(kind)], ArtKit::kEggSize);
    egg.transform().SetLocalScale({kPreviewScale, kPreviewScale, 1});
  });
}

}  // namespace

PuzzleTemplates MakePuzzleTemplates() {
  const ArtKit& art = ArtKit::Shared();
  PuzzleTemplates templates;
  for (int kind = 0; kind < kColourCount; ++kind) {
    const auto index = static_cast<std::size_t>(kind);
    const std::string suffix = " " + std::to_string(kind);
    templates.placed[index] = PlacedEgg("Egg" + suffix, kind, art.eggs[index]);
    templates.falling[index] = Falling(kind);
    templates.burst[index] =
        OneShotEffect("Burst" + suffix, art.burstFrames[index], ArtKit::kBurstSize, kBurstSeconds);
    templates.flying[index] = Flying(kind);
    templates.preview[index] = Preview(kind);
  }
  return templates;
}

}  // namespace nestfall
