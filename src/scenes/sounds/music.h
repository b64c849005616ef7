#pragma once

#include "platform/audio/audio_clip.h"

namespace nestfall::sound {

// The game's music: loops of a few bars, synthesised like the other sounds. Each ends where it
// began, so a looping source plays it without a seam.

/// Slow and soft, for the home screen and the level map.
[[nodiscard]] ClipRef CalmLoop();
/// Driving, in a minor key, for the endless round.
[[nodiscard]] ClipRef EndlessLoop();
/// Bright and bouncy, for the puzzle round.
[[nodiscard]] ClipRef PuzzleLoop();

}  // namespace nestfall::sound
