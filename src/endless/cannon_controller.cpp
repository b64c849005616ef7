/*
 * Keeps the endless cannon supplied with a loaded egg and a preview. Each load turns the previewed
 * kind into the loaded egg and then draws a new preview: a grenade if its timer has run out, else
 * a multicolour egg if its count has, else a random colour. The timer runs in Update, while the
 * count drops only when a load is not a grenade. Events and the red alarm go out through
 * GameController's static operations.
 */
#include "endless/cannon_controller.h"

#include <limits>
#include <string>

#include "board/colour_table.h"
#include "endless/egg_controller.h"
#include "endless/game_controller.h"
#include "endless/graneda_controller.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/input.h"
#include "platform/core/log.h"
#include "platform/core/random.h"
#include "platform/core/transform.h"
#include "round/pause_flow.h"
#include "round/placed_eggs.h"
#include "round/shot.h"
#include "round/trigger.h"

namespace nestfall {
namespace {

/// The first draws of a round, whatever the colour count: loads until the first multicolour
/// preview (the upper end excluded) and seconds until the first grenade preview.
constexpr int kFirstMultiFrom = 15;
constexpr int kFirstMultiTo = 25;
constexpr float kFirstGrenadeFrom = 90;
constexpr float kFirstGrenadeTo = 120;

/// Seconds until the next grenade, by the colour count: the first row the count does not exceed.
struct GrenadeWait {
  int upToColours;
  float from;
  float to;
};
constexpr std::array<GrenadeWait, 4> kGrenadeWaits{{
    {3, 90, 120},
    {4, 80, 90},
    {7, 50, 60},
    {std::numeric_limits<int>::max(), 45, 55},
}};

/// Loads until the next multicolour egg, by the colour count (the upper end excluded).
struct MultiCount {
  int upToColours;
  int from;
  int to;
};
constexpr std::array<MultiCount, 4> kMultiCounts{{
    {3, 12, 17},
    {5, 10, 14},
    {6, 8, 12},
    {std::numeric_limits<int>::max(), 6, 10},
}};

template <class Script>
void EnableFlightOf(GameObject& egg) {
  if (auto* flight = egg.GetComponent<Script>()) flight->enabled = true;
}

}  // namespace

// Both counters and the first kind must be drawn before GenNextEgg, which loads nextEggIndex at
// once and tests the counters for the preview after it.
void CannonController::Start() {
  countToAddMulti = random().Range(kFirstMultiFrom, kFirstMultiTo);
  nextEggIndex = random().Range(0, GameController::EggIndexAvaiable());
  stepToGraneda = random().Range(kFirstGrenadeFrom, kFirstGrenadeTo);
  GenNextEgg();
  SetShown(ray, false);
}

void CannonController::Update() {
  // May fall below zero: a due grenade waits for the next DrawPreview and does not replace the
  // preview on show.
  stepToGraneda -= time().deltaTime();
  RoundCannon::Update();
}

void CannonController::EnableFlight(GameObject& shot, int kind) {
  if (IsGrenade(kind)) {
    EnableFlightOf<GranedaController>(shot);
  } else {
    EnableFlightOf<EggController>(shot);
  }
}

void CannonController::TellShot(int kind) { GameController::Tell(ShotFired{.kind = kind}); }

void CannonController::GenNextEgg() {
  // A call while an egg is loaded changes nothing, neither the preview nor the counters.
  if (currEgg) return;
  LoadPreviewedKind();
  DrawPreview();
  // The loaded kind is read from the egg itself, because DrawPreview has already overwritten
  // nextEggIndex; -1 stands for an egg that is not there.
  GameController::Tell(EggsLoaded{.loadedKind = currEgg ? EggStateOf(*currEgg).eggIndex : -1,
                                  .nextKind = nextEgg ? nextEggIndex : -1});
}

void CannonController::CallStopRedEff() { GameController::StopRedEffect(); }

const InvokeTable& CannonController::Invokables() const {
  static const InvokeTable table = InvokeTable::Of<CannonController>({
      {"GenNextEgg", &CannonController::GenNextEgg},
      {"CallStopRedEff", &CannonController::CallStopRedEff},
  });
  return table;
}

Ref<GameObject> CannonController::MakeLoaded(int kind) {
  // The special kinds are ruled out first, so only a colour number indexes the list.
  Ref<GameObject> egg = CreateAt(IsGrenade(kind)          ? granedaPrefab
                                 : kind == kMultiColorEgg ? multiColorPrefab
                                                          : listEggPrefabs[kind],
                                 FirePos);
  if (egg) egg->SetName(std::to_string(kind));
  return egg;
}

Ref<GameObject> CannonController::MakePreview(int kind) {
  return CreateAt(IsGrenade(kind)          ? granedaStaticPrefab
                  : kind == kMultiColorEgg ? multiColorStaticPrefab
                                           : listEggStaticPrefabs[kind],
                  NextPos);
}

void CannonController::TellSwap(const EggsSwapped& swap) { GameController::Tell(swap); }

void CannonController::LoadPreviewedKind() {
  currEgg = MakeLoaded(nextEggIndex);
  // nextEggIndex still names the egg just loaded, as DrawPreview runs afterwards.
  if (IsGrenade(nextEggIndex)) {
    GameController::PlayRedEffect();
    Invoke("CallStopRedEff", kRedAlarmSeconds);
  } else {
    --countToAddMulti;
  }
}

void CannonController::DrawPreview() {
  if (GameObject* old = nextEgg.Get()) Destroy(*old);
  const int colours = GameController::EggIndexAvaiable();
  // When both specials are due the grenade goes first, and the multicolour count stays at or below
  // zero for the next draw. With 5 colours in play the row {7, 50, 60} applies.
  if (stepToGraneda <= 0) {
    nextEggIndex = kGrenadeEgg;
    nextEgg = MakePreview(nextEggIndex);
    const GrenadeWait& wait = RowForColours(kGrenadeWaits, colours);
    stepToGraneda = random().Range(wait.from, wait.to);
  } else if (countToAddMulti <= 0) {
    nextEggIndex = kMultiColorEgg;
    nextEgg = MakePreview(nextEggIndex);
    const MultiCount& count = RowForColours(kMultiCounts, colours);
    // The multicolour egg's own load already counts: a drawn 12 is 11 once it is loaded, and the
    // load that brings it to 0 previews the next one.
    countToAddMulti = random().Range(count.from, count.to);
  } else {
    nextEggIndex = random().Range(0, colours);
    nextEgg = MakePreview(nextEggIndex);
  }
}

}  // namespace nestfall
