#pragma once

#include <optional>

namespace nestfall {

class Engine;

/// The level that a game started straight in the puzzle round plays, as the command line asks
/// (level 1 when it names none); a puzzle round reached later from the level map plays the level
/// chosen there. The engine owns what this installs.
void InstallPuzzleLaunch(Engine& engine, std::optional<int> level);

}  // namespace nestfall
