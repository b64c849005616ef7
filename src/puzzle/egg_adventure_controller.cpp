#include "puzzle/egg_adventure_controller.h"

#include "board/board.h"
#include "platform/core/game_object.h"
#include "platform/core/transform.h"
#include "puzzle/adventure_controller.h"

namespace nestfall {
namespace {

/// The probes of a frame that touched the wall without a free cell run from this fraction of
/// the frame's path back towards its start, in steps of kProbeStep.
constexpr float kFirstProbe = 0.9f;
constexpr float kProbeStep = 0.1f;

}  // namespace

void EggAdventureController::Start() { prePos = transform().position(); }

void EggAdventureController::Update() {
  const Vector3 position = transform().position();
  int result = AdventureController::CheckToPut(position, eggIndex);
  if (result == kPutPlaced) {
    DestroyImmediate(gameObject());
    return;
  }
  if (result == kPutNoFreeCell) {
    for (float t = kFirstProbe; t > 0 && result == kPutNoFreeCell; t -= kProbeStep) {
      result = AdventureController::CheckToPut(prePos + (position - prePos) * t, eggIndex);
      if (result == kPutPlaced) {
        DestroyImmediate(gameObject());
        return;
      }
    }
  }
  if (AdventureController::PutOnContact(prePos, position, eggIndex)) {
    DestroyImmediate(gameObject());
    return;
  }
  prePos = position;
}

}  // namespace nestfall
