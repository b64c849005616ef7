#pragma once

#include <functional>

#include "platform/app/run_options.h"

namespace nestfall {

class Engine;

/// Registers the game's scenes (and anything else the game installs) on a new engine, for a run
/// as `options` say (a replay's, when one is played).
using GameSetup = std::function<void(Engine&, const RunOptions& options)>;

/// Runs the game as the command line asks: headless or in a window. Returns the exit status;
/// a bad input file gives one line on stderr and 2.
int RunApplication(const RunOptions& given, const char* executablePath, const GameSetup& setup);

}  // namespace nestfall
