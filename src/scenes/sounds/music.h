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

/// The three loops together.
struct MusicLoops {
  ClipRef calm;
  ClipRef endless;
  ClipRef puzzle;
};

/// The loops every scene plays, made on first use (safe from any thread). They know their length
/// at once; their samples are made the first time they are read, so a run without sound never
/// makes them.
[[nodiscard]] const MusicLoops& SharedMusic();

}  // namespace nestfall::sound
