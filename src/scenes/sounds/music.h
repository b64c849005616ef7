#pragma once

#include <string_view>
#include <vector>

#include "platform/audio/audio_clip.h"

namespace nestfall::sound {

// The game's music: a loop a screen, each a minute or more of sections in turn (a theme, a
// second theme, a break), synthesised like the other sounds. The loops are streamed: made a
// block at a time as they play, never held whole. Each ends where it began, so it loops without a
// seam.

/// How a loop is put together, for checking it: its sections (their names, in the order they
/// play) and its length.
struct MusicForm {
  std::vector<std::string_view> sections;
  float seconds = 0;
  /// Whether every section's tune fills its bars exactly (none runs over or stops short).
  bool tunesFitTheirBars = true;
};

/// Slow and soft, for the home screen and the level map.
[[nodiscard]] ClipRef CalmLoop();
/// Driving, in a minor key, for the endless round.
[[nodiscard]] ClipRef EndlessLoop();
/// Bright and bouncy, for the puzzle round.
[[nodiscard]] ClipRef PuzzleLoop();

[[nodiscard]] MusicForm CalmForm();
[[nodiscard]] MusicForm EndlessForm();
[[nodiscard]] MusicForm PuzzleForm();

/// The three loops together.
struct MusicLoops {
  ClipRef calm;
  ClipRef endless;
  ClipRef puzzle;
};

/// The loops every scene plays, made on first use (safe from any thread). They know their length
/// at once and make their samples only as they are played, so a run without sound never makes
/// them.
[[nodiscard]] const MusicLoops& SharedMusic();

}  // namespace nestfall::sound
