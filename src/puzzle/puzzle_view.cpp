/*
 * Gathers a one-frame view of the puzzle round from its controller, the cannon on the same object
 * and the shots in the world. Without a live round or a cannon there is no view; otherwise one is
 * returned even when no shot can be fired, and readyToShoot tells the two apart. The view's board
 * points at the controller's own list, so it must not be kept beyond the round.
 */
#include "puzzle/puzzle_view.h"

#include <algorithm>
#include <memory>

#include "platform/core/engine.h"
#include "platform/core/world.h"
#include "puzzle/adventure_controller.h"
#include "puzzle/cannon_adventure_controller.h"
#include "puzzle/egg_adventure_controller.h"
#include "round/field.h"

namespace nestfall {
namespace {

bool AnyShotInFlight(const World& world) {
  const auto& objects = world.objects();
  return std::any_of(objects.begin(), objects.end(), [](const std::unique_ptr<GameObject>& object) {
    const auto* flight = object->alive() ? object->GetComponent<EggAdventureController>() : nullptr;
    // Having the component is not enough, since EnableFlight switches it on only for a shot.
    return flight && flight->enabled;
  });
}

}  // namespace

std::optional<AimView> LookAtPuzzleRound(Engine& engine) {
  const AdventureController* round = AdventureController::staticScript.Get();
  if (!round) return std::nullopt;
  const auto* cannon = round->gameObject().GetComponent<CannonAdventureController>();
  if (!cannon || !cannon->Cannon) return std::nullopt;
  AimView view;
  // The flight test stands last because it may walk every object in the world, which the cheaper
  // tests can spare.
  view.readyToShoot = cannon->enabled && cannon->currEgg &&
                      round->gameStatus == AdventureController::kPlaying && !round->isGameOver &&
                      !AnyShotInFlight(engine.world());
  // With nothing loaded the kind stays 0, which is also a real kind, so it means something only
  // when an egg is loaded.
  if (cannon->currEgg) view.loadedKind = EggStateOf(*cannon->currEgg).eggIndex;
  // Every shot's path runs through the pivot, whichever way the cannon points.
  view.firePoint = cannon->Cannon->transform().position();
  view.leftBounceX = -kFieldHalfWidth + EggAdventureController::kPuzzleShotRadius;
  view.rightBounceX = kFieldHalfWidth - EggAdventureController::kPuzzleShotRadius;
  view.join = JoinRule::kSameKind;
  view.topRowBottom = round->TopRowBottom();
  view.board = &round->listEgg;
  return view;
}

}  // namespace nestfall
