/*
 * Turns the argument list into a CommandLine or a one-line error, and makes the help text from a
 * table of options. The parser offers each argument to ReadRunOption first and tries the game's
 * own options only when that has not read it. Clashes with a replay are checked after the loop, so
 * the order of the options does not matter. The table feeds only the texts: a new option of the
 * game needs an entry there and a branch in the parser.
 */
#include "app/command_line.h"

#include <algorithm>

#include "platform/core/text.h"
#include "shell/level_count.h"
#include "shell/scene_index.h"

namespace nestfall {

// The table is built on the first call and kept until the program ends, so a reference to it stays
// good.
const std::vector<OptionHelp>& CommandLineOptions() {
  static const std::vector<OptionHelp> options = {
      {"--headless", "", "run without a window or sound device"},
      {"--frames", "N", "stop after N frames (headless default: 600)"},
      {"--seed", "N", "seed the random generator (0 to 4294967295)"},
      {"--scene", "I", "start in scene I: 0 home, 1 endless round, 2 level map, 3 puzzle round"},
      {"--level", "N",
       "start the puzzle round on level N (1 to " + std::to_string(kLevelCount) + ")"},
      {"--input", "FILE", "play scripted input from FILE"},
      {"--record", "FILE", "record the run's input to a replay FILE"},
      {"--replay", "FILE", "play a replay back exactly as it was recorded"},
      {"--fast", "", "in a window, run frames as fast as the machine can"},
      {"--autoplay", "", "let the game play its own rounds"},
      {"--screenshot", "FILE.png", "save the last frame as a PNG"},
      {"--dump-state", "FILE", "write the game's state as JSON at exit"},
      {"--data-dir", "DIR", "keep saved progress in DIR"},
      {"--size", "WxH", "window size in pixels (default 540x960)"},
      {"--font", "FILE", "the TrueType font for text"},
      {"--log", "FILE", "also write the log to FILE"},
      {"--server", "URL",
       "play online through nestfall-server at URL (such as http://127.0.0.1:8080), or off"},
      {"--gallery", "", "show every picture of the art kit"},
      {"--help", "", "show this help"},
      {"--version", "", "show the version"},
  };
  return options;
}

std::string CommandLineHelp() {
  constexpr std::size_t kTextColumn = 24;
  return "Usage: nestfall [options]\n" + std::string(kCommandLineSummary) + ".\n\n" +
         OptionsHelpText(CommandLineOptions(), kTextColumn);
}

std::variant<CommandLine, std::string> ParseCommandLine(const std::vector<std::string>& arguments) {
  CommandLine options;
  std::vector<std::string> given;
  for (std::size_t i = 0; i < arguments.size(); ++i) {
    // Only the argument that starts a pass is recorded; a value that number() steps over is not.
    given.push_back(arguments[i]);
    auto read = ReadRunOption(arguments, i, options);
    if (auto* error = std::get_if<std::string>(&read)) return std::move(*error);
    if (std::get<OptionRead>(read) == OptionRead::kRead) continue;

    // Bound before number() moves i, so the messages below name the option and not its value.
    const std::string& option = arguments[i];
    // Steps i onto the value, so the loop goes on after it. A missing value fails the size check
    // before anything is read. A number out of range has already been written to `into` when this
    // returns false, so the caller must then give up the parse.
    auto number = [&](int first, int last, int& into) {
      return i + 1 < arguments.size() && ParseNumber(arguments[++i], into) && into >= first &&
             into <= last;
    };
    // Completes a message that begins with the option, as in "--scene needs a scene number from 0
    // to 3".
    auto range = [](const char* what, int first, int last) {
      return std::string(" needs a ") + what + " number from " + std::to_string(first) + " to " +
             std::to_string(last);
    };
    if (option == "--autoplay") {
      options.autoplay = true;
    } else if (option == "--gallery") {
      options.gallery = true;
    } else if (option == "--help" || option == "-h") {
      options.help = true;
    } else if (option == "--version") {
      options.version = true;
    } else if (option == "--scene") {
      // main passes a replay's scene and level through this parser too, so these ranges also bound
      // what a replay may start.
      if (!number(kHomeScene, kPuzzleScene, options.scene)) {
        return option + range("scene", kHomeScene, kPuzzleScene);
      }
    } else if (option == "--level") {
      int level = 0;
      if (!number(1, kLevelCount, level)) return option + range("level", 1, kLevelCount);
      options.level = level;
    } else {
      return "unknown option '" + Printable(option, 80) + "' (see --help)";
    }
  }
  if (!options.replayFile.empty()) {
    // A replay brings its own start and input; anything that changes them would not reproduce it.
    for (const char* clash : {"--seed", "--scene", "--level", "--size", "--input", "--autoplay",
                              "--record", "--gallery"}) {
      // The message names the first clash in the list's order, not the user's: --level 3 --seed 1
      // beside a replay reports --seed.
      if (std::find(given.begin(), given.end(), clash) != given.end()) {
        return std::string("--replay cannot be used with ") + clash;
      }
    }
  }
  return options;
}

}  // namespace nestfall
