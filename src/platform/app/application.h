#pragma once

#include <functional>
#include <optional>
#include <string>

#include "platform/app/run_options.h"

namespace nestfall {

class Engine;

/// Registers the game's scenes (and anything else the game installs) on a new engine, for a run
/// as `options` say (a replay's, when one is played).
using GameSetup = std::function<void(Engine&, const RunOptions& options)>;

/// What is wrong with the run a replay's first line asks for, by the game's own ranges (a scene
/// or level it does not have), as the command line would say it ("--scene needs a scene number
/// from 0 to 3"); nothing when the game can play it.
using ReplayCheck = std::function<std::optional<std::string>(const RunOptions& replayed)>;

/// Runs the game as the command line asks: headless or in a window. Returns the exit status;
/// a bad input file, or output that cannot be written, gives one line on stderr and 2.
int RunApplication(const RunOptions& given, const char* executablePath, const GameSetup& setup,
                   const ReplayCheck& checkReplay = {});

}  // namespace nestfall
