#include "puzzle/cannon_adventure_controller.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include "board/egg_state.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/input.h"
#include "platform/core/platform_info.h"
#include "platform/core/random.h"
#include "platform/core/transform.h"
#include "platform/physics/rigidbody2d.h"
#include "platform/ui/ui_event_system.h"
#include "puzzle/adventure_controller.h"
#include "puzzle/egg_adventure_controller.h"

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
  ShowRay(false);
}

void CannonAdventureController::Update() {
  if (const UiEventSystem* events = UiEventSystem::Of(engine());
      events && events->currentSelectedGameObject()) {
    return;
  }
  if (Input().pointerDown()) {
    fingerState = 1;
    ShowRay(true);
  } else if (Input().pointerUp()) {
    if (fingerState == 1) {
      fingerState = 0;
      ShootEgg();
    }
    ShowRay(false);
  }
  if (fingerState == 1 && Input().pointerHeld() && Cannon) {
    Cannon->transform().SetRotation(AimAngle(GetMousePosition(), ScreenWidth));
  }
}

void CannonAdventureController::AddStartEgg() {
  const std::vector<int>& kinds = AdventureController::EggTypeAvaiable();
  if (kinds.empty()) return;
  nextEggIndex = kinds[Random().Range(0, static_cast<int>(kinds.size()))];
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

  nextEggIndex = kinds[Random().Range(0, static_cast<int>(kinds.size()))];
  if (nextEgg) Destroy(*nextEgg);
  nextEgg = RefTo(CreateAt(listEggStaticPrefabs[nextEggIndex], NextPos));
}

void CannonAdventureController::ShootEgg() {
  if (!currEgg) return;
  AdventureController::IncreateEggShootedNumber();
  GameObject& shot = *currEgg;
  const Vector3 direction = Cannon ? Cannon->transform().up() : Vector3(0, 1);
  if (Rigidbody2D* body = shot.GetComponent<Rigidbody2D>()) {
    body->AddForce({kShotForce * direction.x, kShotForce * direction.y});
  }
  shot.transform().SetParent(nullptr);
  shot.SetLayer(kShotLayer);
  if (auto* flight = shot.GetComponent<EggAdventureController>()) flight->enabled = true;
  Destroy(shot, kShotLifetime);
  currEgg.Reset();
  Invoke("GenNextEgg", kNextLoadDelay);
}

Vector3 CannonAdventureController::GetMousePosition() const {
  if (PlatformInfo::IsPhone()) {
    if (Input().touchCount() == 0) return {-1, -1, 0};
    const Vector2 touch = Input().firstTouchPosition();
    return {touch.x, touch.y, 0};
  }
  return Input().mousePosition();
}

float CannonAdventureController::AimAngle(Vector3 pointer, float screenWidth) {
  const float radians = std::atan2(pointer.x - screenWidth * 0.5f, pointer.y);
  const float degrees = radians * -180.0f / std::numbers::pi_v<float>;
  return std::max(std::min(degrees, kMaxAimDegrees), -kMaxAimDegrees);
}

GameObject& CannonAdventureController::CreateAt(const TemplateRef& recipe,
                                                const Ref<GameObject>& point) {
  const Transform* at = point ? &point->transform() : nullptr;
  GameObject& egg =
      Instantiate(recipe, at ? at->position() : transform().position(), at ? at->rotation() : 0);
  if (point) egg.transform().SetParent(&point->transform());
  return egg;
}

void CannonAdventureController::ShowRay(bool shown) {
  if (ray) ray->SetActive(shown);
}

}  // namespace nestfall
