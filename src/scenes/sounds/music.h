#pragma once

#include <future>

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

/// The loops every scene plays. The first call starts making them on a worker thread and returns
/// at once, so the first frame does not wait for the music; later calls return the same future.
/// Waiting on it is safe from any thread. The loops know their length at once; their samples are
/// made the first time they are read, so a run without sound never makes them. The browser build
/// has no threads: there the loops are made when first waited for or asked for.
[[nodiscard]] const std::shared_future<MusicLoops>& SharedMusic();

/// The loops if they are ready, else an empty set; never blocks, except in the browser build,
/// where the second call makes them.
[[nodiscard]] MusicLoops MusicIfReady();

}  // namespace nestfall::sound
