#pragma once

#include "platform/command_line.h"

namespace nestfall {

class Engine;

/// Scene indices, as every scene load names them.
inline constexpr int kHomeScene = 0;
inline constexpr int kEndlessScene = 1;
inline constexpr int kLevelMapScene = 2;
inline constexpr int kPuzzleScene = 3;

/// Registers the four scenes and everything else the game installs on an engine.
void SetUpGame(Engine& engine, const CommandLine& options);

}  // namespace nestfall
