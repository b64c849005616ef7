/*
 * Gathers what an aiming player needs from the live round, its cannon and the field limits, or
 * gives nothing when the controller, its cannon component or the cannon object is absent.
 */
#include "endless/endless_view.h"

#include "board/lattice.h"
#include "endless/cannon_controller.h"
#include "endless/egg_controller.h"
#include "endless/game_controller.h"
#include "platform/core/game_object.h"
#include "round/field.h"

namespace nestfall {

std::optional<AimView> LookAtEndlessRound(Engine& /*engine*/) {
  const GameController* round = GameController::staticScript.Get();
  if (!round) return std::nullopt;
  const auto* cannon = round->gameObject().GetComponent<CannonController>();
  if (!cannon || !cannon->Cannon) return std::nullopt;
  AimView view;
  view.readyToShoot = cannon->enabled && cannon->currEgg &&
                      round->gameStatus == GameController::kPlaying && !round->isGameOver;
  // With no egg loaded, the view keeps its default kind.
  if (cannon->currEgg) view.loadedKind = EggStateOf(*cannon->currEgg).eggIndex;
  // Every shot's path runs through the pivot, whichever way the cannon points.
  view.firePoint = cannon->Cannon->transform().position();
  view.leftBounceX = -kFieldHalfWidth + EggController::kEndlessShotRadius;
  view.rightBounceX = kFieldHalfWidth - EggController::kEndlessShotRadius;
  view.topLimit = kUpperPlayLimit;
  // This is the controller's own list, not a copy, so the view must not outlive the controller.
  view.board = &round->listEgg;
  return view;
}

}  // namespace nestfall
