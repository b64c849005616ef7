#pragma once

#include "platform/core/game_object.h"
#include "platform/core/ref.h"

namespace nestfall {

class Engine;

/// The portrait aspect (width over height) the rounds are laid out for, and the camera's
/// half-height on such a screen; together they fix the visible half-width on every screen.
inline constexpr float kReferenceAspect = 0.5625f;
inline constexpr float kReferenceHalfHeight = 6.33f;
/// Depth of the bottom layout object, in front of the board.
inline constexpr float kLayoutDepth = -1;

/// The screen fit of a round controller's creation step: sets the main camera's half-height so
/// that the visible half-width stays 0.5625 x 6.33 world units, and puts `layout` (when there is
/// one) on the bottom edge of the screen. Returns the half-height.
float FitScreen(Engine& engine, const Ref<GameObject>& layout);

}  // namespace nestfall
