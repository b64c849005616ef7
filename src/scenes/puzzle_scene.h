#pragma once

#include <optional>

#include "shooter/autoplayer.h"

namespace nestfall {

class Engine;

/// What the command line asks of the puzzle round. `level` is the level that a game started
/// straight in the puzzle round plays (level 1 when none is given); it does not touch a puzzle
/// round reached later from the level map. With `autoplay` the game plays every puzzle round by
/// itself. The engine owns what this installs.
void InstallPuzzleLaunch(Engine& engine, std::optional<int> level, bool autoplay);

/// What the autoplayer sees of the live puzzle round, or nothing when none is running.
[[nodiscard]] std::optional<AutoplayView> LookAtPuzzleRound(Engine& engine);

}  // namespace nestfall
