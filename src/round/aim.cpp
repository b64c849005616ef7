/*
 * Converts between pointer pixels and cannon angles around the bottom-centre of the screen, and
 * picks touch or mouse as the pointer.
 */
#include "round/aim.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "platform/core/input.h"
#include "platform/core/platform_info.h"

namespace nestfall {

float AimAngle(Vector3 pointer, float screenWidth) {
  // Passing x before y makes straight up 0, and the negative factor below makes left positive. On
  // a screen 400 wide, pointer (100, 100) gives atan2(-100, 100), which is -45 degrees, and so an
  // aim of 45.
  const float radians = std::atan2(pointer.x - screenWidth * 0.5f, pointer.y);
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

Vector2 PointerForAim(float degrees, int screenWidth, int screenHeight) {
  const float radians = degrees * std::numbers::pi_v<float> / 180;
  const float reach = 0.5f * static_cast<float>(screenHeight);
  return {0.5f * static_cast<float>(screenWidth) - std::sin(radians) * reach,
          std::cos(radians) * reach};
}

}  // namespace nestfall
