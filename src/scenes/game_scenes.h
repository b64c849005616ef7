#pragma once

#include "platform/command_line.h"
#include "shell/scene_index.h"

namespace nestfall {

class Engine;

/// Registers the four scenes and everything else the game installs on an engine.
void SetUpGame(Engine& engine, const CommandLine& options);

}  // namespace nestfall
