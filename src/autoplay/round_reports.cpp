/*
 * Describes the running round as JSON for the state dump, with one reporter for the endless round
 * and one for the puzzle round. An engine system registers each reporter when its scene first
 * loads. When a reporter runs, it finds its round through the controller's staticScript and adds
 * nothing if there is none. Both share ReportCannon and reach the round through const pointers.
 */
#include "autoplay/round_reports.h"

#include <memory>

#include "endless/cannon_controller.h"
#include "endless/game_controller.h"
#include "platform/core/engine.h"
#include "platform/core/engine_system.h"
#include "platform/core/json.h"
#include "puzzle/adventure_controller.h"
#include "puzzle/cannon_adventure_controller.h"
#include "round/egg_state.h"
#include "round/round_cannon.h"
#include "shell/scene_index.h"

namespace nestfall {
namespace {

/// The cannon as the player sees it: its turn, the kinds it holds (null for none) and where its
/// pivot shows, in the scripted input's pixels from the bottom-left corner.
void ReportCannon(const RoundCannon& cannon, Json& state) {
  Json report = Json::MakeObject();
  // A missing cannon object gives 0 and not null, so the angle is a number in either case.
  report["angle"] = cannon.Cannon ? cannon.Cannon->transform().rotation() : 0.0f;
  // Null keeps an empty cannon apart from one that holds kind 0.
  report["loaded"] = cannon.currEgg ? Json(EggStateOf(*cannon.currEgg).eggIndex) : Json();
  // nextEgg decides whether there is a next kind; the index alone cannot say so.
  report["next"] = cannon.nextEgg ? Json(cannon.nextEggIndex) : Json();
  const Vector2 pivot = cannon.PivotOnScreen();
  Json at = Json::MakeArray();
  at.Push(pivot.x);
  at.Push(pivot.y);
  report["pivot"] = std::move(at);
  state["cannon"] = std::move(report);
}

// Leaves state untouched when no endless round exists, so a reader must allow for missing keys and
// not only for null values.
void ReportEndlessRound(Json& state) {
  const GameController* round = GameController::staticScript.Get();
  if (!round) return;
  state["gameStatus"] = round->gameStatus;
  state["isGameOver"] = round->isGameOver;
  state["currScore"] = round->currScore;
  state["eggIndexAvaiable"] = round->eggIndexAvaiable;
  Json eggs = Json::MakeArray();
  // Entries are not tested for null here, so listEgg is expected to hold only existing eggs. The
  // report keeps the list's order.
  for (const Ref<GameObject>& egg : round->listEgg) {
    const Vector3 at = egg->transform().position();
    const EggState& record = EggStateOf(*egg);
    Json entry = Json::MakeObject();
    entry["kind"] = record.eggIndex;
    entry["x"] = at.x;
    entry["y"] = at.y;
    entry["bomb"] = record.haveBomb;
    eggs.Push(std::move(entry));
  }
  state["eggs"] = std::move(eggs);
  // The cannon is looked up on the controller's own object. Without it loadedKind, previewKind and
  // cannon are absent altogether.
  if (const auto* cannon = round->gameObject().GetComponent<CannonController>()) {
    state["loadedKind"] = cannon->currEgg ? Json(EggStateOf(*cannon->currEgg).eggIndex) : Json();
    // Written even when there is no next egg, whereas "next" in the cannon's report is null then.
    state["previewKind"] = cannon->nextEggIndex;
    ReportCannon(*cannon, state);
  }
  Json panels = Json::MakeArray();
  for (const Ref<GameObject>& panel : {round->PanelGamePause, round->PanelGameOver}) {
    // A panel that is unset or inactive is skipped. With no panel open the report holds an empty
    // array, so the key is still there.
    if (panel && panel->activeSelf()) panels.Push(panel->name());
  }
  state["activePanels"] = std::move(panels);
}

// Follows the same steps as ReportEndlessRound, but with the level, clear and star fields in place
// of the score, and without a bomb entry for each egg.
void ReportPuzzleRound(Json& state) {
  const AdventureController* round = AdventureController::staticScript.Get();
  if (!round) return;
  state["currLevel"] = round->currLevel;
  state["gameStatus"] = round->gameStatus;
  state["isGameOver"] = round->isGameOver;
  state["isGameClear"] = round->isGameClear;
  state["eggShootedNumber"] = round->eggShootedNumber;
  state["BonusStar"] = round->BonusStar;
  state["timeForBonusStar2"] = round->timeForBonusStar2;
  state["timeForBonusStar3"] = round->timeForBonusStar3;
  Json eggs = Json::MakeArray();
  for (const Ref<GameObject>& egg : round->listEgg) {
    const Vector3 at = egg->transform().position();
    Json entry = Json::MakeObject();
    entry["kind"] = EggStateOf(*egg).eggIndex;
    entry["x"] = at.x;
    entry["y"] = at.y;
    eggs.Push(std::move(entry));
  }
  state["eggs"] = std::move(eggs);
  if (const auto* cannon = round->gameObject().GetComponent<CannonAdventureController>()) {
    ReportCannon(*cannon, state);
  }
  Json panels = Json::MakeArray();
  for (const Ref<GameObject>& panel :
       {round->PanelGamePause, round->PanelGameOver, round->PanelGameClear, round->PanelEnding,
        round->PanelLevelError}) {
    if (panel && panel->activeSelf()) panels.Push(panel->name());
  }
  state["activePanels"] = std::move(panels);
}

/// Adds each round's report to the state dump when its scene first loads, after what the scene
/// itself reports.
class RoundReports : public EngineSystem {
 public:
  // The flags outlast a scene change: going endless, home, endless registers the endless reporter
  // once. A round whose scene has not been loaded has no reporter from here.
  void OnSceneLoaded(Engine& engine) override {
    const int scene = engine.scenes().activeSceneIndex();
    if (scene == kEndlessScene && !endless_) {
      engine.SetStateReporter("endless", ReportEndlessRound);
      endless_ = true;
    }
    if (scene == kPuzzleScene && !puzzle_) {
      engine.SetStateReporter("puzzle", ReportPuzzleRound);
      puzzle_ = true;
    }
  }

 private:
  bool endless_ = false;
  bool puzzle_ = false;
};

}  // namespace

// The engine takes ownership. Call this once for an engine, as a second system would have flags of
// its own and register both reporters again.
void InstallRoundReports(Engine& engine) { engine.AddSystem(std::make_unique<RoundReports>()); }

}  // namespace nestfall
