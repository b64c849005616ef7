/*
 * Keeps one egg loaded and one previewed, drawing their kinds at random from the list of kinds on
 * the board that AdventureController holds. AddStartEgg picks the first preview kind, and
 * GenNextEgg then turns the preview into the loaded egg and draws another. ReplaceGoneColours
 * redraws either egg once its kind is off the list. nextEggIndex carries a kind from preview to
 * load, while a loaded egg's kind is read from its own EggState. Listeners learn of changes
 * through AdventureController::Tell.
 */
#include "puzzle/cannon_adventure_controller.h"

#include <algorithm>
#include <string>
#include <vector>

#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/random.h"
#include "puzzle/adventure_controller.h"
#include "puzzle/egg_adventure_controller.h"
#include "round/egg_state.h"
#include "round/pause_flow.h"
#include "round/placed_eggs.h"

namespace nestfall {
namespace {

constexpr float kFirstLoadDelay = 0.1f;

}  // namespace

const InvokeTable& CannonAdventureController::Invokables() const {
  // Start schedules AddStartEgg by this string, so the entry and that call must be renamed
  // together.
  static const InvokeTable table = InvokeTable::Of<CannonAdventureController>({
      {"AddStartEgg", &CannonAdventureController::AddStartEgg},
      {"GenNextEgg", &CannonAdventureController::GenNextEgg},
  });
  return table;
}

void CannonAdventureController::Start() {
  Invoke("AddStartEgg", kFirstLoadDelay);
  SetShown(ray, false);
}

void CannonAdventureController::AddStartEgg() {
  const std::vector<int>& kinds = AdventureController::EggTypeAvaiable();
  if (kinds.empty()) return;
  // The index relies on Range leaving out its upper bound: three kinds give 0, 1 or 2.
  nextEggIndex = kinds[random().Range(0, static_cast<int>(kinds.size()))];
  GenNextEgg();
}

namespace {

bool OnBoard(const std::vector<int>& kinds, int kind) {
  return std::find(kinds.begin(), kinds.end(), kind) != kinds.end();
}

}  // namespace

int CannonAdventureController::DrawKind() {
  const std::vector<int>& kinds = AdventureController::EggTypeAvaiable();
  return kinds[random().Range(0, static_cast<int>(kinds.size()))];
}

void CannonAdventureController::GenNextEgg() {
  // A loaded egg stays, so a second call before the shot changes neither it nor the preview.
  if (currEgg) return;
  AdventureController::RecalculateEggAvaiable();
  const std::vector<int>& kinds = AdventureController::EggTypeAvaiable();
  if (kinds.empty()) return;

  // The previewed colour may have left the board since it was drawn: a shot of it would be
  // wasted, so another is drawn from those still there.
  if (!OnBoard(kinds, nextEggIndex)) {
    // Kept for the log, since the draw overwrites nextEggIndex.
    const int gone = nextEggIndex;
    nextEggIndex = DrawKind();
    LogReplaced(gone, nextEggIndex, "the load");
  }
  // The load must come before the redraw, while nextEggIndex still names the previewed kind: with
  // 2 previewed and 4 drawn, the cannon holds 2 and the preview shows 4.
  currEgg = MakeLoaded(nextEggIndex);

  nextEggIndex = DrawKind();
  // The loaded egg is a new object from another prefab list, so the old preview has to go or it
  // would stay under the new one.
  if (nextEgg) Destroy(*nextEgg);
  nextEgg = MakePreview(nextEggIndex);
  TellLoaded();
}

void CannonAdventureController::ReplaceGoneColours() {
  AdventureController::RecalculateEggAvaiable();
  const std::vector<int>& kinds = AdventureController::EggTypeAvaiable();
  // DrawKind needs a kind to choose from; on an empty board both eggs stay as they are.
  if (kinds.empty()) return;
  bool replaced = false;
  if (GameObject* loaded = currEgg.Get(); loaded && !OnBoard(kinds, EggStateOf(*loaded).eggIndex)) {
    // Read from the egg itself, because nextEggIndex already belongs to the egg after it, and read
    // before Destroy takes the egg.
    const int gone = EggStateOf(*loaded).eggIndex;
    Destroy(*loaded);
    const int kind = DrawKind();
    currEgg = MakeLoaded(kind);
    LogReplaced(gone, kind, "the loaded egg");
    replaced = true;
  }
  // Without a preview object nextEggIndex may stay out of date, as GenNextEgg checks it again at
  // the load.
  if (nextEgg && !OnBoard(kinds, nextEggIndex)) {
    const int gone = nextEggIndex;
    Destroy(*nextEgg);
    nextEggIndex = DrawKind();
    nextEgg = MakePreview(nextEggIndex);
    LogReplaced(gone, nextEggIndex, "the next egg");
    replaced = true;
  }
  // Told once after both checks, so that listeners get the final pair and hear nothing when
  // neither egg changed.
  if (replaced) TellLoaded();
}

void CannonAdventureController::LogReplaced(int gone, int kind, const char* where) {
  log().Line("cannon: colour " + std::to_string(gone) + " has left the board; " + where +
             " is colour " + std::to_string(kind) + " instead");
}

void CannonAdventureController::TellLoaded() {
  // -1 marks an empty place, since 0 is a real kind.
  AdventureController::Tell(EggsLoaded{.loadedKind = currEgg ? EggStateOf(*currEgg).eggIndex : -1,
                                       .nextKind = nextEgg ? nextEggIndex : -1});
}

Ref<GameObject> CannonAdventureController::MakeLoaded(int kind) {
  Ref<GameObject> egg = CreateAt(listEggPrefabs[kind], FirePos);
  if (egg) egg->SetName(std::to_string(kind));
  return egg;
}

Ref<GameObject> CannonAdventureController::MakePreview(int kind) {
  return CreateAt(listEggStaticPrefabs[kind], NextPos);
}

void CannonAdventureController::TellSwap(const EggsSwapped& swap) {
  AdventureController::Tell(swap);
}

void CannonAdventureController::BeforeShot() { AdventureController::IncreateEggShootedNumber(); }

void CannonAdventureController::EnableFlight(GameObject& shot, int /*kind*/) {
  // The enabled flag is what marks an egg as flying: LookAtPuzzleRound reports the round as not
  // ready while one is on.
  if (auto* flight = shot.GetComponent<EggAdventureController>()) flight->enabled = true;
}

void CannonAdventureController::TellShot(int kind) {
  if (const AdventureController* round = AdventureController::staticScript.Get()) {
    AdventureController::Tell(ShotFired{.kind = kind, .shotsFired = round->eggShootedNumber});
  }
}

}  // namespace nestfall
