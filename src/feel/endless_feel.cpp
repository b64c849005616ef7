#include "feel/endless_feel.h"

#include <cmath>
#include <string>

#include "board/combo_level.h"
#include "endless/game_controller.h"
#include "feel/pop_ups.h"
#include "platform/audio/audio_source.h"
#include "platform/core/game_object.h"
#include "platform/ui/ui_text.h"
#include "shell/game_master.h"
#include "shooter/cannon_controller.h"

namespace nestfall {

void PlayIfSoundOn(const Ref<AudioSource>& sound) {
  if (GameMaster::SoundOnOff() == 1 && sound) sound->Play();
}

void EndlessFeel::Start() {
  if (dangerBanner) dangerBanner->SetActive(false);
  if (newBestBadge) newBestBadge->SetActive(false);
}

void EndlessFeel::LateUpdate() {
  const GameController* round = GameController::staticScript.Get();
  if (!round) return;
  if (txtBest) txtBest->text = std::to_string(std::max(round->bestScore, round->currScore));
  WatchBoard();
  WatchDanger();
  WatchCannon();
  WatchGameOver();
}

void EndlessFeel::WatchBoard() {
  const GameController& round = *GameController::staticScript;
  std::unordered_map<const GameObject*, Vector3> board;
  board.reserve(round.listEgg.size());
  for (const Ref<GameObject>& egg : round.listEgg) {
    if (const GameObject* object = egg.Get()) board.emplace(object, object->transform().position());
  }
  Vector3 sum;
  int gone = 0;
  for (const auto& [object, at] : lastBoard_) {
    if (board.contains(object)) continue;
    sum += at;
    ++gone;
  }
  const int gained = round.currScore - lastScore_;
  const bool pushed = round.isMoveUp && !wasPushed_;
  if (gained > 0 && gone > 0 && popUps) {
    popUps->ShowPoints(sum / static_cast<float>(gone), gained);
    if (!pushed) {
      if (const int level = ComboLevelFor(round.totalEggDown); level >= 2) {
        popUps->ShowBanner(ComboWords(level));
      }
    }
    if (pushed || gone >= kBigDrop) popUps->Shake(pushed ? 0.3f : 0.15f);
  }
  wasPushed_ = round.isMoveUp;
  lastScore_ = round.currScore;
  lastBoard_ = std::move(board);
}

void EndlessFeel::WatchDanger() {
  const GameController& round = *GameController::staticScript;
  const bool held = round.stopMoveEgg && !round.isGameOver;
  if (held && !wasHeld_) PlayIfSoundOn(soundDangerAlarm);
  wasHeld_ = held;
  if (dangerBanner) dangerBanner->SetActive(held);
  if (held && txtDanger) {
    const int seconds = static_cast<int>(std::ceil(std::max(0.0f, round.timeToCheckOverGame)));
    txtDanger->text = "Clear the line! " + std::to_string(seconds);
  }
}

void EndlessFeel::WatchCannon() {
  const auto* cannon = GameController::staticScript->gameObject().GetComponent<CannonController>();
  const bool loaded = cannon && cannon->currEgg;
  // Only a shot takes the loaded egg away; the next one is loaded a moment later.
  if (wasLoaded_ && !loaded) PlayIfSoundOn(soundShoot);
  wasLoaded_ = loaded;
}

void EndlessFeel::WatchGameOver() {
  const GameController& round = *GameController::staticScript;
  if (round.isGameOver && !wasOver_ && round.currScore > round.bestScore) {
    if (newBestBadge) newBestBadge->SetActive(true);
    PlayIfSoundOn(soundNewBest);
    if (popUps) popUps->ShowBanner("New best!");
  }
  wasOver_ = round.isGameOver;
}

}  // namespace nestfall
