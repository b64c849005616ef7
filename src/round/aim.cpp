/*
 * Converts a pointer pixel to an aim angle and back, and finds the pointer and world points on the
 * screen. Angles start at straight up and grow to the left while x grows to the right, so both
 * conversions turn the sign.
 */
#include "round/aim.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "platform/core/engine.h"
#include "platform/core/input.h"
#include "platform/core/platform_info.h"
#include "platform/render/camera.h"

namespace nestfall {
float AimAngle(Vector3 pointer, Vector2 pivot) {
  const float up = std::max(pointer.y - pivot.y, 0.0f);
  // Sideways distance goes first, which makes straight up 0: a pointer 100 right and 100 up gives
  // -45 degrees, and one 100 right and level gives -90, held to -75.
  const float radians = std::atan2(pointer.x - pivot.x, up);
  const float degrees = radians * -180.0f / std::numbers::pi_v<float>;
  return std::max(std::min(degrees, kWidestAim), -kWidestAim);
}

Vector3 PointerPosition(const Input& input) {
  if (PlatformInfo::IsPhone()) {
    if (input.touchCount() == 0) return {-1, -1, 0};
    const Vector2 touch = input.firstTouchPosition();
    return {touch.x, touch.y, 0};
  }
  return input.mousePosition();
}

Vector2 PointerForAim(float degrees, Vector2 pivot, float reach) {
  const float radians =
      std::clamp(degrees, -kWidestAim, kWidestAim) * std::numbers::pi_v<float> / 180;
  // At 30 degrees and a reach of 100 the pointer is 50 left of the pivot and about 87 above it.
  return {pivot.x - std::sin(radians) * reach, pivot.y + std::cos(radians) * reach};
}

Vector2 PixelOf(Engine& engine, Vector3 at) {
  const Camera* camera = Camera::Main(engine.world());
  if (!camera) return {0.5f * static_cast<float>(engine.screenWidth()), 0};
  const Vector3 pixel = camera->WorldToScreenPoint(at);
  return {pixel.x, pixel.y};
}

float AimReach(Engine& engine) { return 0.5f * static_cast<float>(engine.screenHeight()); }

}  // namespace nestfall
