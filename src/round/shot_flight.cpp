#include "round/shot_flight.h"

#include <cmath>

#include "platform/core/game_object.h"
#include "platform/core/transform.h"
#include "platform/physics/rigidbody2d.h"
#include "round/field.h"

namespace nestfall {

void EggFlight::Start() { prePos = transform().position(); }

bool BankWatch::Banked(const GameObject& shot) {
  const auto* body = shot.GetComponent<Rigidbody2D>();
  if (!body) return false;
  const float speed = body->velocity().x;
  const bool turned = lastSpeed_ && *lastSpeed_ * speed < 0;
  lastSpeed_ = speed;
  // The turn must happen at a wall, not against an egg; the shot's disc stands off the face.
  return turned && kFieldHalfWidth - std::abs(shot.transform().position().x) < kBankNearFace;
}

}  // namespace nestfall
