#include "feel/endless_feel.h"

#include <cmath>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <utility>

#include "board/combo_level.h"
#include "endless/cannon_controller.h"
#include "endless/game_controller.h"
#include "feel/pop_ups.h"
#include "platform/audio/audio_source.h"
#include "platform/core/game_object.h"
#include "platform/ui/ui_text.h"
#include "shell/game_master.h"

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
  std::swap(lastBoard_, board_);
  const std::size_t lastRoom = std::exchange(boardRoom_, round.listEgg.size());
  board_.clear();
  for (const Ref<GameObject>& egg : round.listEgg) {
    if (const GameObject* object = egg.Get())
      board_.push_back({object, object->transform().position()});
  }
  const int gained = round.currScore - lastScore_;
  const bool pushed = round.isMoveUp && !wasPushed_;
  if (gained > 0 && popUps) {
    const auto [sum, gone] = WhereEggsWent(lastRoom);
    if (gone > 0) {
      popUps->ShowPoints(sum / static_cast<float>(gone), gained);
      if (!pushed) {
        if (const int level = ComboLevelFor(round.totalEggDown); level >= 2) {
          popUps->ShowBanner(ComboWords(level));
        }
      }
      if (pushed || gone >= kBigDrop) popUps->Shake(pushed ? 0.3f : 0.15f);
    }
  }
  wasPushed_ = round.isMoveUp;
  lastScore_ = round.currScore;
}

std::pair<Vector3, int> EndlessFeel::WhereEggsWent(std::size_t lastRoom) const {
  // The eggs are summed in the order of a map built as the last frame's board was, so that the
  // pop-up lands on the very same point, to the last bit, as it always has.
  std::unordered_map<const GameObject*, Vector3> last;
  last.reserve(lastRoom);
  for (const auto& [object, at] : lastBoard_) last.emplace(object, at);
  std::unordered_set<const GameObject*> now;
  now.reserve(board_.size());
  for (const auto& egg : board_) now.insert(egg.first);
  Vector3 sum;
  int gone = 0;
  for (const auto& [object, at] : last) {
    if (now.contains(object)) continue;
    sum += at;
    ++gone;
  }
  return {sum, gone};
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
