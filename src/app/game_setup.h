#pragma once

#include "app/command_line.h"

namespace nestfall {

class Engine;

/// Registers the game's scenes and everything else the game installs on an engine, as the
/// command line asks.
void SetUpGame(Engine& engine, const CommandLine& options);

}  // namespace nestfall
