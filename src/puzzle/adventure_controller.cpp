/*
 * Plays one puzzle level: loads the grid, hangs the eggs on a container, lowers that container
 * after a set number of landings and ends the round by a clear or a game over. Awake publishes the
 * live instance in staticScript, through which the static calls reach it; Start loads the level,
 * and LateUpdate drives the wall from timeMoveDown, speedMoveEgg and posYStopDown. Landing
 * requests enter at CheckToPut or PutOnContact, and AfterLanding then tests for a clear and queues
 * the count. Both endings set their flags first and reach their panels through delayed calls by
 * name.
 */
#include "puzzle/adventure_controller.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <optional>
#include <string>
#include <utility>
#include <variant>

#include "board/detached_eggs.h"
#include "platform/core/animator.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/input.h"
#include "platform/core/text.h"
#include "platform/core/transform.h"
#include "platform/ui/ui_text.h"
#include "puzzle/cannon_adventure_controller.h"
#include "puzzle/level_files.h"
#include "puzzle/stars.h"
#include "round/screen_fit.h"
#include "shell/game_master.h"
#include "shell/level_count.h"
#include "shell/scene_index.h"

namespace nestfall {
namespace {

/// The top row hangs this far below the top edge of the screen.
constexpr float kTopRowBelowScreenTop = 2.18f;
/// Eggs higher than the container's y minus this are in the top row.
constexpr float kTopRowTolerance = 0.1f;
/// A shot this little below the top row, with no free cell, is told to keep trying.
constexpr float kTopRowReach = 0.3f;

constexpr float kLandingCountDelay = 0.3f;
/// The warning plays while this many landings or fewer are left before a step-down.
constexpr int kWarningLandings = 2;
/// A step-down starts at this speed and stops this far below where it started.
constexpr float kStepDownSpeed = -10;
constexpr float kStepDownDistance = 0.62f;
/// Every late frame step of a descent makes it this much faster (units per second).
constexpr float kDescentSpeedUp = 1;
/// The game-over slide starts at this speed and carries the top row this far below the line.
constexpr float kGameOverSlideSpeed = -20;
constexpr float kGameOverBelowRope = 0.4f;
/// Once the game is over no further step-down comes.
constexpr int kNoMoreStepDowns = 10000;
constexpr float kDangerCheckSeconds = 1;

constexpr float kBurstAllDelay = 0.2f;
constexpr float kEndPanelDelay = 0.5f;

// The star sequence, in scaled seconds.
constexpr float kFirstStarDelay = 0.5f;
constexpr float kStarEffectLead = 0.3f;
constexpr float kBetweenStars = 0.4f;

void SetAnimating(const Ref<Animator>& animator, bool playing) {
  if (animator) animator->enabled = playing;
}

}  // namespace

Ref<AdventureController> AdventureController::staticScript;

// The strings passed to Invoke in this class must match names in this table, so renaming an entry
// means changing its callers too.
const InvokeTable& AdventureController::Invokables() const {
  static const InvokeTable table = InvokeTable::Of<AdventureController>({
      {"CallDecreaseTimeMoveDown", &AdventureController::CallDecreaseTimeMoveDown},
      {"DestroyAllEggGameOver", &AdventureController::DestroyAllEggGameOver},
      {"ShowGameOver", &AdventureController::ShowGameOver},
      {"ShowGameClear", &AdventureController::ShowGameClear},
      {"OnclickPause", &AdventureController::OnclickPause},
      {"OnClickContinuePlayGame", &AdventureController::OnClickContinuePlayGame},
      {"OnClickRelayGame", &AdventureController::OnClickRelayGame},
      {"OnClickNextGame", &AdventureController::OnClickNextGame},
      {"OnClickReturnHome", &AdventureController::OnClickReturnHome},
      {"ReturnHome", &AdventureController::ReturnHome},
  });
  return table;
}

void AdventureController::Awake() {
  staticScript = RefTo(*this);
  const float halfHeight = FitScreen(engine(), Layout);
  // The container's height follows from the screen: with a half height of 5 it sits at y 2.82.
  if (EggContainer) {
    EggContainer->transform().SetPosition({kContainerX, halfHeight - kTopRowBelowScreenTop, 0});
  }
}

void AdventureController::Start() {
  BeginRound();
  isGameClear = false;
  eggShootedNumber = 0;
  isAniLegPlaying = false;
  InitEggToGame();
  gameStatus = kPlaying;
  timePlay = 0;
  // The field is declared as 0, which LateUpdate takes as a step-down that is due; without this
  // line the wall would drop in the first frame.
  timeMoveDown = timeStartDown;
  if (txtLevel) txtLevel->text = std::to_string(currLevel);
  GetTimeFormat(0);
  // A broken level ends here, so its listeners get the state but no LevelStarted and no step-down
  // count.
  if (isLevelBroken) {
    gameStatus = kEnded;
    SetEnabled(cannon, false);
    SetShown(PanelLevelError, true);
    TellState();
    return;
  }
  news.Tell(LevelStarted{
      .level = currLevel, .forStar2 = timeForBonusStar2, .forStar3 = timeForBonusStar3});
  TellState();
  TellStepDown();
  GameMaster::LogEventAction("Play_Puzzle_Mode");
}

void AdventureController::Update() {
  if (isGameOver || isGameClear) return;
  if (isLevelBroken) {
    // The only way on from a level that cannot be played is back to the map.
    if (input().backKeyDown()) ReturnHome();
    return;
  }
  timePlay += time().deltaTime();
  HandleBackKey();
}

// The order of the blocks matters: warn, start a descent, stop one, move. A descent makes its
// first move in the call that starts it, and the stop test sees where the previous call left the
// wall.
void AdventureController::LateUpdate() {
  if (isGameClear) return;
  const float deltaTime = time().deltaTime();
  timeToCheck -= deltaTime;

  // With eight landings between step-downs, the sixth one counted leaves 2 and starts the warning.
  // The flag keeps this from repeating each frame.
  if (!isAniLegPlaying && speedMoveEgg == 0 && timeMoveDown <= kWarningLandings) {
    isAniLegPlaying = true;
    SetAnimating(aniLeg, true);
    TellStepDown();
  }
  if (speedMoveEgg == 0 && timeMoveDown <= 0) {
    speedMoveEgg = kStepDownSpeed;
    posYStopDown = ContainerY() - kStepDownDistance;
    // The first block cannot set the flag again during the descent, because it asks for a wall at
    // rest.
    isAniLegPlaying = false;
    SetAnimating(aniLeg, false);
    TellStepDown();
  }
  if (speedMoveEgg < 0 && ContainerY() <= posYStopDown) {
    speedMoveEgg = 0;
    if (isGameOver) {
      // Large enough that landings still waiting to be counted cannot bring it down to the warning
      // or to another descent.
      timeMoveDown = kNoMoreStepDowns;
      SetAnimating(aniLeg, false);
      Invoke("ShowGameOver", kEndPanelDelay);
    } else {
      // Sets a full count rather than adding to the old one, so landings counted while the wall
      // was moving do not shorten the next interval.
      timeMoveDown = timeStartDown;
    }
    TellStepDown();
  }
  // At 60 frames a second the moves are about 0.17, 0.18, 0.20 and 0.22 units, so the fourth
  // passes the 0.62 of a step-down and the next call stops the wall where it then is. The eggs are
  // children of the container and move with it.
  if (speedMoveEgg < 0) {
    if (EggContainer) {
      Transform& container = EggContainer->transform();
      container.SetPosition(container.position() + container.up() * (speedMoveEgg * deltaTime));
    }
    speedMoveEgg -= kDescentSpeedUp;
  }
  // The clock label is refreshed here too, so it changes about once a second and stays still after
  // a game over.
  if (!isGameOver && timeToCheck < 0) {
    checkGameOver();
    timeToCheck = kDangerCheckSeconds;
    GetTimeFormat(timePlay);
  }
}

// Call this after changing either value, since listeners learn of the change only through this
// event.
void AdventureController::TellStepDown() {
  news.Tell(StepDownWarning{.shown = isAniLegPlaying, .landingsLeft = timeMoveDown});
}

bool AdventureController::HasTemplatesFor(int kind) const {
  // The range test must come first: a negative kind cast to an unsigned index would read far
  // outside the lists.
  if (kind < 0 || kind >= kColourCount) return false;
  const auto index = static_cast<std::size_t>(kind);
  return listEggStaticPrefabs[index] && listEggGravityPrefabs[index] &&
         listEggEffectPrefabs[index] && cannonKinds[index];
}

void AdventureController::InitEggToGame() {
  currLevel = GameMaster::CurrLevel();
  eggTypeAvaiable.clear();
  isLevelBroken = false;
  auto level = LoadLevel(engine().resources(), currLevel,
                         [this](int kind) { return HasTemplatesFor(kind); });
  // On a fault the board stays empty and the star limits keep their old values; Start sees
  // isLevelBroken and shows the panel.
  if (const auto* fault = std::get_if<LevelFault>(&level)) {
    ShowLevelError(fault->where, fault->message);
    return;
  }
  Level& loaded = std::get<Level>(level);
  eggTypeAvaiable = std::move(loaded.grid.eggTypeAvaiable);
  for (const Egg& cell : loaded.grid.cells) {
    // The index relies on the HasTemplatesFor test handed to LoadLevel. The cell position is local
    // to the container, so it holds wherever the wall hangs.
    GameObject& egg = Instantiate(listEggStaticPrefabs[static_cast<std::size_t>(cell.type)], {}, 0,
                                  EggContainer.Get());
    egg.transform().SetLocalPosition(PuzzleCellPosition(cell.row, cell.col));
    listEgg.push_back(RefTo(egg));
  }
  timeForBonusStar2 = loaded.settings.timeForBonusStar2;
  timeForBonusStar3 = loaded.settings.timeForBonusStar3;
}

// The player sees only the title; the place and the fault go to the log.
void AdventureController::ShowLevelError(const std::string& where, const std::string& fault) {
  isLevelBroken = true;
  const std::string title = "Level " + std::to_string(currLevel) + " could not be loaded";
  log().Line(title + ": " + where + ": " + fault);
  if (txtLevelError) txtLevelError->text = title;
}

void AdventureController::DecreaseTimeMoveDown() {
  Invoke("CallDecreaseTimeMoveDown", kLandingCountDelay);
}

void AdventureController::CallDecreaseTimeMoveDown() {
  --timeMoveDown;
  TellStepDown();
}

// Runs after a landing, not after the game-over burst, so a board emptied by that burst does not
// count as cleared. Setting isGameClear also stops LateUpdate, which freezes a wall in
// mid-descent. Listeners hear of the clear at once, while the panel and the saved stars follow
// half a second later.
void AdventureController::CheckGameClear() {
  if (!listEgg.empty()) return;
  gameStatus = kEnded;
  isGameOver = true;
  isGameClear = true;
  SetEnabled(cannon, false);
  PlaySoundGameClear();
  SetAnimating(aniLeg, false);
  Invoke("ShowGameClear", kEndPanelDelay);
  news.Tell(LevelCleared{});
  TellState();
}

void AdventureController::IncreateEggShootedNumber() {
  if (staticScript) ++staticScript->eggShootedNumber;
}

std::vector<int>& AdventureController::EggTypeAvaiable() {
  // Gives callers a real list to refer to when no controller is alive. It is emptied on each such
  // call because a caller may have added to it.
  static std::vector<int> noKinds;
  if (!staticScript) {
    noKinds.clear();
    return noKinds;
  }
  return staticScript->eggTypeAvaiable;
}

// Kinds 2, 0, 2, 1 on the board give the list 2, 0, 1. Each reference is dereferenced unchecked,
// so listEgg must not hold destroyed eggs.
void AdventureController::RecalculateEggAvaiable() {
  if (!staticScript) return;
  std::vector<int>& kinds = staticScript->eggTypeAvaiable;
  kinds.clear();
  for (const Ref<GameObject>& egg : staticScript->listEgg) {
    const int kind = EggStateOf(*egg).eggIndex;
    if (std::find(kinds.begin(), kinds.end(), kind) == kinds.end()) kinds.push_back(kind);
  }
}

void AdventureController::checkGameOver() {
  if (AnyEggAtDangerLine(listEgg, rope)) PlayGameOverEffect();
}

// Replaces the speed and stop of a descent already under way. The stop is measured from the rope,
// not from the wall: a rope at y -3 gives -3.4. LateUpdate does the sliding and, once it ends,
// schedules ShowGameOver.
void AdventureController::PlayGameOverEffect() {
  isGameOver = true;
  speedMoveEgg = kGameOverSlideSpeed;
  posYStopDown = (rope ? rope->transform().position().y : ContainerY()) - kGameOverBelowRope;
  Invoke("DestroyAllEggGameOver", kBurstAllDelay);
  TellState();
}

void AdventureController::DestroyAllEggGameOver() {
  // The view is taken once and serves both steps; the effects come first, while the eggs are still
  // on the board.
  const BoardView eggs = ViewBoard(listEgg);
  for (const BoardEgg& egg : eggs) ShowBurstEffect(egg);
  TakeOffBoard(eggs);
}

void AdventureController::ShowGameOver() {
  ShowEndPanel();
  news.Tell(GameOver{});
  TellState();
  GameMaster::LogEventAction("Puzzle_GameOver_" + std::to_string(currLevel));
}

void AdventureController::ShowGameClear() {
  gameStatus = kEnded;
  // Must be set before the store and the star sequence below, which both read it.
  BonusStar = StarsFor(eggShootedNumber, timeForBonusStar2, timeForBonusStar3);
  SetShown(PanelGameClear, true);
  SetEnabled(cannon, false);
  GameMaster::StoreTogether([this] {
    GameMaster::UpdateLevelStar(currLevel, BonusStar);
    // The level after this one opens, whichever way this one was reached: a level opened by
    // number on the command line opens the one after it, never fewer.
    if (currLevel >= GameMaster::LevelCleared()) GameMaster::LevelCleared(currLevel + 1);
  });
  GameMaster::LogEventAction("Puzzle_GameClear_" + std::to_string(currLevel));
  IEShowClearMissionEff();
}

void AdventureController::IEShowClearMissionEff() {
  const std::array<std::pair<Ref<GameObject>, Ref<GameObject>>, kMostStars> stars{
      {{starEff1, star1}, {starEff2, star2}, {starEff3, star3}}};
  // With three stars the effects start at about 0.5, 1.2 and 1.9 seconds, and each star follows
  // its effect by 0.3, the last at 2.2.
  Sequence& sequence = StartSequence();
  sequence.Wait(kFirstStarDelay);
  for (int earned = 0; earned < BonusStar && earned < kMostStars; ++earned) {
    // Copies, not a structured binding: Clang 14 cannot capture one in a lambda.
    const auto effect = stars[static_cast<std::size_t>(earned)].first;
    const auto star = stars[static_cast<std::size_t>(earned)].second;
    if (earned > 0) sequence.Wait(kBetweenStars);
    // The steps run after this method has returned, so they hold their own references instead of
    // pointing into the local array.
    sequence
        .Then([this, effect = effect] {
          SetShown(effect, true);
          PlaySoundHitStar();
        })
        .Wait(kStarEffectLead)
        .Then([star = star] { SetShown(star, true); });
  }
  sequence.WaitFrame();
}

void AdventureController::GetTimeFormat(float t) {
  // Rounds before splitting, so 59.6 seconds reads 01:00 and not 00:60. An exact half goes to the
  // even second in the default rounding mode: 2.5 gives 2.
  const int seconds = static_cast<int>(std::nearbyint(t));
  if (txtTime) txtTime->text = ZeroPadded(seconds / 60, 2) + ":" + ZeroPadded(seconds % 60, 2);
}

void AdventureController::OnClickRelayGame() { ReplayRound(kPuzzleScene); }

void AdventureController::OnClickNextGame() {
  GameMaster::PlaySoundClick();
  // After the last level comes the ending, not the last level again.
  if (GameMaster::CurrLevel() >= kLevelCount) {
    ShowEnding();
    return;
  }
  // Must precede leaving the round, because the controller of the reloaded scene reads its level
  // from here.
  GameMaster::CurrLevel(GameMaster::CurrLevel() + 1);
  LeaveRound(engine(), kPuzzleScene);
}

void AdventureController::ShowEnding() {
  int stars = 0;
  // Includes the level just cleared, whose stars ShowGameClear has already stored.
  for (int level = 1; level <= kLevelCount; ++level) stars += GameMaster::GetLevelStar(level);
  SetShown(PanelGameClear, false);
  SetShown(PanelEnding, true);
  if (txtEndingStars) {
    txtEndingStars->text = "\u2605 " + std::to_string(stars) + " of " +
                           std::to_string(kMostStars * kLevelCount) + " stars";
  }
  news.Tell(GameFinished{.stars = stars});
}

void AdventureController::ReturnHome() { LeaveRound(engine(), kLevelMapScene); }

EggList& AdventureController::GetListEgg() { return BoardOf(staticScript.Get()); }

// The shot's landing, on the chain both rounds share, with the top-row snap of a shot that has
// passed the wall.

int AdventureController::CheckToPut(Vector3 pos, int eggId) {
  if (!staticScript) return kPutNoContact;
  AdventureController& self = *staticScript;
  // Tries the ordinary landing first; when it finds a cell the egg is already placed and the
  // landing chain has run.
  const LandingCell landing = self.LandNear(pos, eggId);
  if (landing.cell) return kPutPlaced;
  const float topY = self.ContainerY();
  // Above the container's height the shot has passed the wall, so it goes to a top-row cell chosen
  // by its x, with no contact needed.
  if (pos.y > topY) {
    const float rowStartX = self.EggContainer ? self.EggContainer->transform().position().x : 0;
    const auto cell = ChooseTopRowCell(PositionsOf(self.listEgg), rowStartX, topY, pos.x);
    if (!cell) return kPutNoFreeCell;
    self.Land(*cell, eggId);
    return kPutPlaced;
  }
  // With the container at y 2.82, a shot from 2.52 to 2.82 reports no free cell even if it touched
  // nothing; below that the ordinary result stands.
  if (pos.y >= topY - kTopRowReach) return kPutNoFreeCell;
  return landing.Result();
}

bool AdventureController::PutOnContact(Vector3 from, Vector3 to, int eggId) {
  return staticScript && staticScript->LandOnContact(from, to, eggId);
}

void AdventureController::AfterLanding() {
  CheckGameClear();
  // Also runs after a clear, where the count has no effect because LateUpdate returns early.
  DecreaseTimeMoveDown();
  // The landing may have taken the last egg of a colour the cannon holds.
  if (auto* puzzleCannon = dynamic_cast<CannonAdventureController*>(cannon.Get())) {
    puzzleCannon->ReplaceGoneColours();
  }
}

std::optional<std::vector<std::size_t>> AdventureController::Anchors(const EggCells& cells) const {
  return TopRowEggs(cells, TopRowBottom());
}

float AdventureController::DropLimit() const { return std::numeric_limits<float>::infinity(); }

EggList AdventureController::FindListTopEgg() const {
  EggList top;
  const float rowBottom = TopRowBottom();
  for (const Ref<GameObject>& egg : listEgg) {
    if (egg->transform().position().y > rowBottom) top.push_back(egg);
  }
  return top;
}

// Taken from the container's present height, so the limit follows the wall down: 2.72 for a
// container at 2.82.
float AdventureController::TopRowBottom() const { return ContainerY() - kTopRowTolerance; }

float AdventureController::ContainerY() const {
  return EggContainer ? EggContainer->transform().position().y : 0;
}

}  // namespace nestfall
