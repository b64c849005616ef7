#include "feel/wall_bounce_sound.h"

#include <cmath>

#include "feel/endless_feel.h"
#include "platform/core/game_object.h"
#include "platform/core/world.h"
#include "platform/physics/rigidbody2d.h"
#include "puzzle/egg_adventure_controller.h"
#include "round/field.h"
#include "shooter/egg_controller.h"
#include "shooter/graneda_controller.h"

namespace nestfall {
namespace {

template <typename Flight>
bool Flies(const GameObject& object) {
  const auto* flight = object.GetComponent<Flight>();
  return flight && flight->enabled;
}

bool InFlight(const GameObject& object) {
  return object.activeInHierarchy() &&
         (Flies<EggController>(object) || Flies<GranedaController>(object) ||
          Flies<EggAdventureController>(object));
}

}  // namespace

void WallBounceSound::LateUpdate() {
  std::unordered_map<std::uint64_t, float> speeds;
  bool bounced = false;
  for (const auto& object : world().objects()) {
    if (!object || !InFlight(*object)) continue;
    const auto* body = object->GetComponent<Rigidbody2D>();
    if (!body) continue;
    const float speed = body->velocity().x;
    speeds.emplace(object->serial(), speed);
    const auto last = lastSpeed_.find(object->serial());
    if (last == lastSpeed_.end() || last->second * speed >= 0) continue;
    // The turn must happen at a wall, not against an egg; the shot's disc stands off the face.
    const float fromFace = kFieldHalfWidth - std::abs(object->transform().position().x);
    if (fromFace < EggAdventureController::kShotRadius + kNearWall) bounced = true;
  }
  lastSpeed_ = std::move(speeds);
  if (bounced) PlayIfSoundOn(sound);
}

}  // namespace nestfall
