/*
 * Sizes the main camera so the play field fits the window, then uses that same half-height to
 * place the bottom layout.
 */
#include "round/screen_fit.h"

#include <algorithm>

#include "platform/core/engine.h"
#include "platform/render/camera.h"

namespace nestfall {

float FittedHalfHeight(int width, int height) {
  const float aspect = static_cast<float>(width) / static_cast<float>(height);
  // A 1080 x 2400 screen has aspect 0.45, giving 1.25 * 6.33 = 7.9125; any wider than the
  // reference stays at 6.33.
  return std::max(kReferenceHalfHeight, (kReferenceAspect / aspect) * kReferenceHalfHeight);
}

float FitScreen(Engine& engine, const Ref<GameObject>& layout) {
  const float halfHeight = FittedHalfHeight(engine.screenWidth(), engine.screenHeight());
  if (Camera* camera = Camera::Main(engine.world())) {
    camera->orthographicSize = halfHeight;
    camera->minimumHalfWidth = kFittedHalfWidth;
  }
  if (layout) layout->transform().SetPosition({0, -halfHeight, kLayoutDepth});
  return halfHeight;
}

}  // namespace nestfall
