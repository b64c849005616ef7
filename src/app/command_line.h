#pragma once

#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "platform/app/run_options.h"
#include "platform/core/option_table.h"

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

/// What the game is, in the words --help and the manual page open with.
inline constexpr const char* kCommandLineSummary = "Plays Nestfall in a portrait window";

/// Every option the command line takes, in the order --help lists them.
[[nodiscard]] const std::vector<OptionHelp>& CommandLineOptions();

/// The text of --help, made from CommandLineOptions().
[[nodiscard]] std::string CommandLineHelp();

}  // namespace nestfall
