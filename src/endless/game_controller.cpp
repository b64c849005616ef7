/*
 * Runs the endless round: eggs hang in a container that sinks, new rows are fed above them, and
 * landings and blasts change the same egg list. Start builds the first wall and draws the timers.
 * LateUpdate then drives each frame: it moves and feeds the wall or counts the hold down, and ends
 * with the danger-line test, whose answer decides which of the two the next frame does. The cannon
 * and the flying shots come in through static operations that act on staticScript, which Awake
 * sets.
 */
#include "endless/game_controller.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

#include "board/colour_table.h"
#include "board/detached_eggs.h"
#include "board/grenade_blast.h"
#include "platform/core/animator.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/random.h"
#include "platform/render/sprite_renderer.h"
#include "platform/ui/ui_text.h"
#include "round/backdrop.h"
#include "round/screen_fit.h"
#include "shell/game_master.h"
#include "shell/scene_index.h"

namespace nestfall {
namespace {

/// The bomb burst extra shows half a unit in front of the egg's own burst effect.
constexpr float kBombEffectDepth = -1.5f;
/// A blast drives the wall up at this speed for kPushSeconds, then it creeps down.
constexpr float kPushSpeed = 10;
// At 10 units per second this lifts the wall by about 1.5 units.
constexpr float kPushSeconds = 0.15f;
constexpr float kCreepSpeed = -0.1f;

}  // namespace

Ref<GameController> GameController::staticScript;

void GameController::Awake() {
  staticScript = RefTo(*this);
  FitScreen(engine(), Layout);
}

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

EggList& GameController::GetListEgg() { return BoardOf(staticScript.Get()); }

int GameController::EggIndexAvaiable() {
  return staticScript ? staticScript->eggIndexAvaiable : kStartColourCount;
}

Ref<GameObject> GameController::FindTopEgg() const { return TopEggOf(listEgg); }

Ref<GameObject> GameController::FindBottomEgg() const { return BottomEggOf(listEgg); }

// The shot's landing and the grenade's blast, on the chain both rounds share.

int GameController::CheckToPut(Vector3 pos, int eggId) {
  return staticScript ? staticScript->LandNear(pos, eggId).Result() : kPutNoContact;
}

bool GameController::PutOnContact(Vector3 from, Vector3 to, int eggId) {
  return staticScript && staticScript->LandOnContact(from, to, eggId);
}

std::optional<std::vector<std::size_t>> GameController::Anchors(const EggCells& cells) const {
  if (cells.empty()) return std::nullopt;
  return HighestEgg(cells);
}

void GameController::ShowBurstExtra(const BoardEgg& egg) {
  if (egg.record->eggIndex == kMultiColorEgg || !egg.record->haveBomb) return;
  ShowEffect(eggEffectHaveBombPrefab, egg.position + Vector3(0, 0, kBombEffectDepth));
}

bool GameController::CheckForGraneda(Vector3 pos) {
  if (!staticScript) return false;
  GameController& self = *staticScript;
  // A grenade still in free flight stops here, before a record is opened or the board is touched.
  if (!GrenadeTouches(CellsOf(ViewBoard(self.listEgg)), pos)) return false;
  // The record is opened before the blast, which writes its eggs and points into it, and is told
  // only after the removal that follows.
  self.BeginBlastRecord(pos);
  self.ExplosionAt(pos);
  self.RemoveEggFree(false);
  self.TellRecord();
  return true;
}

void GameController::ExplosionAt(Vector3 pos) {
  PlaySoundBomb();
  ShowEffect(granedaEffPrefab, pos + Vector3(0, 0, kEffectDepth));

  // The blast is worked out on a view taken before any egg leaves, and the burst effects are shown
  // while the eggs are still on the board.
  const BoardView eggs = ViewBoard(listEgg);
  const Removal blasted = GrenadeBlast(CellsOf(eggs), pos);
  const std::vector<BoardEgg> collected = EggsOf(eggs, blasted);
  for (const BoardEgg& egg : collected) ShowBurstEffect(egg);
  TakeOffBoard(collected);
  RecordBlasted(collected, blasted.points);
  IncreaseScore(blasted.points);

  // While isMoveUp is set, FeedTick leaves the speed alone, so a tick during the push cannot cut
  // it short.
  isMoveUp = true;
  speedMoveEgg = kPushSpeed;
  Invoke("ResetMoveDown", kPushSeconds);
}

void GameController::ResetMoveDown() {
  isMoveUp = false;
  // Holds only until the next feed tick, which sets the speed from the lowest egg again.
  speedMoveEgg = kCreepSpeed;
}

void GameController::IncreaseScore(int val) {
  currScore += val;
  if (txtScore) txtScore->text = std::to_string(currScore);
  news.Tell(ScoreShown{.score = currScore, .best = bestScore});
}

// The round: set-up, wall feed and descent, danger line, game over and controls.

void GameController::Start() {
  BeginRound();
  isMoveUp = false;
  stopMoveEgg = false;
  currScore = 0;
  if (txtScore) txtScore->text = std::to_string(currScore);
  timeToAddEgg = kFeedTickSeconds;
  timeToCheckOverGame = kHoldSeconds;
  // Drawn before the first rows are fed, because FeedRow counts it down egg by egg.
  stepToAddBomb = random().Range(kFirstBombFrom, kFirstBombTo);
  // Taken before the wall moves; RestartFeedAtStart measures the descent from this height.
  if (EggContainer) containerStartY = EggContainer->transform().position().y;
  for (int pair = 0; pair < kStartPairs; ++pair) AddEggToGame();
  float* unlockTimes[] = {&timeToAddEggType4, &timeToAddEggType5, &timeToAddEggType6,
                          &timeToAddEggType7, &timeToAddEggType8};
  for (std::size_t step = 0; step < kColourUnlocks.size(); ++step) {
    *unlockTimes[step] = random().Range(kColourUnlocks[step].from, kColourUnlocks[step].to);
  }
  gameStatus = kPlaying;
  bestScore = GameMaster::BestScore();
  GameMaster::LogEventAction("Play_Challenge_Mode");
  news.Tell(ScoreShown{.score = currScore, .best = bestScore});
  TellState();
}

void GameController::Update() { HandleBackKey(); }

void GameController::LateUpdate() {
  if (isGameOver) return;
  const float frameTime = time().deltaTime();
  // Runs during a hold too, so a colour can come due while the wall stands still and unlock at the
  // next feed tick.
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
  // Tested last, on the positions this frame's move and feed have left.
  checkMoveEgg();
}

void GameController::FeedTick() {
  // Comes before the feed, so a row fed in this same tick can already hold the new colour.
  IncEggAvaiable();
  if (!isMoveUp) CalculateSpeedMove();
  CheckAddEgg();
  timeToAddEgg = kFeedTickSeconds;
}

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
    const Vector3 local = basePos + Vector3(kColumnPitch * static_cast<float>(k) + offset, 0, 0);
    // The lattice is laid out in the container's space, but occupancy is tested in world space; in
    // a narrow row, k = 2 gives a local x of 1.75 from basePos.
    const Vector3 at = container ? container->transform().TransformPoint(local) : local;
    // A shot that flew past the top of the wall may already sit in a cell of the new row.
    if (IsCellOccupied(listEgg, at)) continue;
    const TemplateRef* recipe = &listEggStaticPrefabs[colour];
    if (stepToAddBomb <= 0) {
      recipe = &listEggStaticBombPrefabs[colour];
      const BombSpacing& spacing = RowForColours(kBombSpacings, eggIndexAvaiable);
      stepToAddBomb = random().Range(spacing.from, spacing.to);
    }
    const bool bomb = recipe == &listEggStaticBombPrefabs[colour];
    GameObject& egg = Instantiate(*recipe, at, 0, container);
    // Written directly, so the egg keeps the exact lattice value and not one that went through
    // world coordinates.
    egg.transform().SetLocalPosition(local);
    listEgg.push_back(RefTo(egg));
    // Skipped cells do not count, but the bomb egg itself does: a drawn 5 becomes 4 at once, and
    // four plain eggs follow before the next bomb.
    --stepToAddBomb;
    if (bomb) news.Tell(BombEggFed{RefTo(egg)});
  }
}

void GameController::IncEggAvaiable() {
  const float unlockAt[] = {timeToAddEggType4, timeToAddEggType5, timeToAddEggType6,
                            timeToAddEggType7, timeToAddEggType8};
  if (eggIndexAvaiable < kStartColourCount || eggIndexAvaiable >= kMostColours) return;
  // With the starting colours the index is 0, the first unlock time. At most one colour is added
  // per tick, so several overdue ones arrive on successive ticks.
  if (timeToAddEggType > unlockAt[eggIndexAvaiable - kStartColourCount]) ++eggIndexAvaiable;
}

void GameController::CalculateSpeedMove() {
  // An empty board keeps the speed it had.
  if (const Ref<GameObject> bottom = FindBottomEgg()) {
    speedMoveEgg = DescentSpeedFor(bottom->transform().position().y);
  }
}

void GameController::CheckAddEgg() {
  const Ref<GameObject> top = FindTopEgg();
  if (!top) {
    // basePos has climbed with every pair fed, so without this the new rows would hang far above
    // the start height.
    RestartFeedAtStart();
    AddEggToGame();
  } else if (top->transform().position().y < kFeedHeight) {
    AddEggToGame();
  }
}

void GameController::RestartFeedAtStart() {
  if (!EggContainer) return;
  // Whole pairs keep the fed rows on the lattice of the rows fed before.
  constexpr float kPairPitch = 2 * kRowPitch;
  // A container that has sunk 3 units gives 3 / 1.248, about 2.4, rounded to 2, so basePos.y
  // becomes 2.496 and the rows hang about 0.5 below their first height.
  const float above = containerStartY - EggContainer->transform().position().y;
  basePos = {0, kPairPitch * std::nearbyint(above / kPairPitch), 0};
}

void GameController::checkMoveEgg() {
  const bool held = AnyEggAtDangerLine(listEgg, rope);
  // Refilled before the alarm is told, so the message that reports the release carries the full
  // hold time again.
  if (!held && stopMoveEgg) timeToCheckOverGame = kHoldSeconds;
  if (held && !stopMoveEgg) {
    PlayWhiteEffect();
  } else if (!held && stopMoveEgg) {
    StopWhiteEffect();
  }
  // Told on every held frame and once more on the frame of release, with held false.
  if (held || stopMoveEgg) {
    news.Tell(DangerAlarm{.held = held, .secondsLeft = timeToCheckOverGame});
  }
  // Must stay last: the tests above compare this frame's answer with the previous one to find the
  // start and end of a hold.
  stopMoveEgg = held;
}

// The names cross: this danger warning shows RedEff, while the grenade alarm in PlayRedEffect
// shows WhiteEff.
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
  ShowEndPanel();
  engine().time().timeScale = 0;
  // bestScore is the value read in Start, so the panel and the event show the earlier best even
  // when this round beat it; the new one is stored further down.
  if (txtBestScore) txtBestScore->text = std::to_string(bestScore);
  if (txtYourScore) txtYourScore->text = std::to_string(currScore);
  news.Tell(GameOver{.score = currScore, .best = bestScore});
  TellState();
  if (GameMaster::BestScore() < currScore) GameMaster::BestScore(currScore);
  GameMaster::UpdateBestScore(currScore);
  GameMaster::LogEventAction("Complete_Challenge");
}

void GameController::RePlayGame() { ReplayRound(kEndlessScene); }

void GameController::ReturnHome() { LeaveRound(engine(), kHomeScene); }

void GameController::AnimateBackground(bool animated) {
  if (!Bg) return;
  // The animator is switched before the colour is written, so the calm colour is not set while the
  // animation still runs.
  if (auto* animator = Bg->GetComponent<Animator>()) animator->enabled = animated;
  if (animated) return;
  if (auto* sprite = Bg->GetComponent<SpriteRenderer>()) sprite->color = kCalmBackground;
}

}  // namespace nestfall
