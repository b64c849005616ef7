/*
 * Turns the screen's width and height into one camera half-height and reuses it to place the
 * layout object.
 */
#include "board/screen_fit.h"

#include "platform/core/engine.h"
#include "platform/render/camera.h"

namespace nestfall {

float FitScreen(Engine& engine, const Ref<GameObject>& layout) {
  const float aspect =
      static_cast<float>(engine.screenWidth()) / static_cast<float>(engine.screenHeight());
  // A narrower screen sees more height: aspect 0.5 gives 1.125 x 6.33, about 7.12.
  const float halfHeight = (kReferenceAspect / aspect) * kReferenceHalfHeight;
  if (Camera* camera = Camera::Main(engine.world())) camera->orthographicSize = halfHeight;
  if (layout) layout->transform().SetPosition({0, -halfHeight, kLayoutDepth});
  return halfHeight;
}

}  // namespace nestfall
