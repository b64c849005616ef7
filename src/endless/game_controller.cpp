#include "endless/game_controller.h"

#include <algorithm>
#include <limits>
#include <string>
#include <vector>

#include "board/screen_fit.h"
#include "platform/audio_source.h"
#include "platform/game_object.h"
#include "platform/ui_text.h"
#include "shell/game_master.h"

namespace nestfall {
namespace {

constexpr int kBurstPoints = 30;
constexpr int kDropPoints = 50;
constexpr int kBlastPoints = 10;
/// A grenade explodes on an egg this close (inclusive): half a column pitch.
constexpr float kGrenadeContact = kOddRowOffset;
/// Eggs strictly closer than this to the blast point are blasted.
constexpr float kBlastRadius = 3;
/// The bomb burst extra shows half a unit in front of the egg's own burst effect.
constexpr float kBombEffectDepth = -1.5f;
/// A blast drives the wall up at this speed for kPushSeconds, then it creeps down.
constexpr float kPushSpeed = 10;
constexpr float kPushSeconds = 0.15f;
constexpr float kCreepSpeed = -0.1f;

/// The combo sound for the eggs one shot removed: the first row whose bound the count exceeds.
struct ComboLevel {
  int moreThan;
  void (GameController::*play)();
};
constexpr std::array<ComboLevel, 7> kComboLevels{{
    {20, &GameController::PlaySoundComboLevel7},
    {15, &GameController::PlaySoundComboLevel6},
    {12, &GameController::PlaySoundComboLevel5},
    {10, &GameController::PlaySoundComboLevel4},
    {8, &GameController::PlaySoundComboLevel3},
    {5, &GameController::PlaySoundComboLevel2},
    {3, &GameController::PlaySoundComboLevel1},
}};

void PlayIfSoundOn(const Ref<AudioSource>& sound) {
  if (GameMaster::SoundOnOff() == 1 && sound) sound->Play();
}

Vector3 InFront(Vector3 position, float depth) { return position + Vector3(0, 0, depth); }

}  // namespace

Ref<GameController> GameController::staticScript;

void GameController::Awake() {
  staticScript = RefTo(*this);
  FitScreen(engine(), Layout);
}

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
  if (!landing.cell) return landing.Result();

  const TemplateRef& placed =
      eggId == kMultiColorEgg ? self.multiColorEggStaticPrefab : self.listEggStaticPrefabs[eggId];
  GameObject& egg = self.Instantiate(placed, *landing.cell);
  if (self.EggContainer) egg.transform().SetParent(&self.EggContainer->transform());
  EggStateOf(egg).state = 1;
  self.totalEggDown = 0;
  self.listEgg.push_back(RefTo(egg));
  self.CheckDestroyEgg(egg);
  self.DestroyEggSample();
  self.RemoveEggFree(true);
  return kPutPlaced;
}

void GameController::CheckDestroyEgg(GameObject& egg) {
  MarkLinked(ViewBoard(listEgg), egg, eggRadianCheck, [](const EggState& from, const EggState& to) {
    return from.eggIndex == kMultiColorEgg || to.eggIndex == from.eggIndex ||
           to.eggIndex == kMultiColorEgg || from.haveBomb;
  });
}

void GameController::DestroyEggSample() {
  const BoardView eggs = ViewBoard(listEgg);
  const auto marked =
      std::ranges::count_if(eggs, [](const BoardEgg& egg) { return egg.record->state == 1; });

  std::vector<BoardEgg> collected;
  int points = 0;
  if (marked >= kMinGroupSize) {
    for (const BoardEgg& egg : eggs) {
      if (egg.record->state == 1 && egg.position.y < kUpperPlayLimit) {
        collected.push_back(egg);
        points += kBurstPoints;
      }
    }
  }
  totalEggDown += static_cast<int>(collected.size());

  if (collected.empty()) {
    PlaySoundLand();
  } else {
    PlaySoundExp();
    for (const BoardEgg& egg : collected) {
      if (egg.record->eggIndex != kMultiColorEgg && egg.record->haveBomb) {
        ShowEffect(eggEffectHaveBombPrefab, InFront(egg.position, kBombEffectDepth));
      }
      ShowBurstEffect(egg);
    }
    TakeOffBoard(collected);
  }
  IncreaseScore(points);
  collected.clear();
  ResetEggState();
}

void GameController::ResetEggState() { ResetEggStates(listEgg); }

void GameController::RemoveEggFree(bool playSound) {
  const Ref<GameObject> anchor = FindTopEgg();
  if (!anchor) return;
  CheckEggFree(*anchor);

  std::vector<BoardEgg> collected;
  int points = 0;
  for (const BoardEgg& egg : ViewBoard(listEgg)) {
    if (egg.record->state == 0 && egg.position.y < kUpperPlayLimit) {
      collected.push_back(egg);
      points += kDropPoints;
    }
  }
  totalEggDown += static_cast<int>(collected.size());

  for (const BoardEgg& egg : collected) {
    const int kind = egg.record->eggIndex;
    ShowEffect(kind == kMultiColorEgg ? multiColorEggGravityPrefab : listEggGravityPrefabs[kind],
               egg.position);
  }
  TakeOffBoard(collected);
  if (playSound) PlaySoundCombo();
  IncreaseScore(points);
  collected.clear();
  ResetEggState();
}

void GameController::CheckEggFree(GameObject& egg) {
  MarkConnected(ViewBoard(listEgg), egg, eggRadianCheck);
}

bool GameController::CheckForGraneda(Vector3 pos) {
  if (!staticScript) return false;
  GameController& self = *staticScript;
  for (const Ref<GameObject>& egg : self.listEgg) {
    if (Distance(egg->transform().position(), pos) <= kGrenadeContact) {
      self.ExplosionAt(pos);
      self.RemoveEggFree(false);
      return true;
    }
  }
  return false;
}

void GameController::ExplosionAt(Vector3 pos) {
  PlaySoundBomb();
  ShowEffect(granedaEffPrefab, InFront(pos, kEffectDepth));

  std::vector<BoardEgg> collected;
  int points = 0;
  for (const BoardEgg& egg : ViewBoard(listEgg)) {
    if (Distance(egg.position, pos) < kBlastRadius && egg.position.y < kUpperPlayLimit) {
      collected.push_back(egg);
      points += kBlastPoints;
    }
  }
  for (const BoardEgg& egg : collected) ShowBurstEffect(egg);
  TakeOffBoard(collected);
  IncreaseScore(points);
  collected.clear();

  isMoveUp = true;
  speedMoveEgg = kPushSpeed;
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

void GameController::PlaySoundLand() { PlayIfSoundOn(soundEggLand); }
void GameController::PlaySoundExp() { PlayIfSoundOn(soundExpEgg); }
void GameController::PlaySoundBomb() { PlayIfSoundOn(soundBomb); }
void GameController::PlaySoundComboLevel1() { PlayIfSoundOn(soundComboLevel1); }
void GameController::PlaySoundComboLevel2() { PlayIfSoundOn(soundComboLevel2); }
void GameController::PlaySoundComboLevel3() { PlayIfSoundOn(soundComboLevel3); }
void GameController::PlaySoundComboLevel4() { PlayIfSoundOn(soundComboLevel4); }
void GameController::PlaySoundComboLevel5() { PlayIfSoundOn(soundComboLevel5); }
void GameController::PlaySoundComboLevel6() { PlayIfSoundOn(soundComboLevel6); }
void GameController::PlaySoundComboLevel7() { PlayIfSoundOn(soundComboLevel7); }

const InvokeTable& GameController::Invokables() const {
  static const InvokeTable table =
      InvokeTable::Of<GameController>({{"ResetMoveDown", &GameController::ResetMoveDown}});
  return table;
}

void GameController::PlaySoundCombo() {
  for (const ComboLevel& level : kComboLevels) {
    if (totalEggDown > level.moreThan) {
      (this->*level.play)();
      return;
    }
  }
}

void GameController::ShowBurstEffect(const BoardEgg& egg) {
  const int kind = egg.record->eggIndex;
  ShowEffect(kind == kMultiColorEgg ? multiColorEggEffectPrefab : listEggEffectPrefabs[kind],
             InFront(egg.position, kEffectDepth));
}

void GameController::ShowEffect(const TemplateRef& recipe, Vector3 position) {
  Destroy(Instantiate(recipe, position), kEffectSeconds);
}

void GameController::TakeOffBoard(const std::vector<BoardEgg>& eggs) {
  std::vector<GameObject*> objects;
  objects.reserve(eggs.size());
  for (const BoardEgg& egg : eggs) {
    Destroy(*egg.object);
    objects.push_back(egg.object);
  }
  RemoveFromBoard(listEgg, std::move(objects));
}

}  // namespace nestfall
