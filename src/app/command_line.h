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

/// One option as --help and the manual page show it.
struct OptionHelp {
  std::string name;      // "--frames"
  std::string argument;  // "N", or empty for a switch
  std::string text;      // what it does, starting in lower case, without a full stop
};

/// What the game is, in the words --help and the manual page open with.
inline constexpr const char* kCommandLineSummary = "Plays Nestfall in a portrait window";

/// Every option the command line takes, in the order --help lists them.
[[nodiscard]] const std::vector<OptionHelp>& CommandLineOptions();

/// The text of --help, made from CommandLineOptions().
[[nodiscard]] std::string CommandLineHelp();

}  // namespace nestfall
