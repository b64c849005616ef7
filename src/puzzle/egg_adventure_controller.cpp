/*
 * Steps a puzzle shot each frame: it reports a wall bounce, asks AdventureController for a landing
 * place and destroys the egg once it has landed.
 */
#include "puzzle/egg_adventure_controller.h"

#include "platform/core/game_object.h"
#include "platform/core/transform.h"
#include "puzzle/adventure_controller.h"

namespace nestfall {

void EggAdventureController::Update() {
  if (bank_.Banked(gameObject())) AdventureController::Tell(WallBounce{});
  const Vector3 position = transform().position();
  const auto put = [this](Vector3 at) { return AdventureController::CheckToPut(at, eggIndex); };
  const auto putOnContact = [&] {
    return AdventureController::PutOnContact(prePos, position, eggIndex);
  };
  if (LandThisFrame(prePos, position, put, putOnContact)) {
    DestroyImmediate(gameObject());
    return;
  }
  // Stored after the landing test, which needs the last frame's position as the start of the path.
  prePos = position;
}

}  // namespace nestfall
