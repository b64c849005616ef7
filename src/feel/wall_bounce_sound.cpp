#include "feel/wall_bounce_sound.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "endless/egg_controller.h"
#include "endless/graneda_controller.h"
#include "feel/endless_feel.h"
#include "platform/core/game_object.h"
#include "platform/core/world.h"
#include "platform/physics/rigidbody2d.h"
#include "puzzle/egg_adventure_controller.h"
#include "round/field.h"
#include "round/shot.h"

namespace nestfall {
namespace {

template <typename Flight>
bool Flies(const GameObject& object) {
  const auto* flight = object.GetComponent<Flight>();
  return flight && flight->enabled;
}

bool InFlight(const GameObject& object) {
  // Most objects are no shot at all, and that is cheaper to see than whether they are shown.
  return (Flies<EggController>(object) || Flies<GranedaController>(object) ||
          Flies<EggAdventureController>(object)) &&
         object.activeInHierarchy();
}

}  // namespace

void WallBounceSound::LateUpdate() {
  speeds_.clear();
  bool bounced = false;
  for (const auto& object : world().objects()) {
    // Every shot flies on the shot layer, and a layer is far cheaper to read than components.
    if (!object || object->layer() != kShotLayer || !InFlight(*object)) continue;
    const auto* body = object->GetComponent<Rigidbody2D>();
    if (!body) continue;
    const float speed = body->velocity().x;
    speeds_.push_back({object->serial(), speed});
    const auto last =
        std::find_if(lastSpeeds_.begin(), lastSpeeds_.end(),
                     [&](const ShotSpeed& shot) { return shot.serial == object->serial(); });
    if (last == lastSpeeds_.end() || last->speed * speed >= 0) continue;
    // The turn must happen at a wall, not against an egg; the shot's disc stands off the face.
    const float fromFace = kFieldHalfWidth - std::abs(object->transform().position().x);
    if (fromFace < EggAdventureController::kShotRadius + kNearWall) bounced = true;
  }
  std::swap(lastSpeeds_, speeds_);
  if (bounced) PlayIfSoundOn(sound);
}

}  // namespace nestfall
