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

/// When the loops' samples are made.
enum class MusicSamples {
  kAhead,     // on the worker, before the loops are ready: playing them never waits
  kWhenRead,  // the first time a device reads them; a run without sound never makes them
};

/// The loops every scene plays. The first call starts making them on a worker thread and returns
/// at once, so the first frame does not wait for the music; later calls return the same future
/// (the first call's `samples` holds). Waiting on it is safe from any thread. The browser build
/// has no threads: there the loops are made when first waited for or asked for.
[[nodiscard]] const std::shared_future<MusicLoops>& SharedMusic(
    MusicSamples samples = MusicSamples::kAhead);

/// The loops if they are ready, else an empty set; never blocks, except in the browser build,
/// where the second call makes them.
[[nodiscard]] MusicLoops MusicIfReady();

}  // namespace nestfall::sound
