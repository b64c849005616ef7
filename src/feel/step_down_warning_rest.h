#pragma once

#include "platform/core/animator.h"
#include "platform/core/behaviour.h"
#include "platform/core/game_object.h"
#include "platform/core/ref.h"

namespace nestfall {

/// The puzzle round's step-down warning at rest: a disabled animator leaves its last pose, so
/// while `animator` is off this clears the warning's rim (the sprite of its own object) and
/// puts the danger line `rope` back straight and white.
class StepDownWarningRest : public Behaviour {
 public:
  using Behaviour::Behaviour;

  Ref<Animator> animator;
  Ref<GameObject> rope;

  void LateUpdate() override;
};

}  // namespace nestfall
