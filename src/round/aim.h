#pragma once

#include "platform/core/vector3.h"

namespace nestfall {

class Input;

/// The widest aim either side of straight up, degrees.
inline constexpr float kWidestAim = 75;

/// The aim angle in degrees (positive to the left) for a pointer pixel, measured from the
/// bottom-centre of a screen `screenWidth` pixels wide and held within kWidestAim.
[[nodiscard]] float AimAngle(Vector3 pointer, float screenWidth);

/// The pointer in screen pixels: the first touch on a phone ((-1, -1, 0) with no touch), the
/// mouse elsewhere.
[[nodiscard]] Vector3 PointerPosition(const Input& input);

/// The pointer pixel that aims at `degrees`: the inverse of AimAngle, half a screen's height from
/// the bottom-centre.
[[nodiscard]] Vector2 PointerForAim(float degrees, int screenWidth, int screenHeight);

}  // namespace nestfall
