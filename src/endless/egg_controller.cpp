/*
 * Takes a fired egg through each frame: the side-wall bounce, the height limit, then a landing
 * along the path since the last frame.
 */
#include "endless/egg_controller.h"

#include "board/lattice.h"
#include "endless/game_controller.h"
#include "platform/core/game_object.h"
#include "platform/core/transform.h"

namespace nestfall {

void EggController::Update() {
  if (bank_.Banked(gameObject())) GameController::Tell(WallBounce{});
  const Vector3 current = transform().position();
  if (current.y > kUpperPlayLimit) {
    DestroyImmediate(gameObject());
    return;
  }
  const auto put = [this](Vector3 at) { return GameController::CheckToPut(at, eggIndex); };
  const auto putOnContact = [&] { return GameController::PutOnContact(prePos, current, eggIndex); };
  if (LandThisFrame(prePos, current, put, putOnContact)) {
    DestroyImmediate(gameObject());
    return;
  }
  // Reached only by a shot still flying; the next frame's path starts here.
  prePos = current;
}

}  // namespace nestfall
