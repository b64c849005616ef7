/*
 * Runs the endless round. Each late frame step moves the wall by moving its container, feeds new
 * rows on a tick and then tests the danger line. A landing places an egg, bursts its group and
 * drops whatever no longer hangs from the highest egg; a grenade's contact blasts eggs and then
 * runs the same drop. These rules name eggs by their index in a view of listEgg, so each pass that
 * follows a removal must take a new view.
 */
#include "endless/game_controller.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "board/cluster_match.h"
#include "board/colour_table.h"
#include "board/detached_eggs.h"
#include "board/grenade_blast.h"
#include "board/screen_fit.h"
#include "platform/audio/audio_source.h"
#include "platform/core/animator.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/random.h"
#include "platform/render/sprite_renderer.h"
#include "platform/ui/ui_text.h"
#include "round/backdrop.h"
#include "shell/game_master.h"
#include "shell/scene_index.h"

namespace nestfall {
namespace {

/// The bomb burst extra shows half a unit in front of the egg's own burst effect.
constexpr float kBombEffectDepth = -1.5f;
/// A blast drives the wall up at this speed for kPushSeconds, then it creeps down.
constexpr float kPushSpeed = 10;
// At 10 units per second this lifts the wall by about 1.5 units, unless the danger line is holding
// it.
constexpr float kPushSeconds = 0.15f;
// Lasts only until a feed tick finds a lowest egg and picks a speed from kDescentSteps.
constexpr float kCreepSpeed = -0.1f;

Vector3 InFront(Vector3 position, float depth) { return position + Vector3(0, 0, depth); }

// The round's set-up and wall feed.
constexpr int kStartPairs = 3;
/// Fed eggs before the first bomb egg (the upper end excluded).
constexpr int kFirstBombFrom = 80;
constexpr int kFirstBombTo = 90;

/// When each further colour comes into play, seconds played (both ends can be drawn): the
/// count becomes 4 in the first range, 5 in the second, and so on.
struct UnlockRange {
  float from;
  float to;
};
// One row for each step from kStartColourCount to kMostColours. Start writes the rows in order
// into the five unlock fields, so the two must stay the same length.
constexpr std::array<UnlockRange, 5> kColourUnlocks{{
    {30, 40},
    {100, 140},
    {340, 380},
    {500, 540},
    {800, 900},
}};

/// Fed eggs from one bomb egg to the next, by the colour count: the first row the count does
/// not exceed (the upper end excluded).
struct BombSpacing {
  int upToColours;
  int from;
  int to;
};
// With 4 colours the first row is exceeded and the second holds, giving 25 to 44 eggs.
constexpr std::array<BombSpacing, 3> kBombSpacings{{
    {3, 30, 50},
    {5, 25, 45},
    {std::numeric_limits<int>::max(), 25, 40},
}};

/// The wall's speed by the world y of its lowest egg: the first row whose bound it is above.
/// It rushes down while high and creeps once its lowest egg nears the cannon.
struct DescentStep {
  float above;
  float speed;
};
// The bounds must fall from row to row because the first match wins: a lowest egg at 3.1 fails 4
// down to 3.2, passes 3 and gives -0.8.
constexpr std::array<DescentStep, 9> kDescentSteps{{
    {4, -3},
    {3.6f, -2.5f},
    {3.3f, -2.3f},
    {3.2f, -1.8f},
    {3, -0.8f},
    {2.8f, -0.5f},
    {1.5f, -0.2f},
    {1, -0.13f},
    {std::numeric_limits<float>::lowest(), -0.12f},
}};

}  // namespace

Ref<GameController> GameController::staticScript;

void GameController::Awake() {
  staticScript = RefTo(*this);
  FitScreen(engine(), Layout);
}

// The fallback is static so that a reference to it can be returned, and it is emptied on each call
// so that nothing a caller added earlier shows up again.
EggList& GameController::GetListEgg() {
  static EggList noBoard;
  if (!staticScript) {
    noBoard.clear();
    return noBoard;
  }
  return staticScript->listEgg;
}

int GameController::EggIndexAvaiable() {
  return staticScript ? staticScript->eggIndexAvaiable : kStartColourCount;
}

// Entries are dereferenced unchecked, so listEgg must not keep an egg past its destruction;
// TakeOffBoard therefore unlists eggs in the same call that schedules their end.
Ref<GameObject> GameController::FindTopEgg() const {
  Ref<GameObject> top;
  float topY = std::numeric_limits<float>::lowest();
  for (const Ref<GameObject>& egg : listEgg) {
    const float y = egg->transform().position().y;
    if (y > topY) {
      topY = y;
      top = egg;
    }
  }
  return top;
}

Ref<GameObject> GameController::FindBottomEgg() const {
  Ref<GameObject> bottom;
  float bottomY = std::numeric_limits<float>::max();
  for (const Ref<GameObject>& egg : listEgg) {
    const float y = egg->transform().position().y;
    if (y < bottomY) {
      bottomY = y;
      bottom = egg;
    }
  }
  return bottom;
}

int GameController::CheckToPut(Vector3 pos, int eggId) {
  if (!staticScript) return kPutNoContact;
  GameController& self = *staticScript;
  const LandingCell landing = ChooseLandingCell(self.listEgg, pos);
  // Without a cell the board stays as it was, and the result only tells contact from no contact.
  if (!landing.cell) return landing.Result();
  self.PlaceEgg(*landing.cell, eggId);
  return kPutPlaced;
}

bool GameController::PutOnContact(Vector3 from, Vector3 to, int eggId) {
  if (!staticScript) return false;
  GameController& self = *staticScript;
  const std::optional<Vector3> cell = ChooseContactCell(self.listEgg, from, to);
  if (!cell) return false;
  self.PlaceEgg(*cell, eggId);
  return true;
}

// The kind must be kMultiColorEgg or a colour from 0 to 7, because any other value is used
// directly as an index into the colour templates.
void GameController::PlaceEgg(Vector3 cell, int eggId) {
  const TemplateRef& placed =
      eggId == kMultiColorEgg ? multiColorEggStaticPrefab : listEggStaticPrefabs[eggId];
  GameObject& egg = Instantiate(placed, cell);
  if (EggContainer) egg.transform().SetParent(&EggContainer->transform());
  EggStateOf(egg).state = 1;
  // Restarted for each landing so that burst and drop add up to one shot's total: 4 burst and 3
  // dropped make 7.
  totalEggDown = 0;
  listEgg.push_back(RefTo(egg));
  // Taken after the new egg is listed, so that the egg has an index in the view. RemoveEggFree
  // takes its own view because the burst may have shortened the list.
  const BoardView eggs = ViewBoard(listEgg);
  DestroyEggSample(eggs, CheckDestroyEgg(eggs, egg));
  RemoveEggFree(true);
}

Removal GameController::CheckDestroyEgg(const BoardView& eggs, const GameObject& egg) const {
  return ClusterMatch(CellsOf(eggs), IndexOf(eggs, egg), eggRadianCheck,
                      JoinRule::kMulticolourAndBombs);
}

void GameController::DestroyEggSample(const BoardView& eggs, const Removal& burst) {
  const std::vector<BoardEgg> collected = EggsOf(eggs, burst);
  totalEggDown += static_cast<int>(collected.size());

  if (collected.empty()) {
    PlaySoundLand();
  } else {
    PlaySoundExp();
    for (const BoardEgg& egg : collected) {
      // The bomb effect comes on top of the ordinary burst effect, not in its place.
      if (egg.record->eggIndex != kMultiColorEgg && egg.record->haveBomb) {
        ShowEffect(eggEffectHaveBombPrefab, InFront(egg.position, kBombEffectDepth));
      }
      ShowBurstEffect(egg);
    }
    TakeOffBoard(collected);
  }
  IncreaseScore(burst.points);
  ResetEggState();
}

void GameController::ResetEggState() { ResetEggStates(listEgg); }

void GameController::RemoveEggFree(bool playSound) {
  // Looked up afresh, since the burst or blast may have taken the former highest egg. If it
  // emptied the board there is no anchor, and the sound and score steps are skipped too.
  const Ref<GameObject> anchor = FindTopEgg();
  if (!anchor) return;
  const BoardView eggs = ViewBoard(listEgg);
  const Removal dropped = CheckEggFree(eggs, *anchor);
  const std::vector<BoardEgg> collected = EggsOf(eggs, dropped);
  totalEggDown += static_cast<int>(collected.size());

  for (const BoardEgg& egg : collected) {
    const int kind = egg.record->eggIndex;
    ShowEffect(kind == kMultiColorEgg ? multiColorEggGravityPrefab : listEggGravityPrefabs[kind],
               egg.position);
  }
  TakeOffBoard(collected);
  if (playSound) PlaySoundCombo();
  IncreaseScore(dropped.points);
  ResetEggState();
}

Removal GameController::CheckEggFree(const BoardView& eggs, const GameObject& anchor) const {
  return DetachedEggs(CellsOf(eggs), {IndexOf(eggs, anchor)}, eggRadianCheck, kUpperPlayLimit);
}

bool GameController::CheckForGraneda(Vector3 pos) {
  if (!staticScript) return false;
  GameController& self = *staticScript;
  if (!GrenadeTouches(CellsOf(ViewBoard(self.listEgg)), pos)) return false;
  self.ExplosionAt(pos);
  // The blast may cut eggs off from the wall, so the drop has to follow it; false keeps the combo
  // sound out.
  self.RemoveEggFree(false);
  return true;
}

void GameController::ExplosionAt(Vector3 pos) {
  PlaySoundBomb();
  ShowEffect(granedaEffPrefab, InFront(pos, kEffectDepth));

  const BoardView eggs = ViewBoard(listEgg);
  const Removal blasted = GrenadeBlast(CellsOf(eggs), pos);
  const std::vector<BoardEgg> collected = EggsOf(eggs, blasted);
  for (const BoardEgg& egg : collected) ShowBurstEffect(egg);
  TakeOffBoard(collected);
  IncreaseScore(blasted.points);

  // While this is set, FeedTick leaves the speed alone; otherwise a tick during the push would
  // send the wall down again at once.
  isMoveUp = true;
  speedMoveEgg = kPushSpeed;
  // The name must match its entry in Invokables, through which the call is resolved.
  Invoke("ResetMoveDown", kPushSeconds);
}

void GameController::ResetMoveDown() {
  isMoveUp = false;
  speedMoveEgg = kCreepSpeed;
}

void GameController::IncreaseScore(int val) {
  currScore += val;
  if (txtScore) txtScore->text = std::to_string(currScore);
}

void GameController::PlaySoundBomb() { PlayIfSoundOn(soundBomb); }

bool GameController::SoundOn() const { return GameMaster::SoundOnOff() == 1; }

const InvokeTable& GameController::Invokables() const {
  static const InvokeTable table = InvokeTable::Of<GameController>({
      {"ResetMoveDown", &GameController::ResetMoveDown},
      {"OnclickPause", &GameController::OnclickPause},
      {"ContinuePlayGame", &GameController::ContinuePlayGame},
      {"RePlayGame", &GameController::RePlayGame},
      {"OnClickReturnHome", &GameController::OnClickReturnHome},
      {"OnClickReturnHomeOverGame", &GameController::OnClickReturnHomeOverGame},
      {"ReturnHome", &GameController::ReturnHome},
  });
  return table;
}

void GameController::ShowBurstEffect(const BoardEgg& egg) {
  const int kind = egg.record->eggIndex;
  ShowEffect(kind == kMultiColorEgg ? multiColorEggEffectPrefab : listEggEffectPrefabs[kind],
             InFront(egg.position, kEffectDepth));
}

void GameController::ShowEffect(const TemplateRef& recipe, Vector3 position) {
  // The effect is given its end as it is made, so no caller has to keep track of it.
  Destroy(Instantiate(recipe, position), kEffectSeconds);
}

// Destruction waits for the end of the frame, so the pointers gathered here are still valid when
// the list is pruned.
void GameController::TakeOffBoard(const std::vector<BoardEgg>& eggs) {
  std::vector<GameObject*> objects;
  objects.reserve(eggs.size());
  for (const BoardEgg& egg : eggs) {
    Destroy(*egg.object);
    objects.push_back(egg.object);
  }
  RemoveFromBoard(listEgg, std::move(objects));
}

// The round: set-up, wall feed and descent, danger line, game over and controls.

void GameController::Start() {
  engine().time().targetFrameRate = kTargetFrameRate;
  isGameOver = false;
  isMoveUp = false;
  stopMoveEgg = false;
  totalEggDown = 0;
  currScore = 0;
  if (txtScore) txtScore->text = std::to_string(currScore);
  timeToAddEgg = kFeedTickSeconds;
  timeToCheckOverGame = kHoldSeconds;
  // The three starting pairs hold at most 3 * (9 + 8) = 51 eggs, so no bomb egg can appear among
  // them.
  stepToAddBomb = random().Range(kFirstBombFrom, kFirstBombTo);
  listEgg.clear();
  // Recorded before the wall begins to sink; RestartFeedAtStart measures the descent against it.
  if (EggContainer) containerStartY = EggContainer->transform().position().y;
  for (int pair = 0; pair < kStartPairs; ++pair) AddEggToGame();
  // The order matters: row 0 of kColourUnlocks belongs to the fourth colour, row 4 to the eighth.
  float* unlockTimes[] = {&timeToAddEggType4, &timeToAddEggType5, &timeToAddEggType6,
                          &timeToAddEggType7, &timeToAddEggType8};
  for (std::size_t step = 0; step < kColourUnlocks.size(); ++step) {
    *unlockTimes[step] = random().Range(kColourUnlocks[step].from, kColourUnlocks[step].to);
  }
  gameStatus = kPlaying;
  bestScore = GameMaster::BestScore();
  GameMaster::LogEventAction("Play_Challenge_Mode");
}

void GameController::Update() {
  if (!input().backKeyDown()) return;
  if (gameStatus == kPlaying) {
    ShowPauseGame();
  } else {
    LeaveRound(engine(), kHomeScene);
  }
}

void GameController::LateUpdate() {
  if (isGameOver) return;
  const float frameTime = time().deltaTime();
  // Time spent held at the danger line counts as well, though a colour that falls due then waits
  // for the next feed tick.
  timeToAddEggType += frameTime;
  if (stopMoveEgg) {
    timeToCheckOverGame -= frameTime;
    if (timeToCheckOverGame <= 0) ShowGameOver();
  } else {
    if (EggContainer) {
      Transform& container = EggContainer->transform();
      container.SetLocalPosition(container.localPosition() +
                                 Vector3(0, speedMoveEgg * frameTime, 0));
    }
    timeToAddEgg -= frameTime;
    if (timeToAddEgg <= 0) FeedTick();
  }
  // Tested after the move, so the answer decides what the next frame does: move and feed, or count
  // down.
  checkMoveEgg();
}

void GameController::FeedTick() {
  // Comes before the feed so that a colour unlocked on this tick can already appear in the rows it
  // adds.
  IncEggAvaiable();
  if (!isMoveUp) CalculateSpeedMove();
  CheckAddEgg();
  // Set anew rather than added to, so one long frame causes a single tick, not several.
  timeToAddEgg = kFeedTickSeconds;
}

// Each pair lifts basePos by 2 * 0.624 = 1.248 in the container's own frame, so the rows keep
// their places there while the container sinks.
void GameController::AddEggToGame() {
  FeedRow(kWideRowCells, 0);
  basePos += Vector3(0, kRowPitch, 0);
  FeedRow(kNarrowRowCells, kOddRowOffset);
  basePos += Vector3(0, kRowPitch, 0);
}

void GameController::FeedRow(int cells, float offset) {
  GameObject* container = EggContainer.Get();
  for (int k = 0; k < cells; ++k) {
    const int colour = random().Range(0, eggIndexAvaiable);
    // In a narrow row the third egg, k = 2, sits at 0.7 * 2 + 0.35 = 1.75 from basePos.
    const Vector3 local = basePos + Vector3(kColumnPitch * static_cast<float>(k) + offset, 0, 0);
    const Vector3 at = container ? container->transform().TransformPoint(local) : local;
    // A shot that flew past the top of the wall may already sit in a cell of the new row.
    if (IsCellOccupied(listEgg, at)) continue;
    const TemplateRef* recipe = &listEggStaticPrefabs[colour];
    if (stepToAddBomb <= 0) {
      recipe = &listEggStaticBombPrefabs[colour];
      const BombSpacing& spacing = RowForColours(kBombSpacings, eggIndexAvaiable);
      stepToAddBomb = random().Range(spacing.from, spacing.to);
    }
    GameObject& egg = Instantiate(*recipe, at, 0, container);
    // Written again in the container's frame so that the egg sits exactly on its cell, free of
    // rounding from the trip through world coordinates.
    egg.transform().SetLocalPosition(local);
    listEgg.push_back(RefTo(egg));
    // Skipped cells do not reach this line, so they do not shorten the spacing. The bomb egg
    // itself uses up one, so a draw of 30 makes the 30th egg after it the next bomb.
    --stepToAddBomb;
  }
}

void GameController::IncEggAvaiable() {
  const float unlockAt[] = {timeToAddEggType4, timeToAddEggType5, timeToAddEggType6,
                            timeToAddEggType7, timeToAddEggType8};
  // Keeps the index below within 0 to 4: with 3 colours it picks timeToAddEggType4, with 7
  // timeToAddEggType8.
  if (eggIndexAvaiable < kStartColourCount || eggIndexAvaiable >= kMostColours) return;
  if (timeToAddEggType > unlockAt[eggIndexAvaiable - kStartColourCount]) ++eggIndexAvaiable;
}

void GameController::CalculateSpeedMove() {
  const Ref<GameObject> bottom = FindBottomEgg();
  // An empty wall keeps its last speed.
  if (!bottom) return;
  const float y = bottom->transform().position().y;
  for (const DescentStep& step : kDescentSteps) {
    if (y > step.above) {
      speedMoveEgg = step.speed;
      return;
    }
  }
  speedMoveEgg = kDescentSteps.back().speed;
}

void GameController::CheckAddEgg() {
  const Ref<GameObject> top = FindTopEgg();
  if (!top) {
    RestartFeedAtStart();
    AddEggToGame();
  } else if (top->transform().position().y < kFeedHeight) {
    // A tick feeds one pair at most; a wall still too low gets its next pair a tick later.
    AddEggToGame();
  }
}

void GameController::RestartFeedAtStart() {
  if (!EggContainer) return;
  // Whole pairs keep the fed rows on the lattice of the rows fed before.
  constexpr float kPairPitch = 2 * kRowPitch;
  const float above = containerStartY - EggContainer->transform().position().y;
  // With the container 3 units down, 3 / 1.248 is about 2.4, which rounds to 2 pairs, so basePos.y
  // becomes 2.496 and the new rows start about 0.5 below the original height.
  basePos = {0, kPairPitch * std::nearbyint(above / kPairPitch), 0};
}

void GameController::checkMoveEgg() {
  // Without a rope the line lies below every egg, so the wall is not held.
  const float ropeY = rope ? rope->transform().position().y : std::numeric_limits<float>::lowest();
  const bool held =
      std::any_of(listEgg.begin(), listEgg.end(), [ropeY](const Ref<GameObject>& egg) {
        return egg->transform().position().y - kDangerLineMargin < ropeY;
      });
  // Letting go refills the whole hold time, so separate short holds do not add up to a game over.
  if (!held && stopMoveEgg) timeToCheckOverGame = kHoldSeconds;
  // The warning is switched only when the state changes, which is why stopMoveEgg must keep the
  // old answer until the end of this method.
  if (held && !stopMoveEgg) {
    PlayWhiteEffect();
  } else if (!held && stopMoveEgg) {
    StopWhiteEffect();
  }
  stopMoveEgg = held;
}

void GameController::PlayWhiteEffect() {
  AnimateBackground(true);
  SetShown(RedEff, true);
}

void GameController::StopWhiteEffect() {
  AnimateBackground(false);
  SetShown(RedEff, false);
}

void GameController::PlayRedEffect() {
  if (!staticScript) return;
  staticScript->AnimateBackground(true);
  SetShown(staticScript->WhiteEff, true);
}

void GameController::StopRedEffect() {
  if (!staticScript) return;
  staticScript->AnimateBackground(false);
  SetShown(staticScript->WhiteEff, false);
}

void GameController::ShowGameOver() {
  // Makes LateUpdate return early from the next frame on, so the game over cannot run a second
  // time from there.
  isGameOver = true;
  gameStatus = kOver;
  SetShown(PanelGameOver, true);
  PlaySoundOverGame();
  SetEnabled(cannon, false);
  engine().time().timeScale = 0;
  // This is the best score read in Start, so a new record shows only as the player's own score.
  if (txtBestScore) txtBestScore->text = std::to_string(bestScore);
  if (txtYourScore) txtYourScore->text = std::to_string(currScore);
  // An equal score stores nothing; the report that follows is made either way.
  if (GameMaster::BestScore() < currScore) GameMaster::BestScore(currScore);
  GameMaster::UpdateBestScore(currScore);
  GameMaster::LogEventAction("Complete_Challenge");
}

void GameController::ShowPauseGame() { Flow().Pause(); }

void GameController::OnclickPause() {
  GameMaster::PlaySoundClick();
  ShowPauseGame();
}

void GameController::ContinuePlayGame() {
  GameMaster::PlaySoundClick();
  Flow().Continue();
}

void GameController::RePlayGame() {
  GameMaster::PlaySoundClick();
  Flow().Replay(kEndlessScene);
}

void GameController::OnClickReturnHome() {
  GameMaster::PlaySoundClick();
  ReturnHome();
}

void GameController::OnClickReturnHomeOverGame() {
  GameMaster::PlaySoundClick();
  ReturnHome();
}

void GameController::ReturnHome() { LeaveRound(engine(), kHomeScene); }

void GameController::AnimateBackground(bool animated) {
  if (!Bg) return;
  if (auto* animator = Bg->GetComponent<Animator>()) animator->enabled = animated;
  if (animated) return;
  // Put back only after the animator is off, so that a tint left by the stopped animation does not
  // remain.
  if (auto* sprite = Bg->GetComponent<SpriteRenderer>()) sprite->color = kCalmBackground;
}

// Built anew for each action from the current panels and cannon, so the controller stores no flow
// of its own.
PauseFlow GameController::Flow() {
  return {engine(), gameStatus, PanelGamePause, PanelGameOver, cannon};
}

}  // namespace nestfall
