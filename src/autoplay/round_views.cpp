/*
 * Turns the state of a running round into the snapshot an autoplayer aims from: whether a shot may
 * go now, the loaded kind, the pivot, the side bounds and the board. Each look starts at the round
 * controller's static reference, finds the cannon on the same object, and gives nothing when
 * either of them or the cannon's pivot is missing. A round that is over or not playing still
 * yields a view, with readyToShoot false.
 */
#include "autoplay/round_views.h"

#include <algorithm>
#include <memory>

#include "board/egg_state.h"
#include "board/lattice.h"
#include "endless/cannon_controller.h"
#include "endless/egg_controller.h"
#include "endless/game_controller.h"
#include "platform/core/engine.h"
#include "puzzle/adventure_controller.h"
#include "puzzle/cannon_adventure_controller.h"
#include "puzzle/egg_adventure_controller.h"
#include "round/field.h"

namespace nestfall {
namespace {

// Dead objects are skipped before their components are asked for, and a shot whose controller is
// disabled does not count as flying.
bool AnyShotInFlight(const World& world) {
  const auto& objects = world.objects();
  return std::any_of(objects.begin(), objects.end(), [](const std::unique_ptr<GameObject>& object) {
    const auto* flight = object->alive() ? object->GetComponent<EggAdventureController>() : nullptr;
    return flight && flight->enabled;
  });
}

}  // namespace

std::optional<AutoplayView> LookAtEndlessRound(Engine& /*engine*/) {
  const GameController* round = GameController::staticScript.Get();
  if (!round) return std::nullopt;
  const auto* cannon = round->gameObject().GetComponent<CannonController>();
  if (!cannon || !cannon->Cannon) return std::nullopt;
  AutoplayView view;
  view.readyToShoot = cannon->enabled && cannon->currEgg &&
                      round->gameStatus == GameController::kPlaying && !round->isGameOver;
  // With no egg loaded, loadedKind keeps its default; readyToShoot is already false then.
  if (cannon->currEgg) view.loadedKind = EggStateOf(*cannon->currEgg).eggIndex;
  // Every shot's path runs through the pivot, whichever way the cannon points.
  view.firePoint = cannon->Cannon->transform().position();
  // These bounds are for the shot's centre, so each wall moves inwards by the shot's radius.
  view.leftBounceX = -kFieldHalfWidth + EggController::kShotRadius;
  view.rightBounceX = kFieldHalfWidth - EggController::kShotRadius;
  view.topLimit = kUpperPlayLimit;
  view.board = &round->listEgg;
  return view;
}

std::optional<AutoplayView> LookAtPuzzleRound(Engine& engine) {
  const AdventureController* round = AdventureController::staticScript.Get();
  if (!round) return std::nullopt;
  const auto* cannon = round->gameObject().GetComponent<CannonAdventureController>();
  if (!cannon || !cannon->Cannon) return std::nullopt;
  AutoplayView view;
  // Each shot is aimed at the board the last one left, as a careful player aims.
  view.readyToShoot = cannon->enabled && cannon->currEgg &&
                      round->gameStatus == AdventureController::kPlaying && !round->isGameOver &&
                      !AnyShotInFlight(engine.world());
  if (cannon->currEgg) view.loadedKind = EggStateOf(*cannon->currEgg).eggIndex;
  // Every shot's path runs through the pivot, whichever way the cannon points.
  view.firePoint = cannon->Cannon->transform().position();
  view.leftBounceX = -kFieldHalfWidth + EggAdventureController::kShotRadius;
  view.rightBounceX = kFieldHalfWidth - EggAdventureController::kShotRadius;
  view.join = JoinRule::kSameKind;
  view.topRowBottom = round->TopRowBottom();
  // The view points at the round's own list, so it must not outlive the round.
  view.board = &round->listEgg;
  return view;
}

std::optional<AutoplayView> LookAtLiveRound(Engine& engine) {
  if (auto endless = LookAtEndlessRound(engine)) return endless;
  return LookAtPuzzleRound(engine);
}

}  // namespace nestfall
