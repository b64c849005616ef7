/*
 * Resets the warning's looks in every late update unless an enabled animator drives them; a
 * missing animator counts as off.
 */
#include "feel/step_down_warning_rest.h"

#include "platform/core/transform.h"
#include "platform/render/sprite_renderer.h"

namespace nestfall {

void StepDownWarningRest::LateUpdate() {
  if (animator && animator->enabled) return;
  // Only the alpha changes; the rim keeps its red, green and blue.
  if (auto* sprite = gameObject().GetComponent<SpriteRenderer>()) sprite->color.a = 0;
  if (rope) {
    rope->transform().SetLocalRotation(0);
    if (auto* sprite = rope->GetComponent<SpriteRenderer>()) sprite->color = {255, 255, 255, 255};
  }
}

}  // namespace nestfall
