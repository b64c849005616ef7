/*
 * Turns pointer input into shots and into swaps of the loaded egg and the next one. Each frame
 * slides a running swap on, takes a press on the next egg as a swap, and otherwise leaves the
 * input to PullTrigger, which is given ShootEgg to call. A shot empties `currEgg` and schedules
 * the next load; until that load, or while an entry of `shots_` lives, swaps are refused.
 * `swapLeft_` above 0 marks a slide, which a shot or a new swap ends early.
 */
#include "round/round_cannon.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/transform.h"
#include "round/aim.h"
#include "round/egg_state.h"
#include "round/placed_eggs.h"
#include "round/shot.h"
#include "round/trigger.h"

namespace nestfall {
namespace {

/// How far the eggs of a swap rise and sink as they pass each other, world units.
constexpr float kSwapHop = 0.35f;

}  // namespace

void RoundCannon::Update() {
  // Comes before the UI check, so a slide runs on while a control is selected.
  MoveSwappingEggs();
  if (UiControlSelected(engine())) return;
  const Input& frame = input();
  // A press on the next egg is the swap's, taken or refused, and never aims or fires.
  const bool pressOnNext = frame.pointerDown() && OnNextEgg(PointerPosition(frame));
  if (frame.wentDown(Control::kSwap) || pressOnNext) SwapEggs();
  if (pressOnNext) return;
  PullTrigger(frame, fingerState, ray, Cannon, PivotOnScreen(), [this] { ShootEgg(); });
}

void RoundCannon::ShootEgg() {
  GameObject* egg = currEgg.Get();
  if (!egg) return;
  // A swap still sliding ends at once: every shot leaves from the fire point.
  if (swapLeft_ > 0) EndSwap();
  BeforeShot();
  const int kind = egg->GetComponent<EggState>()->eggIndex;
  LaunchShot(*egg, Cannon ? Cannon->transform().up() : Vector3(0, 1));
  EnableFlight(*egg, kind);
  Destroy(*egg, kShotLifetime);
  std::erase_if(shots_, [](const Ref<GameObject>& shot) { return !shot; });
  shots_.push_back(currEgg);
  currEgg.Reset();
  Invoke("GenNextEgg", kReloadSeconds);
  TellShot(kind);
}

Vector3 RoundCannon::GetMousePosition(const Input& input) { return PointerPosition(input); }

float RoundCannon::AimAngle(Vector3 pointer, Vector2 pivot) {
  // Qualified, because the bare name would find this member and call itself without end.
  return nestfall::AimAngle(pointer, pivot);
}

Vector2 RoundCannon::PivotOnScreen() const {
  if (const GameObject* pivot = Cannon.Get())
    return PixelOf(engine(), pivot->transform().position());
  // Without a pivot the aim is measured from the bottom middle: pixel (540, 0) on a screen 1080
  // wide.
  return {0.5f * static_cast<float>(engine().screenWidth()), 0};
}

bool RoundCannon::ShotInFlight() {
  std::erase_if(shots_, [](const Ref<GameObject>& shot) { return !shot; });
  return !shots_.empty();
}

bool RoundCannon::OnNextEgg(Vector3 pointer) const {
  const GameObject* next = nextEgg.Get();
  if (!next) return false;
  const Vector3 at = next->transform().position();
  const Vector2 middle = PixelOf(engine(), at);
  const Vector2 edge = PixelOf(engine(), at + Vector3(kSwapReach, 0, 0));
  // Projecting two points turns the reach into pixels. At 100 pixels per unit, 0.6 gives 60, and a
  // press 36 across and 48 up still counts, as 1296 + 2304 is just 3600.
  const float reach = edge.x - middle.x;
  const float dx = pointer.x - middle.x;
  const float dy = pointer.y - middle.y;
  return dx * dx + dy * dy <= reach * reach;
}

bool RoundCannon::SwapEggs() {
  GameObject* loaded = currEgg.Get();
  GameObject* next = nextEgg.Get();
  if (!loaded || !next || ShotInFlight() || !FirePos || !NextPos) return false;
  if (swapLeft_ > 0) EndSwap();
  // Both kinds are read before the eggs go, and both eggs are made anew in their other form.
  // Loaded 2 and next 5 become loaded 5 and next 2, and `nextEggIndex` becomes 2 for the next
  // load.
  const int loadedKind = EggStateOf(*loaded).eggIndex;
  const int nextKind = nextEggIndex;
  Destroy(*loaded);
  Destroy(*next);
  currEgg = MakeLoaded(nextKind);
  nextEgg = MakePreview(loadedKind);
  nextEggIndex = loadedKind;
  // Each sets off from the other's point and slides home.
  const Vector3 firePoint = FirePos->transform().position();
  const Vector3 previewPoint = NextPos->transform().position();
  if (currEgg) {
    currEgg->transform().SetPosition(previewPoint);
    loadedFrom_ = currEgg->transform().localPosition();
  }
  if (nextEgg) {
    nextEgg->transform().SetPosition(firePoint);
    nextFrom_ = nextEgg->transform().localPosition();
  }
  swapLeft_ = kSwapSeconds;
  TellSwap(EggsSwapped{.loadedKind = nextKind, .nextKind = loadedKind});
  return true;
}

void RoundCannon::MoveSwappingEggs() {
  if (swapLeft_ <= 0) return;
  swapLeft_ -= time().deltaTime();
  if (swapLeft_ <= 0) {
    EndSwap();
    return;
  }
  // Halfway, with 0.09 of 0.18 seconds left, t is 0.5 and `still` is 0.25: each egg has a quarter
  // of its way left, one raised by 0.35 and the other lowered by 0.35.
  const float t = 1 - swapLeft_ / kSwapSeconds;
  const float still = (1 - t) * (1 - t);
  // A little hop on the way, so the two pass each other.
  const Vector3 hop{0, kSwapHop * std::sin(std::numbers::pi_v<float> * t), 0};
  if (currEgg) currEgg->transform().SetLocalPosition(loadedFrom_ * still + hop);
  if (nextEgg) nextEgg->transform().SetLocalPosition(nextFrom_ * still - hop);
}

void RoundCannon::EndSwap() {
  swapLeft_ = 0;
  if (currEgg) currEgg->transform().SetLocalPosition({});
  if (nextEgg) nextEgg->transform().SetLocalPosition({});
}

Ref<GameObject> RoundCannon::CreateAt(const TemplateRef& recipe, const Ref<GameObject>& point) {
  if (!recipe || !point) {
    log().Line("cannon: a template or a cannon point is missing from the scene");
    return {};
  }
  Transform& at = point->transform();
  GameObject& egg = Instantiate(recipe, at.position(), at.rotation());
  // Made at the point and then put under it, the egg has local position zero, the home that
  // EndSwap returns it to.
  egg.transform().SetParent(&at);
  return RefTo(egg);
}

}  // namespace nestfall
