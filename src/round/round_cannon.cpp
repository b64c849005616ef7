#include "round/round_cannon.h"

#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/transform.h"
#include "round/aim.h"
#include "round/egg_state.h"
#include "round/shot.h"
#include "round/trigger.h"

namespace nestfall {

void RoundCannon::Update() {
  if (UiControlSelected(engine())) return;
  PullTrigger(input(), fingerState, ray, Cannon, ScreenWidth, [this] { ShootEgg(); });
}

void RoundCannon::ShootEgg() {
  GameObject* egg = currEgg.Get();
  if (!egg) return;
  BeforeShot();
  const int kind = egg->GetComponent<EggState>()->eggIndex;
  LaunchShot(*egg, Cannon ? Cannon->transform().up() : Vector3(0, 1));
  EnableFlight(*egg, kind);
  Destroy(*egg, kShotLifetime);
  currEgg.Reset();
  Invoke("GenNextEgg", kReloadSeconds);
  TellShot(kind);
}

Vector3 RoundCannon::GetMousePosition(const Input& input) { return PointerPosition(input); }

float RoundCannon::AimAngle(Vector3 pointer, float screenWidth) {
  return nestfall::AimAngle(pointer, screenWidth);
}

Ref<GameObject> RoundCannon::CreateAt(const TemplateRef& recipe, const Ref<GameObject>& point) {
  if (!recipe || !point) {
    log().Line("cannon: a template or a cannon point is missing from the scene");
    return {};
  }
  Transform& at = point->transform();
  GameObject& egg = Instantiate(recipe, at.position(), at.rotation());
  egg.transform().SetParent(&at);
  return RefTo(egg);
}

}  // namespace nestfall
