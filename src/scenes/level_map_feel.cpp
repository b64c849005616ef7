/*
 * Animates the level map from the stored progress: padlocks spring open, the next level's tile
 * pulses, locked tiles shake when pressed and the heading sums up a finished game. MapUnlocks
 * compares the levels open now with those already shown and starts PlayUnlock on each new one;
 * LevelLock then plays it frame by frame. The animations run on unscaled time, so a changed time
 * scale does not slow or stop them.
 */
#include "scenes/level_map_feel.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>

#include "platform/core/engine.h"
#include "platform/core/input.h"
#include "platform/services/services.h"
#include "platform/storage/preference_store.h"
#include "platform/ui/ui_rect.h"
#include "puzzle/level_count.h"
#include "shell/game_master.h"

namespace nestfall {
namespace {

/// How much the next level's tile swells and shrinks, and how fast (cycles a second).
constexpr float kPulse = 0.06f;
constexpr float kPulsesPerSecond = 1.2f;
/// A locked tile's shake: how far it swings, in reference pixels, and how often a second.
constexpr float kShakeReach = 16;
constexpr float kShakesPerSecond = 11;

// The switch is read at each play, so a change takes effect with the next sound. An unset source
// stays silent.
void PlayIfSoundOn(const Ref<AudioSource>& sound) {
  if (AudioSource* source = sound.Get(); source && GameMaster::SoundOnOff() == 1) source->Play();
}

void SetScale(GameObject* object, float scale) {
  if (object) object->transform().SetLocalScale({scale, scale, 1});
}

}  // namespace

// A negative age serves as the delay: -0.5 keeps the padlock waiting half a second before its
// swelling starts.
void LevelLock::PlayUnlock(float delay) {
  unlocking_ = true;
  age_ = -delay;
  sounded_ = false;
}

void LevelLock::LateUpdate() {
  const bool open = button && button->interactable;
  GameObject* padlock = lock.Get();
  GameObject* shown = number.Get();
  UiImage* rays = glow.Get();
  // At rest the tile follows its button every frame, and the glow and scales left over from an
  // unlock are reset here.
  if (!unlocking()) {
    if (rays) rays->gameObject().SetActive(false);
    if (padlock) padlock->SetActive(!open);
    if (shown) shown->SetActive(open);
    SetScale(padlock, 1);
    SetScale(shown, 1);
    return;
  }
  age_ += time().unscaledDeltaTime();
  if (age_ < kLockHoldSeconds) {
    // The padlock waits, then swells as it springs open.
    if (padlock) padlock->SetActive(true);
    if (shown) shown->SetActive(false);
    // Clamping holds t at 0 through the delay, so the padlock keeps its normal size. It then grows
    // slowly at first: 1.09 halfway and 1.35 at the end.
    const float t = std::clamp(age_ / kLockHoldSeconds, 0.0f, 1.0f);
    SetScale(padlock, 1 + 0.35f * t * t);
    return;
  }
  // The first frame past the hold plays the sound, even if one long frame skipped the whole hold;
  // the flag prevents a repeat.
  if (!sounded_) {
    sounded_ = true;
    PlayIfSoundOn(soundUnlock);
  }
  if (padlock) padlock->SetActive(false);
  if (shown) shown->SetActive(open);
  const float t = std::clamp((age_ - kLockHoldSeconds) / kPopSeconds, 0.0f, 1.0f);
  // The number lands from 1.6 through 1.15 at the halfway point to exactly 1. Meanwhile the rays
  // grow from 0.8 to 1.4 and fade out, with an opacity of 63 halfway.
  SetScale(shown, 1 + 0.6f * (1 - t) * (1 - t));
  if (rays) {
    rays->gameObject().SetActive(true);
    SetScale(&rays->gameObject(), 0.8f + 0.6f * t);
    rays->color.a = static_cast<std::uint8_t>(255 * (1 - t) * (1 - t));
  }
  if (t >= 1) unlocking_ = false;
}

void NextLevelMark::Start() {
  // Decided once, so progress made after Start does not move the mark.
  marked_ = level == GameMaster::LevelCleared();
  if (marked_ && face) face->image = nextFace;
}

void NextLevelMark::LateUpdate() {
  if (!marked_) return;
  age_ += time().unscaledDeltaTime();
  // The cosine term runs from 0 to 2, so the scale moves between 1 and 1.06 and never falls below
  // the tile's own size. One cycle takes about 0.83 seconds.
  const float swell =
      1 + kPulse * 0.5f * (1 - std::cos(2 * std::numbers::pi_v<float> * kPulsesPerSecond * age_));
  gameObject().transform().SetLocalScale({swell, swell, 1});
}

void LockedShake::Start() {
  if (const auto* rect = gameObject().GetComponent<UiRect>()) rest_ = rect->anchoredPosition;
}

void LockedShake::Update() {
  auto* rect = gameObject().GetComponent<UiRect>();
  if (!rect) return;
  const Input& pointer = input();
  if (pointer.pointerDown() && button && !button->interactable &&
      rect->ScreenRect().Contains({pointer.mousePosition().x, pointer.mousePosition().y})) {
    // A press during a shake starts it again at full strength.
    age_ = 0;
    PlayIfSoundOn(soundLocked);
  }
  if (!shaking()) {
    rect->anchoredPosition = rest_;
    return;
  }
  age_ += time().unscaledDeltaTime();
  const float fade = std::max(0.0f, 1 - age_ / kSeconds);
  // Offsets count from the stored rest place, so repeated shakes cannot make the tile drift. The
  // swing shrinks evenly to nothing over kSeconds.
  rect->anchoredPosition = {
      rest_.x +
          kShakeReach * fade * std::sin(2 * std::numbers::pi_v<float> * kShakesPerSecond * age_),
      rest_.y};
}

void MapHeading::Start() {
  UiText* heading = text.Get();
  // LevelCleared passes kLevelCount only once the last level is done; until then the heading keeps
  // its text.
  if (!heading || GameMaster::LevelCleared() <= kLevelCount) return;
  int stars = 0;
  for (int level = 1; level <= kLevelCount; ++level) stars += GameMaster::GetLevelStar(level);
  heading->text = "All levels cleared! \u2605 " + std::to_string(stars) + " of " +
                  std::to_string(3 * kLevelCount);
}

void MapUnlocks::Start() {
  PreferenceStore& store = Services::Of(engine()).store();
  const int opened = std::min(GameMaster::LevelCleared(), kLevelCount);
  // Never seen before: what is open now is taken as shown, so a first visit opens nothing.
  const bool known = store.Get(kShownKey).has_value();
  const int shown = known ? static_cast<int>(store.GetInt(kShownKey)) : opened;
  float delay = 0;
  // With 3 shown and 5 open, levels 4 and 5 play at delays 0 and kStagger. The lower bound of 1
  // keeps a stored negative number from producing a wrapped index. A missing lock is skipped
  // without using up a delay.
  for (int level = std::max(shown + 1, 1); level <= opened; ++level) {
    const auto index = static_cast<std::size_t>(level - 1);
    if (index >= locks.size() || !locks[index]) continue;
    locks[index]->PlayUnlock(delay);
    delay += kStagger;
  }
  // A store that cannot be written only means the flourish plays again next time.
  if (!known || shown != opened) store.SetInt(std::string(kShownKey), opened);
}

}  // namespace nestfall
