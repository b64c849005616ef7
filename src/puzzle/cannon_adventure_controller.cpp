#include "puzzle/cannon_adventure_controller.h"

#include <string>
#include <vector>

#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/random.h"
#include "puzzle/adventure_controller.h"
#include "puzzle/egg_adventure_controller.h"
#include "round/pause_flow.h"
#include "round/placed_eggs.h"

namespace nestfall {
namespace {

constexpr float kFirstLoadDelay = 0.1f;

}  // namespace

const InvokeTable& CannonAdventureController::Invokables() const {
  static const InvokeTable table = InvokeTable::Of<CannonAdventureController>({
      {"AddStartEgg", &CannonAdventureController::AddStartEgg},
      {"GenNextEgg", &CannonAdventureController::GenNextEgg},
  });
  return table;
}

void CannonAdventureController::Start() {
  ScreenWidth = static_cast<float>(engine().screenWidth());
  Invoke("AddStartEgg", kFirstLoadDelay);
  SetShown(ray, false);
}

void CannonAdventureController::AddStartEgg() {
  const std::vector<int>& kinds = AdventureController::EggTypeAvaiable();
  if (kinds.empty()) return;
  nextEggIndex = kinds[random().Range(0, static_cast<int>(kinds.size()))];
  GenNextEgg();
}

void CannonAdventureController::GenNextEgg() {
  if (currEgg) return;
  AdventureController::RecalculateEggAvaiable();
  const std::vector<int>& kinds = AdventureController::EggTypeAvaiable();
  if (kinds.empty()) return;

  currEgg = CreateAt(listEggPrefabs[nextEggIndex], FirePos);
  if (currEgg) currEgg->SetName(std::to_string(nextEggIndex));
  const int loaded = nextEggIndex;

  nextEggIndex = kinds[random().Range(0, static_cast<int>(kinds.size()))];
  if (nextEgg) Destroy(*nextEgg);
  nextEgg = CreateAt(listEggStaticPrefabs[nextEggIndex], NextPos);
  AdventureController::Tell(
      EggsLoaded{.loadedKind = currEgg ? loaded : -1, .nextKind = nextEgg ? nextEggIndex : -1});
}

void CannonAdventureController::BeforeShot() { AdventureController::IncreateEggShootedNumber(); }

void CannonAdventureController::EnableFlight(GameObject& shot, int /*kind*/) {
  if (auto* flight = shot.GetComponent<EggAdventureController>()) flight->enabled = true;
}

void CannonAdventureController::TellShot(int kind) {
  if (const AdventureController* round = AdventureController::staticScript.Get()) {
    AdventureController::Tell(ShotFired{.kind = kind, .shotsFired = round->eggShootedNumber});
  }
}

}  // namespace nestfall
