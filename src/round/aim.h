#pragma once

#include "platform/core/vector3.h"

namespace nestfall {

class Engine;
class Input;

/// The widest aim either side of straight up, degrees.
inline constexpr float kWidestAim = 75;

/// The aim angle in degrees (positive to the left) for a pointer pixel, measured from the
/// cannon's pivot at pixel `pivot` and held within kWidestAim. A pointer below the pivot aims as
/// one level with it: at the limit on its side, straight up right under it.
[[nodiscard]] float AimAngle(Vector3 pointer, Vector2 pivot);

/// The pointer in screen pixels: the first touch on a phone ((-1, -1, 0) with no touch), the
/// mouse elsewhere.
[[nodiscard]] Vector3 PointerPosition(const Input& input);

/// The pointer pixel `reach` pixels from `pivot` that aims at `degrees` (held within kWidestAim):
/// the inverse of AimAngle, to the rounding of the pixel.
[[nodiscard]] Vector2 PointerForAim(float degrees, Vector2 pivot, float reach);

/// Where the world point `at` shows on the screen: its pixel, origin bottom-left, y up, through
/// the main camera (the bottom-centre of the screen without one).
[[nodiscard]] Vector2 PixelOf(Engine& engine, Vector3 at);

/// How far from the pivot a pointer for an aim goes: half the screen's height, clear of the
/// pivot's own pixel rounding.
[[nodiscard]] float AimReach(Engine& engine);

}  // namespace nestfall
