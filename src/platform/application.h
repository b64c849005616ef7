#pragma once

#include <functional>

#include "platform/command_line.h"

namespace nestfall {

class Engine;

/// Registers the game's scenes (and anything else the game installs) on a new engine.
using GameSetup = std::function<void(Engine&, const CommandLine&)>;

/// Runs the game as the command line asks: headless or in a window. Returns the exit status;
/// a bad input file gives one line on stderr and 2.
int RunApplication(const CommandLine& given, const char* executablePath, const GameSetup& setup);

}  // namespace nestfall
