#include "scenes/puzzle_templates.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "board/egg_state.h"
#include "platform/animator.h"
#include "platform/circle_collider2d.h"
#include "platform/engine.h"
#include "platform/game_object.h"
#include "platform/random.h"
#include "platform/rigidbody2d.h"
#include "platform/sprite_renderer.h"
#include "puzzle/cannon_adventure_controller.h"
#include "puzzle/egg_adventure_controller.h"
#include "scenes/art/art_kit.h"

namespace nestfall {
namespace {

constexpr float kBurstSeconds = 0.4f;
constexpr float kPreviewScale = 0.8f;
/// A dropped egg falls a little faster than a stone would, and is flicked off sideways.
constexpr float kFallingGravityScale = 1.6f;
constexpr float kFallingSideSpeed = 1.5f;
constexpr float kFallingUpSpeedMin = 0.5f;
constexpr float kFallingUpSpeedMax = 2.5f;

SpriteRenderer& AddPicture(GameObject& object, const ArtKit::Picture& picture, ArtKit::Size size) {
  auto& sprite = object.AddComponent<SpriteRenderer>();
  sprite.image = picture;
  sprite.size = {size.width, size.height};
  return sprite;
}

void AddEggState(GameObject& egg, int kind) { egg.AddComponent<EggState>().eggIndex = kind; }

TemplateRef Placed(int kind) {
  return MakeTemplate("Egg " + std::to_string(kind), [kind](GameObject& egg) {
    AddPicture(egg, ArtKit::Shared().eggs[static_cast<std::size_t>(kind)], ArtKit::kEggSize);
    AddEggState(egg, kind);
  });
}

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

TemplateRef Burst(int kind) {
  return MakeTemplate("Burst " + std::to_string(kind), [kind](GameObject& effect) {
    const ArtKit::Frames& frames = ArtKit::Shared().burstFrames[static_cast<std::size_t>(kind)];
    AddPicture(effect, frames.front(), ArtKit::kBurstSize);
    effect.AddComponent<Animator>().AddState(
        "Burst", kBurstSeconds, false, [&frames](GameObject& object, float t) {
          auto* sprite = object.GetComponent<SpriteRenderer>();
          const auto last = static_cast<int>(frames.size()) - 1;
          const int frame = std::min(last, static_cast<int>(t * static_cast<float>(frames.size())));
          sprite->image = frames[static_cast<std::size_t>(frame)];
          sprite->visible = t < 1;
        });
  });
}

TemplateRef Flying(int kind) {
  return MakeTemplate("Shot " + std::to_string(kind), [kind](GameObject& egg) {
    egg.SetLayer(CannonAdventureController::kShotLayer);
    AddPicture(egg, ArtKit::Shared().flyingEggs[static_cast<std::size_t>(kind)], ArtKit::kEggSize);
    AddEggState(egg, kind);
    auto& body = egg.AddComponent<Rigidbody2D>();
    body.SetMass(kShotMass);
    body.SetGravityScale(0);
    body.SetFreezeRotation(true);
    auto& collider = egg.AddComponent<CircleCollider2D>();
    collider.radius = kShotRadius;
    collider.bounciness = 1;
    collider.friction = 0;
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
  PuzzleTemplates templates;
  for (int kind = 0; kind < kColourCount; ++kind) {
    const auto index = static_cast<std::size_t>(kind);
    templates.placed[index] = Placed(kind);
    templates.falling[index] = Falling(kind);
    templates.burst[index] = Burst(kind);
    templates.flying[index] = Flying(kind);
    templates.preview[index] = Preview(kind);
  }
  return templates;
}

}  // namespace nestfall
