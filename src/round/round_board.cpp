/*
 * Runs the chain that a landed egg sets off, with the pause, end and sound steps around it. Land
 * puts the egg on the board, bursts its match, drops what no longer hangs from an anchor, tells
 * the record and then calls AfterLanding. The passes share `listEgg`, `totalEggDown` and
 * `record_`; the burst has to come first, since the drop judges the board it leaves and adds to
 * the same count. A blast fills the same record, started by BeginBlastRecord and sent by
 * TellRecord.
 */
#include "round/round_board.h"

#include <array>

#include "board/combo_level.h"
#include "board/detached_eggs.h"
#include "platform/audio/audio_source.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/input.h"
#include "shell/game_master.h"
#include "shell/scene_index.h"

namespace nestfall {
namespace {

// Copies plain values out, so a told record stays good after the eggs are destroyed. The objects
// must still exist here, which they do until the end of the frame even after TakeOffBoard.
std::vector<GoneEgg> Gone(const std::vector<BoardEgg>& eggs) {
  std::vector<GoneEgg> gone;
  gone.reserve(eggs.size());
  for (const BoardEgg& egg : eggs) {
    gone.push_back({egg.object->serial(), egg.position, egg.record->eggIndex});
  }
  return gone;
}

}  // namespace

void PlayIfSoundOn(const Ref<AudioSource>& sound) {
  if (GameMaster::SoundOnOff() == 1 && sound) sound->Play();
}

const TemplateRef& FormOf(const std::array<TemplateRef, kColourCount>& colours,
                          const TemplateRef& multicolour, int kind) {
  // Any kind but the multicolour one is an unchecked index, so it must lie from 0 to kColourCount
  // - 1.
  return kind == kMultiColorEgg ? multicolour : colours[static_cast<std::size_t>(kind)];
}

const TemplateRef& RoundBoard::PlacedForm(int kind) const {
  return listEggStaticPrefabs[static_cast<std::size_t>(kind)];
}

const TemplateRef& RoundBoard::FallingForm(int kind) const {
  return listEggGravityPrefabs[static_cast<std::size_t>(kind)];
}

const TemplateRef& RoundBoard::BurstForm(int kind) const {
  return listEggEffectPrefabs[static_cast<std::size_t>(kind)];
}

EggList& RoundBoard::BoardOf(RoundBoard* live) {
  static EggList noBoard;
  if (!live) {
    // The spare list is shared by all callers, so whatever one of them added is cleared before the
    // next gets it.
    noBoard.clear();
    return noBoard;
  }
  return live->listEgg;
}

LandingCell RoundBoard::LandNear(Vector3 pos, int kind) {
  const LandingCell landing = ChooseLandingCell(listEgg, pos);
  if (landing.cell) Land(*landing.cell, kind);
  return landing;
}

bool RoundBoard::LandOnContact(Vector3 from, Vector3 to, int kind) {
  const std::optional<Vector3> cell = ChooseContactCell(listEgg, from, to);
  if (!cell) return false;
  Land(*cell, kind);
  return true;
}

void RoundBoard::Land(Vector3 cell, int kind) {
  GameObject& egg = Instantiate(PlacedForm(kind), cell);
  if (EggContainer) egg.transform().SetParent(&EggContainer->transform());
  EggStateOf(egg).state = 1;
  totalEggDown = 0;
  listEgg.push_back(RefTo(egg));
  record_ = {.shotKind = kind, .at = cell, .placed = egg.serial()};
  // Taken after the push, so that IndexOf finds the new egg. A burst makes this view stale, so
  // RemoveEggFree takes its own.
  const BoardView eggs = ViewBoard(listEgg);
  DestroyEggSample(eggs, CheckDestroyEgg(eggs, egg));
  RemoveEggFree(true);
  TellRecord();
  AfterLanding();
}

Removal RoundBoard::CheckDestroyEgg(const BoardView& eggs, const GameObject& egg) const {
  return ClusterMatch(CellsOf(eggs), IndexOf(eggs, egg), eggRadianCheck, Join());
}

void RoundBoard::DestroyEggSample(const BoardView& eggs, const Removal& burst) {
  const std::vector<BoardEgg> collected = EggsOf(eggs, burst);
  totalEggDown += static_cast<int>(collected.size());

  if (collected.empty()) {
    PlaySoundLand();
  } else {
    PlaySoundExp();
    for (const BoardEgg& egg : collected) {
      ShowBurstExtra(egg);
      ShowBurstEffect(egg);
    }
    TakeOffBoard(collected);
  }
  record_.burst = Gone(collected);
  record_.points += burst.points;
  Score(burst.points);
  ResetEggState();
}

Removal RoundBoard::CheckEggFree(const BoardView& eggs) const {
  return Unanchored(CellsOf(eggs)).value_or(Removal{});
}

// No value means the round has no anchors now; an empty Removal means it has anchors and nothing
// is loose. RemoveEggFree acts on the difference, while CheckEggFree returns an empty Removal for
// both.
std::optional<Removal> RoundBoard::Unanchored(const EggCells& cells) const {
  const auto anchors = Anchors(cells);
  if (!anchors) return std::nullopt;
  return DetachedEggs(cells, *anchors, eggRadianCheck, DropLimit());
}

void RoundBoard::RemoveEggFree(bool playSound) {
  const BoardView eggs = ViewBoard(listEgg);
  const std::optional<Removal> unanchored = Unanchored(CellsOf(eggs));
  if (!unanchored) return;
  const Removal& dropped = *unanchored;
  const std::vector<BoardEgg> collected = EggsOf(eggs, dropped);
  totalEggDown += static_cast<int>(collected.size());

  for (const BoardEgg& egg : collected) ShowEffect(FallingForm(egg.record->eggIndex), egg.position);
  TakeOffBoard(collected);
  // Played after the count has grown, even if nothing dropped: a burst of 3 and a drop of 4 choose
  // the sound for 7.
  if (playSound) PlaySoundCombo();
  record_.dropped = Gone(collected);
  record_.points += dropped.points;
  Score(dropped.points);
  ResetEggState();
}

void RoundBoard::ResetEggState() { ResetEggStates(listEgg); }

// Replaces the whole record, points included, but leaves `totalEggDown` as it is, unlike Land.
void RoundBoard::BeginBlastRecord(Vector3 at) { record_ = {.shotKind = kGrenadeEgg, .at = at}; }

void RoundBoard::RecordBlasted(const std::vector<BoardEgg>& eggs, int points) {
  record_.blasted = Gone(eggs);
  record_.points += points;
}

void RoundBoard::TellRecord() {
  record_.totalEggDown = totalEggDown;
  record_.comboLevel = ComboLevelFor(totalEggDown);
  news.Tell(std::move(record_));
  // The record was moved out, so it is made empty again before anything adds to it.
  record_ = {};
}

void RoundBoard::TellState() {
  news.Tell(RoundState{.playing = gameStatus == kPlaying, .over = isGameOver});
}

void RoundBoard::ShowBurstEffect(const BoardEgg& egg) {
  ShowEffect(BurstForm(egg.record->eggIndex), egg.position + Vector3(0, 0, kEffectDepth));
}

void RoundBoard::ShowEffect(const TemplateRef& recipe, Vector3 position) {
  Destroy(Instantiate(recipe, position), kEffectSeconds);
}

void RoundBoard::TakeOffBoard(const std::vector<BoardEgg>& eggs) {
  std::vector<GameObject*> objects;
  objects.reserve(eggs.size());
  for (const BoardEgg& egg : eggs) {
    Destroy(*egg.object);
    objects.push_back(egg.object);
  }
  // Destroy takes effect at the end of the frame, so the list is cut here; otherwise the drop pass
  // of the same landing would still count these eggs.
  RemoveFromBoard(listEgg, std::move(objects));
}

void RoundBoard::BeginRound() {
  engine().time().targetFrameRate = kTargetFrameRate;
  isGameOver = false;
  totalEggDown = 0;
  // Lets go of the references; no egg object is destroyed here.
  listEgg.clear();
}

void RoundBoard::ShowEndPanel() {
  isGameOver = true;
  gameStatus = kEnded;
  SetShown(PanelGameOver, true);
  PlaySoundOverGame();
  SetEnabled(cannon, false);
}

void RoundBoard::HandleBackKey() {
  if (!input().backKeyDown()) return;
  if (gameStatus == kPlaying) {
    ShowPauseGame();
  } else {
    ReturnHome();
  }
}

void RoundBoard::ShowPauseGame() {
  Flow().Pause();
  TellState();
}

void RoundBoard::OnclickPause() {
  GameMaster::PlaySoundClick();
  ShowPauseGame();
}

void RoundBoard::OnClickReturnHome() {
  GameMaster::PlaySoundClick();
  ReturnHome();
}

void RoundBoard::ContinueRound() {
  GameMaster::PlaySoundClick();
  Flow().Continue();
  TellState();
}

void RoundBoard::ReplayRound(int scene) {
  GameMaster::PlaySoundClick();
  Flow().Replay(scene);
}

PauseFlow RoundBoard::Flow() {
  // The fields are matched by order, and the two panels have the same type, so swapping them would
  // still compile. `gameStatus` goes in by reference, so that the flow can change this round's own
  // status.
  return {engine(), gameStatus, PanelGamePause, PanelGameOver, cannon};
}

void RoundBoard::PlaySoundLand() { PlayIfSoundOn(soundEggLand); }
void RoundBoard::PlaySoundExp() { PlayIfSoundOn(soundExpEgg); }
void RoundBoard::PlaySoundOverGame() { PlayIfSoundOn(soundGameOver); }
void RoundBoard::PlaySoundComboLevel1() { PlayIfSoundOn(soundComboLevel1); }
void RoundBoard::PlaySoundComboLevel2() { PlayIfSoundOn(soundComboLevel2); }
void RoundBoard::PlaySoundComboLevel3() { PlayIfSoundOn(soundComboLevel3); }
void RoundBoard::PlaySoundComboLevel4() { PlayIfSoundOn(soundComboLevel4); }
void RoundBoard::PlaySoundComboLevel5() { PlayIfSoundOn(soundComboLevel5); }
void RoundBoard::PlaySoundComboLevel6() { PlayIfSoundOn(soundComboLevel6); }
void RoundBoard::PlaySoundComboLevel7() { PlayIfSoundOn(soundComboLevel7); }

void RoundBoard::PlaySoundCombo() {
  // One entry per level, in order: level 3 takes index 2. A larger kTopComboLevel without a new
  // entry would leave a null pointer at the end.
  static constexpr std::array<void (RoundBoard::*)(), kTopComboLevel> kComboSounds{
      &RoundBoard::PlaySoundComboLevel1, &RoundBoard::PlaySoundComboLevel2,
      &RoundBoard::PlaySoundComboLevel3, &RoundBoard::PlaySoundComboLevel4,
      &RoundBoard::PlaySoundComboLevel5, &RoundBoard::PlaySoundComboLevel6,
      &RoundBoard::PlaySoundComboLevel7};
  if (const int level = ComboLevelFor(totalEggDown); level > 0) {
    (this->*kComboSounds[static_cast<std::size_t>(level - 1)])();
  }
}

}  // namespace nestfall
