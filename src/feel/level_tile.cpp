/*
 * Animates a level tile from three independent behaviours, each keeping its own clock in unscaled
 * time. The lock mirrors its button's interactable flag until PlayUnlock starts a flourish, which
 * LateUpdate then carries through a padlock phase and a number phase before returning to the
 * mirror. The next-level mark decides once in Start whether it applies, and the locked shake moves
 * its tile around the position read in Start.
 */
#include "feel/level_tile.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "platform/core/game_time.h"
#include "platform/core/input.h"
#include "platform/core/transform.h"
#include "platform/ui/ui_rect.h"
#include "shell/game_master.h"

namespace nestfall {
namespace {

/// A locked tile's shake: how far it swings, in reference pixels, and how often a second.
constexpr float kShakeReach = 16;
constexpr float kShakesPerSecond = 11;

void PlayIfSoundOn(const Ref<AudioSource>& sound) {
  if (AudioSource* source = sound.Get(); source && GameMaster::SoundOnOff() == 1) source->Play();
}

void SetScale(GameObject* object, float scale) {
  if (object) object->transform().SetLocalScale({scale, scale, 1});
}

}  // namespace

void LevelLock::PlayUnlock(float delay) {
  unlocking_ = true;
  // A negative age is the wait: with a delay of 0.3, the padlock goes 0.75 seconds after this call
  // (0.3 + 0.45).
  age_ = -delay;
  sounded_ = false;
}

void LevelLock::LateUpdate() {
  const bool open = button && button->interactable;
  GameObject* padlock = lock.Get();
  GameObject* shown = number.Get();
  UiImage* rays = glow.Get();
  // At rest the tile is set from the button every frame, which also undoes the scales and rays a
  // flourish leaves behind.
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
    // The clamp holds t at 0 while the age is still negative, so the padlock keeps its normal size
    // until the delay is over.
    const float t = std::clamp(age_ / kLockHoldSeconds, 0.0f, 1.0f);
    SetScale(padlock, 1 + 0.35f * t * t);
    return;
  }
  if (!sounded_) {
    sounded_ = true;
    PlayIfSoundOn(soundUnlock);
  }
  if (padlock) padlock->SetActive(false);
  if (shown) shown->SetActive(open);
  const float t = std::clamp((age_ - kLockHoldSeconds) / kPopSeconds, 0.0f, 1.0f);
  // The number starts at 1.6 times its size, is at 1.15 halfway and settles at exactly 1.
  SetScale(shown, 1 + 0.6f * (1 - t) * (1 - t));
  if (rays) {
    rays->gameObject().SetActive(true);
    SetScale(&rays->gameObject(), 0.8f + 0.6f * t);
    rays->color.a = static_cast<std::uint8_t>(255 * (1 - t) * (1 - t));
  }
  if (t >= 1) unlocking_ = false;
}

void NextLevelMark::Start() {
  marked_ = level == GameMaster::LevelCleared();
  if (marked_ && face) face->image = nextFace;
}

void NextLevelMark::LateUpdate() {
  if (!marked_) return;
  age_ += time().unscaledDeltaTime();
  // The cosine starts the swell at 1 and keeps it between 1 and 1 + kPulse, so the tile never
  // shrinks below its own size.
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
    // Restarting the age lets a press during a shake begin it again at full reach.
    age_ = 0;
    PlayIfSoundOn(soundLocked);
  }
  if (!shaking()) {
    rect->anchoredPosition = rest_;
    return;
  }
  age_ += time().unscaledDeltaTime();
  // The reach fades linearly: 0.1 seconds in, fade is 0.75 and the swing at most 12 pixels.
  const float fade = std::max(0.0f, 1 - age_ / kSeconds);
  rect->anchoredPosition = {
      rest_.x +
          kShakeReach * fade * std::sin(2 * std::numbers::pi_v<float> * kShakesPerSecond * age_),
      rest_.y};
}

}  // namespace nestfall
