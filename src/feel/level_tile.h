#pragma once

#include "platform/core/behaviour.h"
#include "platform/core/game_object.h"
#include "platform/core/image.h"
#include "platform/core/ref.h"
#include "platform/ui/ui_button.h"
#include "platform/ui/ui_image.h"

namespace nestfall {

/// Shows a level map tile's padlock instead of its number while its level button cannot be
/// pressed; the map only sets the buttons' interactable flags.
class LevelLock : public Behaviour {
 public:
  using Behaviour::Behaviour;

  Ref<UiButton> button;
  Ref<GameObject> lock;
  Ref<GameObject> number;

  void LateUpdate() override;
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

}  // namespace nestfall
