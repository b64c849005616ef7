/*
 * Shows or hides the side objects by the screen's shape, then tints the shown ones like the
 * backdrop.
 */
#include "scenes/side_scenery.h"

#include "platform/core/engine.h"
#include "platform/render/sprite_renderer.h"
#include "round/screen_fit.h"

namespace nestfall {

void SideScenery::LateUpdate() {
  const float width = static_cast<float>(engine().screenWidth());
  const float height = static_cast<float>(engine().screenHeight());
  // The height test comes first, so a zero height hides the sides instead of dividing by zero.
  const bool shown = height > 0 && width / height > kReferenceAspect;
  for (const Ref<GameObject>& side : {left, right}) {
    GameObject* object = side.Get();
    if (!object) continue;
    if (object->activeSelf() != shown) object->SetActive(shown);
    if (!shown || !backdrop) continue;
    if (auto* sprite = object->GetComponent<SpriteRenderer>()) sprite->color = backdrop->color;
  }
}

}  // namespace nestfall
