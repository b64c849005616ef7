#pragma once

#include "platform/core/game_object.h"
#include "platform/core/ref.h"

namespace nestfall {

class Engine;

/// The portrait aspect (width over height) the rounds are laid out for, and the camera's
/// half-height on such a screen; together they give the half-width of the play field.
inline constexpr float kReferenceAspect = 0.5625f;
inline constexpr float kReferenceHalfHeight = 6.33f;
/// Half the width of the play field that every screen shows whole, about 3.5606 world units.
inline constexpr float kFittedHalfWidth = kReferenceAspect * kReferenceHalfHeight;
/// Depth of the bottom layout object, in front of the board.
inline constexpr float kLayoutDepth = -1;

/// The camera's half-height on a screen of `width` x `height` pixels. A screen narrower than the
/// reference shows the field's full width and more height; a wider one shows the field's full
/// height with room at the sides, so the field never loses its bottom or top.
[[nodiscard]] float FittedHalfHeight(int width, int height);

/// The screen fit of a round controller's creation step: sets the main camera's half-height
/// (FittedHalfHeight) and keeps the field's width in view should the window later grow narrower,
/// and puts `layout` (when there is one) on the bottom edge of the screen. Returns the
/// half-height.
float FitScreen(Engine& engine, const Ref<GameObject>& layout);

}  // namespace nestfall
