#pragma once

#include <memory>

#include <string_view>
#include <vector>
#include "platform/audio/audio_source.h"

#include "platform/core/behaviour.h"
#include "platform/core/game_object.h"
#include "platform/core/image.h"
#include "platform/core/ref.h"
#include "platform/core/vector3.h"
#include "platform/ui/ui_button.h"
#include "platform/ui/ui_image.h"
#include "platform/ui/ui_text.h"

namespace nestfall {

class PreferenceStore;

// What the level map shows beside its rules: padlocks, the next level's mark, the heading, a
// level opening with a flourish and a locked one shaking its head. They read the stored progress
// and the pointer, and never change what the map does.

/// Shows the padlock instead of the number while its level button cannot be pressed; the map
/// only sets the buttons' interactable flags. A level just opened first shows its padlock, which
/// then springs away and the number pops in (PlayUnlock).
class LevelLock : public Behaviour {
 public:
  using Behaviour::Behaviour;

  static constexpr float kLockHoldSeconds = 0.45f;
  static constexpr float kPopSeconds = 0.35f;

  Ref<UiButton> button;
  Ref<GameObject> lock;
  Ref<GameObject> number;
  /// Golden rays behind the tile that flare as it opens; hidden otherwise.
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

/// Marks the next level to play, the first one not yet cleared: its tile turns orange and gently
/// swells. It reads the stored progress once, as the map does.
class NextLevelMark : public Behaviour {
 public:
  using Behaviour::Behaviour;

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

/// The line over the levels: what to do next, or, once every level is cleared, that they all are
/// and the stars won.
class MapHeading : public Behaviour {
 public:
  using Behaviour::Behaviour;

  Ref<UiText> text;

  void Start() override;
};

/// Opens with a flourish each level opened since the map was last shown (one after another),
/// remembering what it has shown in a plain setting beside the progress, "map_levels_shown".
class MapUnlocks : public Behaviour {
 public:
  using Behaviour::Behaviour;

  static constexpr float kStagger = 0.3f;
  static constexpr std::string_view kShownKey = "map_levels_shown";

  /// The level buttons' padlocks, by level from 1.
  std::vector<Ref<LevelLock>> locks;

  void Start() override;
};

}  // namespace nestfall
