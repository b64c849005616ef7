/*
 * Each frame a wall bounce is announced before contact is tested, because a hit destroys the
 * object at once.
 */
#include "endless/graneda_controller.h"

#include "endless/game_controller.h"
#include "platform/core/game_object.h"
#include "platform/core/transform.h"

namespace nestfall {

void GranedaController::Update() {
  if (bank_.Banked(gameObject())) GameController::Tell(WallBounce{});
  if (GameController::CheckForGraneda(transform().position())) DestroyImmediate(gameObject());
}

}  // namespace nestfall
