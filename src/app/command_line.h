#pragma once

#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "platform/app/run_options.h"

namespace nestfall {

/// The game's command line: how the engine runs, and what the game itself is asked to do.
struct CommandLine : RunOptions {
  bool autoplay = false;
  bool gallery = false;
  bool help = false;
  bool version = false;
};

/// The options, or a one-line message saying what is wrong with them.
[[nodiscard]] std::variant<CommandLine, std::string> ParseCommandLine(
    const std::vector<std::string>& arguments);

[[nodiscard]] std::string CommandLineHelp();

}  // namespace nestfall
