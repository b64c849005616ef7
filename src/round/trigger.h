#pragma once

#include "platform/core/game_object.h"
#include "platform/core/input.h"
#include "platform/core/ref.h"
#include "platform/core/transform.h"
#include "round/aim.h"

namespace nestfall {

class Engine;

/// A UI control is selected this frame: the press belongs to it, not to the cannon.
[[nodiscard]] bool UiControlSelected(Engine& engine);

/// One frame of a cannon's trigger: a press shows the aiming ray; the release of a press the
/// cannon took calls `fire` and hides the ray; while that press is held, `barrel` turns to the
/// pointer, measured from the cannon's pivot at pixel `pivot`. A press released in the frame it
/// was made is a tap: the barrel turns to where it was and fires at once. `fingerState` is 1
/// while the cannon holds a press.
template <class Fire>
void PullTrigger(const Input& input, int& fingerState, const Ref<GameObject>& ray,
                 const Ref<GameObject>& barrel, Vector2 pivot, Fire fire) {
  bool tap = false;
  if (input.pointerDown()) {
    fingerState = 1;
    if (ray) ray->SetActive(true);
    tap = input.pointerUp();
  } else if (input.pointerUp()) {
    if (fingerState == 1) {
      fingerState = 0;
      fire();
    }
    if (ray) ray->SetActive(false);
  }
  if (fingerState == 1 && (input.pointerHeld() || tap) && barrel) {
    barrel->transform().SetRotation(AimAngle(PointerPosition(input), pivot));
  }
  if (tap) {
    fingerState = 0;
    fire();
    if (ray) ray->SetActive(false);
  }
}

}  // namespace nestfall
