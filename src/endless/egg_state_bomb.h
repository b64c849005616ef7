#pragma once

#include "platform/core/animator.h"
#include "platform/core/game_object.h"
#include "platform/core/ref.h"
#include "round/egg_state.h"

namespace nestfall {

/// A bomb egg of the endless wall: an egg of its colour that carries a bomb for a countdown
/// drawn when it enters the board. While armed, a group that reaches it takes all its
/// neighbours; when the countdown runs out it becomes a plain egg of its colour.
class EggStateBomb : public EggState {
 public:
  using EggState::EggState;

  /// Shown while the bomb is armed.
  Ref<GameObject> effect;
  /// The bomb picture, shown while the bomb is armed.
  Ref<GameObject> bombEffect;
  /// The countdown picture; its state "BomEff2" shows the countdown over normalised time 0 to 1.
  Ref<Animator> bombAni;
  /// Length of this bomb's countdown, seconds; drawn in the start step.
  float timeOut = 50;
  /// Seconds left.
  float currTimeOut = 0;
  /// Elapsed fraction of the countdown.
  float perTime = 0;
  /// Elapsed fraction at the last seek of the countdown picture.
  float perTimeTmp = 0;
  /// The plain egg picture, shown once the bomb has expired.
  Ref<GameObject> spriteNormal;

  /// Draws the countdown by the colour count in play and freezes the countdown picture at 0.
  void Start() override;
  /// Runs the countdown in scaled time; the bomb expires once the time left is below 0.
  void Update() override;

 private:
  void Expire();

  Ref<Animator> ani;
};

}  // namespace nestfall
