/*
 * Runs one puzzle level from loading to the win or loss panel. Start builds the wall under
 * EggContainer; after that a landing through CheckToPut or PutOnContact ends in PlaceEgg, which
 * bursts the matching group, drops what no longer hangs, tests for a clear and counts the landing.
 * LateUpdate turns used-up landings into a descent of EggContainer and regularly compares the eggs
 * with the rope. These steps share listEgg, and its entries are dereferenced without a test, so an
 * egg has to leave the list when its object is destroyed.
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

#include "board/cluster_match.h"
#include "board/detached_eggs.h"
#include "board/screen_fit.h"
#include "platform/audio/audio_source.h"
#include "platform/core/animator.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/input.h"
#include "platform/core/resources.h"
#include "platform/core/text.h"
#include "platform/core/transform.h"
#include "platform/ui/ui_text.h"
#include "puzzle/level_count.h"
#include "puzzle/level_reader.h"
#include "shell/game_master.h"
#include "shell/scene_index.h"

namespace nestfall {
namespace {

/// The top row hangs this far below the top edge of the screen.
constexpr float kTopRowBelowScreenTop = 2.18f;
/// The puzzle container's world x: a multiple of the column pitch, which centres the columns.
constexpr float kContainerX = -2.8f;
/// Eggs higher than the container's y minus this are in the top row.
constexpr float kTopRowTolerance = 0.1f;
/// A shot this little below the top row, with no free cell, is told to keep trying.
constexpr float kTopRowReach = 0.3f;

// Seconds between an egg's landing and the drop of timeMoveDown by one.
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

// Counted from the start of the game-over slide, so the eggs burst on a timer of their own,
// whether or not the slide has finished.
constexpr float kBurstAllDelay = 0.2f;
// Counted from the end of the slide when the level is lost, and from the last landing when it is
// cleared.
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

// The strings given to Invoke in this class have to match a key here, so renaming a method means
// changing its key and its Invoke calls together.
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

// The container's y becomes the reference for the top row, the landing tests and the descents.
// With a half height of 5 it starts at 5 - 2.18 = 2.82.
void AdventureController::Awake() {
  staticScript = RefTo(*this);
  const float halfHeight = FitScreen(engine(), Layout);
  if (EggContainer) {
    EggContainer->transform().SetPosition({kContainerX, halfHeight - kTopRowBelowScreenTop, 0});
  }
}

void AdventureController::Start() {
  engine().time().targetFrameRate = kTargetFrameRate;
  isGameOver = false;
  isGameClear = false;
  eggShootedNumber = 0;
  isAniLegPlaying = false;
  listEgg.clear();
  totalEggDown = 0;
  InitEggToGame();
  gameStatus = kPlaying;
  timePlay = 0;
  timeMoveDown = timeStartDown;
  if (txtLevel) txtLevel->text = std::to_string(currLevel);
  GetTimeFormat(0);
  // Tested only after the whole reset, so the level label and clock are filled in even for a
  // broken level. isGameOver stays false here, which keeps Update listening for the back key.
  // LateUpdate runs on as well, but with an empty board it finds no egg at the rope.
  if (isLevelBroken) {
    gameStatus = kEnded;
    SetEnabled(cannon, false);
    SetShown(PanelLevelError, true);
    return;
  }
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
  if (!input().backKeyDown()) return;
  // The first back press pauses a running round; a press in any other status that gets this far
  // leaves for the map.
  if (gameStatus == kPlaying) {
    ShowPauseGame();
  } else {
    ReturnHome();
  }
}

// Stops for a clear but not for a loss, because the game-over slide is moved by the same code as a
// step-down.
void AdventureController::LateUpdate() {
  if (isGameClear) return;
  const float deltaTime = time().deltaTime();
  timeToCheck -= deltaTime;

  // During a descent timeMoveDown is still at or below zero, so without the speed test the warning
  // would start again while the wall moves. The flag keeps the animator from being switched on
  // anew each frame.
  if (!isAniLegPlaying && speedMoveEgg == 0 && timeMoveDown <= kWarningLandings) {
    isAniLegPlaying = true;
    SetAnimating(aniLeg, true);
  }
  // The target is relative to where the container rests now: from 2.82 it becomes 2.82 - 0.62 =
  // 2.20. The counter may have gone below zero, hence the comparison with <=.
  if (speedMoveEgg == 0 && timeMoveDown <= 0) {
    speedMoveEgg = kStepDownSpeed;
    posYStopDown = ContainerY() - kStepDownDistance;
    isAniLegPlaying = false;
    SetAnimating(aniLeg, false);
  }
  // Tested before the move below, so a stop takes effect on the frame after the wall crosses its
  // target. The counter is refilled here and not at the start, so landings counted during the
  // descent do not shorten the next interval.
  if (speedMoveEgg < 0 && ContainerY() <= posYStopDown) {
    speedMoveEgg = 0;
    if (isGameOver) {
      // Keeps the step-down test above false from now on; another descent would end here again and
      // request the panel twice.
      timeMoveDown = kNoMoreStepDowns;
      SetAnimating(aniLeg, false);
      Invoke("ShowGameOver", kEndPanelDelay);
    } else {
      timeMoveDown = timeStartDown;
    }
  }
  // At 60 frames per second the steps are 10/60, 11/60, 12/60 and 13/60, together about 0.77, so a
  // step-down of 0.62 takes four moves.
  if (speedMoveEgg < 0) {
    if (EggContainer) {
      Transform& container = EggContainer->transform();
      container.SetPosition(container.position() + container.up() * (speedMoveEgg * deltaTime));
    }
    speedMoveEgg -= kDescentSpeedUp;
  }
  // The clock label is refreshed on the same beat as the danger test, and both end once a loss has
  // begun.
  if (!isGameOver && timeToCheck < 0) {
    checkGameOver();
    timeToCheck = kDangerCheckSeconds;
    GetTimeFormat(timePlay);
  }
}

// The range is tested before the cast, since a negative kind would turn into a huge index. A kind
// needs all its forms: static for the wall, gravity for dropping, effect for bursting, and the
// cannon's own.
bool AdventureController::HasTemplatesFor(int kind) const {
  if (kind < 0 || kind >= kColourCount) return false;
  const auto index = static_cast<std::size_t>(kind);
  return listEggStaticPrefabs[index] && listEggGravityPrefabs[index] &&
         listEggEffectPrefabs[index] && cannonKinds[index];
}

// Both files are read in full before the first egg is created, and every failure goes through
// ShowLevelError and returns. The kinds list is emptied first, so after a failure the cannon finds
// nothing to load.
void AdventureController::InitEggToGame() {
  currLevel = GameMaster::CurrLevel();
  eggTypeAvaiable.clear();
  isLevelBroken = false;

  const std::string gridResource = LevelGridResource(currLevel);
  const std::optional<std::string> gridText = engine().resources().LoadText(gridResource);
  if (!gridText) {
    ShowLevelError(gridResource, 0, "the file is missing or cannot be read");
    return;
  }
  // The template test handed to the reader is the one check on kinds in this method; the loop
  // below indexes the prefab array with cell.type directly.
  auto grid = ReadLevelGrid(*gridText, [this](int kind) { return HasTemplatesFor(kind); });
  if (const auto* fault = std::get_if<LevelFileError>(&grid)) {
    ShowLevelError(gridResource, fault->line, fault->message);
    return;
  }

  // The settings are read before the wall is placed, so that a level whose settings cannot be
  // read leaves no half-built wall behind.
  const std::string settingsResource = LevelSettingsResource(currLevel);
  const std::optional<std::string> settingsText = engine().resources().LoadText(settingsResource);
  if (!settingsText) {
    ShowLevelError(settingsResource, 0, "the file is missing or cannot be read");
    return;
  }
  const auto settings = ReadLevelSettings(*settingsText);
  if (const auto* fault = std::get_if<LevelFileError>(&settings)) {
    ShowLevelError(settingsResource, fault->line, fault->message);
    return;
  }

  LevelGrid& wall = std::get<LevelGrid>(grid);
  eggTypeAvaiable = std::move(wall.eggTypeAvaiable);
  for (const Egg& cell : wall.cells) {
    GameObject& egg = Instantiate(listEggStaticPrefabs[static_cast<std::size_t>(cell.type)], {}, 0,
                                  EggContainer.Get());
    // The position is local because the container already carries the offset that depends on the
    // screen.
    egg.transform().SetLocalPosition(PuzzleCellPosition(cell.row, cell.col));
    listEgg.push_back(RefTo(egg));
  }
  // Despite their names these are shot counts: ShowGameClear compares them with eggShootedNumber.
  timeForBonusStar2 = std::get<LevelSettings>(settings).timeForBonusStar2;
  timeForBonusStar3 = std::get<LevelSettings>(settings).timeForBonusStar3;
}

void AdventureController::ShowLevelError(const std::string& resource, int line,
                                         const std::string& fault) {
  isLevelBroken = true;
  const std::string title = "Level " + std::to_string(currLevel) + " could not be loaded";
  std::string where = engine().resources().FileFor(resource).string();
  if (line > 0) where += ":" + std::to_string(line);
  log().Line(title + ": " + where + ": " + fault);
  if (txtLevelError) txtLevelError->text = title;
}

void AdventureController::DecreaseTimeMoveDown() {
  Invoke("CallDecreaseTimeMoveDown", kLandingCountDelay);
}

void AdventureController::CallDecreaseTimeMoveDown() { --timeMoveDown; }

// PlaceEgg calls this after both removals, so the board is judged as the landing leaves it. The
// game-over burst empties listEgg without coming here, and so does not count as a clear.
void AdventureController::CheckGameClear() {
  if (!listEgg.empty()) return;
  gameStatus = kEnded;
  isGameOver = true;
  isGameClear = true;
  SetEnabled(cannon, false);
  PlaySoundGameClear();
  SetAnimating(aniLeg, false);
  Invoke("ShowGameClear", kEndPanelDelay);
}

void AdventureController::IncreateEggShootedNumber() {
  if (staticScript) ++staticScript->eggShootedNumber;
}

std::vector<int>& AdventureController::EggTypeAvaiable() {
  static std::vector<int> noKinds;
  if (!staticScript) {
    noKinds.clear();
    return noKinds;
  }
  return staticScript->eggTypeAvaiable;
}

// A board of kinds 2, 0, 2, 1 gives the list 2, 0, 1. A kind that has left the board drops out, so
// the cannon stops drawing it for its preview.
void AdventureController::RecalculateEggAvaiable() {
  if (!staticScript) return;
  std::vector<int>& kinds = staticScript->eggTypeAvaiable;
  kinds.clear();
  for (const Ref<GameObject>& egg : staticScript->listEgg) {
    const int kind = EggStateOf(*egg).eggIndex;
    if (std::find(kinds.begin(), kinds.end(), kind) == kinds.end()) kinds.push_back(kind);
  }
}

// One egg less than kDangerLineMargin above the rope is enough. Returning at the first one starts
// the slide once, and without a rope the level cannot be lost here.
void AdventureController::checkGameOver() {
  if (!rope) return;
  const float ropeY = rope->transform().position().y;
  for (const Ref<GameObject>& egg : listEgg) {
    if (egg->transform().position().y - kDangerLineMargin < ropeY) {
      PlayGameOverEffect();
      return;
    }
  }
}

// Reuses the descent in LateUpdate with a faster start and a target tied to the rope: a rope at -2
// stops the container at -2.4. Both values replace those of a step-down that is under way.
void AdventureController::PlayGameOverEffect() {
  isGameOver = true;
  speedMoveEgg = kGameOverSlideSpeed;
  posYStopDown = (rope ? rope->transform().position().y : ContainerY()) - kGameOverBelowRope;
  Invoke("DestroyAllEggGameOver", kBurstAllDelay);
}

// Destroys the eggs directly and empties the list afterwards; TakeOffBoard would remove entries
// from listEgg while this loop walks over it.
void AdventureController::DestroyAllEggGameOver() {
  for (const Ref<GameObject>& egg : listEgg) {
    const auto kind = static_cast<std::size_t>(EggStateOf(*egg).eggIndex);
    ShowEffect(listEggEffectPrefabs[kind],
               egg->transform().position() + Vector3(0, 0, kEffectDepth));
    Destroy(*egg);
  }
  listEgg.clear();
}

void AdventureController::ShowGameOver() {
  isGameOver = true;
  gameStatus = kEnded;
  SetShown(PanelGameOver, true);
  PlaySoundOverGame();
  SetEnabled(cannon, false);
  GameMaster::LogEventAction("Puzzle_GameOver_" + std::to_string(currLevel));
}

void AdventureController::ShowGameClear() {
  gameStatus = kEnded;
  // The three-star limit is tested first, and both limits are exclusive. With limits of 20 and 30,
  // 19 shots earn three stars, 20 to 29 earn two, and 30 or more leave BonusStar at its initial 1.
  if (eggShootedNumber < timeForBonusStar3) {
    BonusStar = 3;
  } else if (eggShootedNumber < timeForBonusStar2) {
    BonusStar = 2;
  }
  SetShown(PanelGameClear, true);
  SetEnabled(cannon, false);
  GameMaster::StoreTogether([this] {
    GameMaster::UpdateLevelStar(currLevel, BonusStar);
    // Progress moves on only from the furthest level: with LevelCleared at 5, clearing level 5
    // makes it 6, while replaying level 3 changes nothing but the stars.
    if (currLevel >= GameMaster::LevelCleared())
      GameMaster::LevelCleared(GameMaster::LevelCleared() + 1);
  });
  GameMaster::LogEventAction("Puzzle_GameClear_" + std::to_string(currLevel));
  IEShowClearMissionEff();
}

void AdventureController::IEShowClearMissionEff() {
  const std::array<std::pair<Ref<GameObject>, Ref<GameObject>>, 3> stars{
      {{starEff1, star1}, {starEff2, star2}, {starEff3, star3}}};
  Sequence& sequence = StartSequence();
  sequence.Wait(kFirstStarDelay);
  for (int earned = 0; earned < BonusStar && earned < 3; ++earned) {
    // Copies, not a structured binding: Clang 14 cannot capture one in a lambda.
    const auto effect = stars[static_cast<std::size_t>(earned)].first;
    const auto star = stars[static_cast<std::size_t>(earned)].second;
    if (earned > 0) sequence.Wait(kBetweenStars);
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

// Rounding comes before the split, so 59.6 seconds shows as 01:00 and not as 00:60.
void AdventureController::GetTimeFormat(float t) {
  const int seconds = static_cast<int>(std::nearbyint(t));
  if (txtTime) txtTime->text = ZeroPadded(seconds / 60, 2) + ":" + ZeroPadded(seconds % 60, 2);
}

void AdventureController::ShowPauseGame() { Flow().Pause(); }

void AdventureController::OnclickPause() {
  GameMaster::PlaySoundClick();
  ShowPauseGame();
}

void AdventureController::OnClickContinuePlayGame() {
  GameMaster::PlaySoundClick();
  Flow().Continue();
}

void AdventureController::OnClickRelayGame() {
  GameMaster::PlaySoundClick();
  Flow().Replay(kPuzzleScene);
}

void AdventureController::OnClickNextGame() {
  GameMaster::PlaySoundClick();
  // The new number has to be stored before the scene is loaded again, because InitEggToGame reads
  // CurrLevel. On the last level it stays the same, so that level is played once more.
  if (GameMaster::CurrLevel() < kLevelCount) GameMaster::CurrLevel(GameMaster::CurrLevel() + 1);
  LeaveRound(engine(), kPuzzleScene);
}

void AdventureController::OnClickReturnHome() {
  GameMaster::PlaySoundClick();
  ReturnHome();
}

// Kept apart from the button handler so that the back key can leave without the click sound.
void AdventureController::ReturnHome() { LeaveRound(engine(), kLevelMapScene); }

void AdventureController::PlaySoundHitStar() { PlayIfSoundOn(soundHitStar); }
void AdventureController::PlaySoundGameClear() { PlayIfSoundOn(soundGameClear); }

EggList& AdventureController::GetListEgg() {
  static EggList noBoard;
  if (!staticScript) {
    noBoard.clear();
    return noBoard;
  }
  return staticScript->listEgg;
}

// A free cell beside the wall comes first, then the top row, and last the answer for a shot that
// found neither. When kPutPlaced is returned the new egg is already on the board, so the caller
// must not ask again for the same shot.
int AdventureController::CheckToPut(Vector3 pos, int eggId) {
  if (!staticScript) return kPutNoContact;
  AdventureController& self = *staticScript;
  const LandingCell landing = ChooseLandingCell(self.listEgg, pos);
  if (landing.cell) {
    self.PlaceEgg(*landing.cell, eggId);
    return kPutPlaced;
  }
  const float topY = self.ContainerY();
  if (pos.y > topY) {
    const std::optional<Vector3> cell = self.TopRowCellNear(pos.x);
    if (!cell) return kPutNoFreeCell;
    self.PlaceEgg(*cell, eggId);
    return kPutPlaced;
  }
  // With the top row at 2.2, a shot at 2.3 has been handled above, one at 1.95 is told there is no
  // free cell even if it touches no egg, and one at 1.5 gets the result of the landing search.
  if (pos.y >= topY - kTopRowReach) return kPutNoFreeCell;
  return landing.Result();
}

// On true the full landing chain has already run, just as after kPutPlaced, so another request for
// the same shot would add a second egg.
bool AdventureController::PutOnContact(Vector3 from, Vector3 to, int eggId) {
  if (!staticScript) return false;
  const std::optional<Vector3> cell = ChooseContactCell(staticScript->listEgg, from, to);
  if (!cell) return false;
  staticScript->PlaceEgg(*cell, eggId);
  return true;
}

// Needs an eggId below kColourCount and not negative, as it indexes the prefabs unchecked. The
// order matters: the burst may cut eggs loose, the drop may empty the board, and only then is a
// clear tested.
void AdventureController::PlaceEgg(Vector3 cell, int eggId) {
  GameObject& egg = Instantiate(listEggStaticPrefabs[static_cast<std::size_t>(eggId)], cell);
  if (EggContainer) egg.transform().SetParent(&EggContainer->transform());
  EggStateOf(egg).state = 1;
  totalEggDown = 0;
  // The egg joins the list before the view is taken, because CheckDestroyEgg looks up its index in
  // that view.
  listEgg.push_back(RefTo(egg));
  const BoardView eggs = ViewBoard(listEgg);
  DestroyEggSample(eggs, CheckDestroyEgg(eggs, egg));
  RemoveEggFree();
  CheckGameClear();
  DecreaseTimeMoveDown();
}

std::optional<Vector3> AdventureController::TopRowCellNear(float x) const {
  // Halves go to the even neighbour. A shot that came up beside a top-row egg takes the free
  // cell beside it rather than the egg's own.
  const float nearest = std::nearbyint(x / kColumnPitch);
  const float firstColumn =
      (EggContainer ? EggContainer->transform().position().x : 0) / kColumnPitch;
  std::optional<Vector3> best;
  for (int k = 0; k < kWideRowCells; ++k) {
    // Rounding the first column removes the small error of the division, so the cells fall on
    // whole multiples of the pitch.
    const Vector3 cell{kColumnPitch * (std::nearbyint(firstColumn) + static_cast<float>(k)),
                       ContainerY(), 0};
    if (IsCellOccupied(listEgg, cell)) continue;
    const float column = cell.x / kColumnPitch;
    if (!best || std::abs(column - nearest) < std::abs(best->x / kColumnPitch - nearest)) {
      best = cell;
    }
  }
  return best;
}

Removal AdventureController::CheckDestroyEgg(const BoardView& eggs, const GameObject& egg) const {
  return ClusterMatch(CellsOf(eggs), IndexOf(eggs, egg), eggRadianCheck, JoinRule::kSameKind);
}

void AdventureController::DestroyEggSample(const BoardView& eggs, const Removal& burst) {
  // The eggs are collected before the loop, as each TakeOffBoard shrinks listEgg.
  const std::vector<BoardEgg> collected = EggsOf(eggs, burst);
  totalEggDown += static_cast<int>(collected.size());

  if (collected.empty()) {
    PlaySoundLand();
  } else {
    PlaySoundExp();
    for (const BoardEgg& egg : collected) {
      const auto kind = static_cast<std::size_t>(egg.record->eggIndex);
      ShowEffect(listEggEffectPrefabs[kind], egg.position + Vector3(0, 0, kEffectDepth));
      TakeOffBoard(*egg.object);
    }
  }
  ResetEggState();
}

void AdventureController::ResetEggState() { ResetEggStates(listEgg); }

// The search starts from the eggs of the current top row, so the result depends on where the
// container stands now.
Removal AdventureController::CheckEggFree(const BoardView& eggs) const {
  return DetachedEggs(CellsOf(eggs), TopRowEggs(CellsOf(eggs), TopRowBottom()), eggRadianCheck,
                      std::numeric_limits<float>::infinity());
}

void AdventureController::RemoveEggFree() {
  // Needs a view of its own: the one used for the burst still describes the board before those
  // eggs were removed.
  const BoardView eggs = ViewBoard(listEgg);
  const std::vector<BoardEgg> collected = EggsOf(eggs, CheckEggFree(eggs));
  totalEggDown += static_cast<int>(collected.size());

  for (const BoardEgg& egg : collected) {
    const auto kind = static_cast<std::size_t>(egg.record->eggIndex);
    // A falling copy takes the egg's place on screen while the egg itself leaves the board, so it
    // no longer counts for matches, landings or the danger line.
    ShowEffect(listEggGravityPrefabs[kind], egg.position);
    TakeOffBoard(*egg.object);
  }
  // Called even when nothing dropped. By now totalEggDown holds the whole landing: 3 burst and 2
  // dropped make 5.
  PlaySoundCombo();
  ResetEggState();
}

EggList AdventureController::FindListTopEgg() const {
  EggList top;
  const float rowBottom = TopRowBottom();
  for (const Ref<GameObject>& egg : listEgg) {
    if (egg->transform().position().y > rowBottom) top.push_back(egg);
  }
  return top;
}

// Measured from the container, so the limit follows the wall down: with the container at 2.2, eggs
// above 2.1 are in the top row.
float AdventureController::TopRowBottom() const { return ContainerY() - kTopRowTolerance; }

bool AdventureController::SoundOn() const { return GameMaster::SoundOnOff() == 1; }

PauseFlow AdventureController::Flow() {
  return {engine(), gameStatus, PanelGamePause, PanelGameOver, cannon};
}

// The copy is handed to a timed Destroy at once, so callers need not keep track of it. This also
// limits how long a dropped egg is seen falling.
void AdventureController::ShowEffect(const TemplateRef& recipe, Vector3 position) {
  Destroy(Instantiate(recipe, position), kEffectSeconds);
}

// Removes the entry first, so listEgg does not keep a reference to an object that is being
// destroyed.
void AdventureController::TakeOffBoard(GameObject& egg) {
  RemoveFromBoard(listEgg, egg);
  Destroy(egg);
}

float AdventureController::ContainerY() const {
  return EggContainer ? EggContainer->transform().position().y : 0;
}

}  // namespace nestfall
