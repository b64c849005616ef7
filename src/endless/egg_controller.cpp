#include "endless/egg_controller.h"

#include "board/board.h"
#include "board/lattice.h"
#include "endless/game_controller.h"
#include "platform/core/game_object.h"
#include "platform/core/transform.h"

namespace nestfall {

void EggController::Start() { prePos = transform().position(); }

void EggController::Update() {
  const Vector3 current = transform().position();
  if (current.y > kUpperPlayLimit) {
    DestroyImmediate(gameObject());
    return;
  }
  const int result = GameController::CheckToPut(current, eggIndex);
  if (result == kPutPlaced || (result == kPutNoFreeCell && ProbePath(current)) ||
      GameController::PutOnContact(prePos, current, eggIndex)) {
    DestroyImmediate(gameObject());
    return;
  }
  prePos = current;
}

bool EggController::ProbePath(Vector3 current) const {
  int result = kPutNoFreeCell;
  for (float t = kFirstProbe; t > 0 && result == kPutNoFreeCell; t -= kProbeStep) {
    const Vector3 probe = prePos + (current - prePos) * t;
    result = GameController::CheckToPut(probe, eggIndex);
    if (result == kPutPlaced) return true;
  }
  return false;
}

}  // namespace nestfall
