#include "puzzle/cannon_adventure_controller.h"

#include <string>
#include <vector>

#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/input.h"
#include "platform/core/random.h"
#include "platform/core/transform.h"
#include "puzzle/adventure_controller.h"
#include "puzzle/egg_adventure_controller.h"
#include "round/pause_flow.h"
#include "round/placed_eggs.h"
#include "round/shot.h"
#include "round/trigger.h"

namespace nestfall {
namespace {

constexpr float kFirstLoadDelay = 0.1f;
constexpr float kNextLoadDelay = 0.3f;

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

void CannonAdventureController::Update() {
  if (UiControlSelected(engine())) return;
  PullTrigger(input(), fingerState, ray, Cannon, ScreenWidth, [this] { ShootEgg(); });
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

  GameObject& loaded = CreateAt(listEggPrefabs[nextEggIndex], FirePos);
  loaded.SetName(std::to_string(nextEggIndex));
  currEgg = RefTo(loaded);

  nextEggIndex = kinds[random().Range(0, static_cast<int>(kinds.size()))];
  if (nextEgg) Destroy(*nextEgg);
  nextEgg = RefTo(CreateAt(listEggStaticPrefabs[nextEggIndex], NextPos));
  AdventureController::Tell(
      EggsLoaded{.loadedKind = EggStateOf(loaded).eggIndex, .nextKind = nextEggIndex});
}

void CannonAdventureController::ShootEgg() {
  if (!currEgg) return;
  AdventureController::IncreateEggShootedNumber();
  GameObject& shot = *currEgg;
  LaunchShot(shot, Cannon ? Cannon->transform().up() : Vector3(0, 1));
  if (auto* flight = shot.GetComponent<EggAdventureController>()) flight->enabled = true;
  Destroy(shot, kShotLifetime);
  currEgg.Reset();
  Invoke("GenNextEgg", kNextLoadDelay);
  if (const AdventureController* round = AdventureController::staticScript.Get()) {
    AdventureController::Tell(
        ShotFired{.kind = EggStateOf(shot).eggIndex, .shotsFired = round->eggShootedNumber});
  }
}

Vector3 CannonAdventureController::GetMousePosition() const { return PointerPosition(input()); }

float CannonAdventureController::AimAngle(Vector3 pointer, float screenWidth) {
  return nestfall::AimAngle(pointer, screenWidth);
}

GameObject& CannonAdventureController::CreateAt(const TemplateRef& recipe,
                                                const Ref<GameObject>& point) {
  const Transform* at = point ? &point->transform() : nullptr;
  GameObject& egg =
      Instantiate(recipe, at ? at->position() : transform().position(), at ? at->rotation() : 0);
  if (point) egg.transform().SetParent(&point->transform());
  return egg;
}

}  // namespace nestfall
