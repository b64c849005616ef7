#include "feel/level_tile.h"

#include <cmath>
#include <numbers>

#include "platform/core/game_time.h"
#include "platform/core/transform.h"
#include "shell/game_master.h"

namespace nestfall {

void LevelLock::LateUpdate() {
  const bool open = button && button->interactable;
  if (GameObject* shown = lock.Get()) shown->SetActive(!open);
  if (GameObject* shown = number.Get()) shown->SetActive(open);
}

void NextLevelMark::Start() {
  marked_ = level == GameMaster::LevelCleared();
  if (marked_ && face) face->image = nextFace;
}

void NextLevelMark::LateUpdate() {
  if (!marked_) return;
  age_ += time().unscaledDeltaTime();
  const float swell =
      1 + kPulse * 0.5f * (1 - std::cos(2 * std::numbers::pi_v<float> * kPulsesPerSecond * age_));
  gameObject().transform().SetLocalScale({swell, swell, 1});
}

}  // namespace nestfall
