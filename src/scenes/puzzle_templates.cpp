#include "scenes/puzzle_templates.h"

#include <string>
#include <utility>
#include "feel/drop_bounce.h"

#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/random.h"
#include "platform/physics/rigidbody2d.h"
#include "puzzle/adventure_controller.h"
#include "scenes/art/art_kit.h"
#include "scenes/egg_templates.h"

namespace nestfall {
namespace {

constexpr float kBurstSeconds = 0.4f;
/// A dropped egg falls a little faster than a stone would, and is flicked off sideways.
constexpr float kFallingGravityScale = 1.6f;
constexpr float kFallingSideSpeed = 1.5f;
constexpr float kFallingUpSpeedMin = 0.5f;
constexpr float kFallingUpSpeedMax = 2.5f;

/// Unlike the endless round's falling eggs, these draw their flick from the round's own
/// generator, so a seed replays the puzzle round's drops exactly as before.
TemplateRef Falling(int kind, ArtKit::Picture picture) {
  return MakeTemplate("Falling " + std::to_string(kind),
                      [picture = std::move(picture)](GameObject& egg) {
                        AddPicture(egg, picture, ArtKit::kEggSize);
                        Random& random = egg.engine().random();
                        auto& body = egg.AddComponent<Rigidbody2D>();
                        body.SetGravityScale(kFallingGravityScale);
                        body.SetVelocity({random.Range(-kFallingSideSpeed, kFallingSideSpeed),
                                          random.Range(kFallingUpSpeedMin, kFallingUpSpeedMax)});
                        // The puzzle round keeps no score: the bounce alone.
                        egg.AddComponent<DropBounce>();
                      });
}

}  // namespace

PuzzleTemplates PuzzleTemplates::Make(const ArtKit& art) {
  PuzzleTemplates templates;
  for (int kind = 0; kind < kColourCount; ++kind) {
    const auto colour = static_cast<std::size_t>(kind);
    const std::string suffix = " " + std::to_string(kind);
    templates.listEggStaticPrefabs[colour] = PlacedEgg("Egg" + suffix, kind, art.eggs[colour]);
    templates.listEggGravityPrefabs[colour] = Falling(kind, art.fallingEggs[colour]);
    templates.listEggEffectPrefabs[colour] =
        OneShotEffect("Burst" + suffix, art.burstFrames[colour], ArtKit::kBurstSize, kBurstSeconds);
  }
  return templates;
}

void PuzzleTemplates::WireInto(AdventureController& controller) const {
  controller.listEggStaticPrefabs = listEggStaticPrefabs;
  controller.listEggGravityPrefabs = listEggGravityPrefabs;
  controller.listEggEffectPrefabs = listEggEffectPrefabs;
}

}  // namespace nestfall
