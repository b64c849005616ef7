#pragma once

#include <memory>

#include "platform/audio/audio_source.h"
#include "platform/core/behaviour.h"
#include "platform/core/game_object.h"
#include "platform/core/image.h"
#include "platform/core/ref.h"
#include "platform/core/vector3.h"
#include "platform/ui/ui_button.h"
#include "platform/ui/ui_image.h"

namespace nestfall {

// What a level map tile shows beside the map's rules: its padlock, the next level's mark, a
// level opening with a flourish and a locked one shaking its head. They read the stored progress
// and the pointer, and never change what the map does.

/// Shows a level map tile's padlock instead of its number while its level button cannot be
/// pressed; the map only sets the buttons' interactable flags. A level just opened first shows
/// its padlock, which then springs away as the number pops in and rays flare (PlayUnlock).
class LevelLock : public Behaviour {
 public:
  using Behaviour::Behaviour;

  static constexpr float kLockHoldSeconds = 0.45f;
  static constexpr float kPopSeconds = 0.35f;

  Ref<UiButton> button;
  Ref<GameObject> lock;
  Ref<GameObject> number;
  /// Golden rays over the tile that flare as it opens; hidden otherwise.
  Ref<UiImage> glow;
  Ref<AudioSource> soundUnlock;

  /// Opens the padlock with a flourish, `delay` seconds from now.
  void PlayUnlock(float delay);
  [[nodiscard]] bool unlocking() const { return unlocking_; }

  void LateUpdate() override;

 private:
  bool unlocking_ = false;
  /// Seconds since the unlock began, negative while it waits.
  float age_ = 0;
  bool sounded_ = false;
};

/// Marks the next level to play on the map, the first one not yet cleared: its tile takes the
/// `nextFace` picture and gently swells. It reads the stored progress once, as the map does.
class NextLevelMark : public Behaviour {
 public:
  using Behaviour::Behaviour;

  /// How much the tile swells and shrinks, and how fast (cycles a second).
  static constexpr float kPulse = 0.06f;
  static constexpr float kPulsesPerSecond = 1.2f;

  int level = 0;
  Ref<UiImage> face;
  std::shared_ptr<const Image> nextFace;

  void Start() override;
  void LateUpdate() override;

 private:
  bool marked_ = false;
  float age_ = 0;
};

/// A press on a level not open yet shakes its tile with two dull knocks.
class LockedShake : public Behaviour {
 public:
  using Behaviour::Behaviour;

  static constexpr float kSeconds = 0.4f;

  Ref<UiButton> button;
  Ref<AudioSource> soundLocked;

  void Start() override;
  void Update() override;
  [[nodiscard]] bool shaking() const { return age_ < kSeconds; }

 private:
  Vector2 rest_;
  float age_ = kSeconds;
};

}  // namespace nestfall
