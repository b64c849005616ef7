/*
 * Reads the arguments from left to right into a CommandLine, or returns a one-line message at the
 * first one it cannot accept. Options that take a value consume the next argument, whatever it
 * looks like. When an option is repeated, the last value stands. Combinations are checked after
 * the loop, so the order in which options are typed makes no difference to whether they clash.
 */
#include "platform/command_line.h"

#include <algorithm>

#include "platform/text.h"

namespace nestfall {

// The limits named here are plain text; the checks in ParseCommandLine and the default frame count
// in application.cpp hold their own copies, so they must be changed together.
std::string CommandLineHelp() {
  return R"(Usage: nestfall [options]
Plays Nestfall in a portrait window.

  --headless            run without a window or sound device
  --frames N            stop after N frames (headless default: 600)
  --seed N              seed the random generator (0 to 4294967295)
  --scene I             start in scene I: 0 home, 1 endless round, 2 level map, 3 puzzle round
  --level N             start the puzzle round on level N (1 to 25)
  --input FILE          play scripted input from FILE
  --record FILE         record the run's input to a replay FILE
  --replay FILE         play a replay back exactly as it was recorded
  --fast                in a window, run frames as fast as the machine can
  --autoplay            let the game play its own rounds
  --screenshot FILE.png save the last frame as a PNG
  --dump-state FILE     write the game's state as JSON at exit
  --data-dir DIR        keep saved progress in DIR
  --size WxH            window size in pixels (default 540x960)
  --font FILE           the TrueType font for text
  --log FILE            also write the log to FILE
  --gallery             show every picture of the art kit
  --help                show this help
  --version             show the version
)";
}

std::variant<CommandLine, std::string> ParseCommandLine(const std::vector<std::string>& arguments) {
  CommandLine options;
  // Holds the option names without their values, for the clash check at the end.
  std::vector<std::string> given;
  for (std::size_t i = 0; i < arguments.size(); ++i) {
    const std::string& option = arguments[i];
    // Moves `i` on, so the loop does not read the value as an option. In "--frames --fast" the
    // second word is taken as the frame count and is refused as a number; at the end of the list
    // there is no value.
    auto value = [&]() -> std::optional<std::string> {
      if (i + 1 >= arguments.size()) return std::nullopt;
      return arguments[++i];
    };
    // `option` was bound before value() moved `i`, so the message still names the option, as in
    // "--scene needs a scene number from 0 to 3".
    auto needs = [&](const char* what) { return option + " needs " + what; };

    if (option == "--headless") {
      options.headless = true;
    } else if (option == "--autoplay") {
      options.autoplay = true;
    } else if (option == "--fast") {
      options.fast = true;
    } else if (option == "--gallery") {
      options.gallery = true;
    } else if (option == "--help" || option == "-h") {
      // Only sets a flag and parsing goes on, so a bad argument after --help is still an error.
      options.help = true;
    } else if (option == "--version") {
      options.version = true;
    } else if (option == "--frames") {
      const auto text = value();
      long frames = 0;
      // A missing value is tested first, because `*text` may not be read without one. A count of 0
      // is accepted.
      if (!text || !ParseNumber(*text, frames) || frames < 0)
        return needs("a frame count (0 or more)");
      options.frames = frames;
    } else if (option == "--seed") {
      const auto text = value();
      std::uint32_t seed = 0;
      // There is no range check here; the limits are left to ParseNumber and the 32-bit unsigned
      // type it fills.
      if (!text || !ParseNumber(*text, seed)) return needs("a number from 0 to 4294967295");
      options.seed = seed;
    } else if (option == "--scene") {
      const auto text = value();
      int scene = 0;
      if (!text || !ParseNumber(*text, scene) || scene < 0 || scene > 3) {
        return needs("a scene number from 0 to 3");
      }
      options.scene = scene;
    } else if (option == "--level") {
      const auto text = value();
      int level = 0;
      if (!text || !ParseNumber(*text, level) || level < 1 || level > 25) {
        return needs("a level number from 1 to 25");
      }
      options.level = level;
    } else if (option == "--size") {
      const auto text = value();
      // A missing value counts as a missing 'x', so one test below covers both before `text` is
      // used. In "540x960" the 'x' is at 3, which gives "540" before it and "960" from 4 on.
      const std::size_t x = text ? text->find('x') : std::string::npos;
      int width = 0;
      int height = 0;
      if (x == std::string::npos || !ParseNumber(text->substr(0, x), width) ||
          !ParseNumber(text->substr(x + 1), height) || width < 90 || height < 160 || width > 8192 ||
          height > 8192) {
        return needs("a size WxH from 90x160 to 8192x8192, such as 540x960");
      }
      options.width = width;
      options.height = height;
      // Records that a size was asked for, which the numbers alone cannot show when they equal the
      // defaults.
      options.sizeGiven = true;
    } else if (option == "--input" || option == "--screenshot" || option == "--dump-state" ||
               option == "--data-dir" || option == "--log" || option == "--font" ||
               option == "--record" || option == "--replay") {
      const auto text = value();
      // Only an empty path is refused; whether the file exists is not looked at here. A new path
      // option needs both its name in the condition above and its own line below.
      if (!text || text->empty()) return needs("a path");
      if (option == "--input") options.inputFile = *text;
      if (option == "--screenshot") options.screenshotFile = *text;
      if (option == "--dump-state") options.dumpStateFile = *text;
      if (option == "--data-dir") options.dataDir = *text;
      if (option == "--log") options.logFile = *text;
      if (option == "--font") options.fontFile = *text;
      if (option == "--record") options.recordFile = *text;
      if (option == "--replay") options.replayFile = *text;
    } else {
      // A bare word that belongs to no option ends up here too.
      return "unknown option '" + option + "' (see --help)";
    }
    // Reached only by options that were accepted; `option` is still the name, even after `i` has
    // moved past a value.
    given.push_back(option);
  }
  if (!options.replayFile.empty()) {
    // A replay brings its own start and input; anything that changes them would not reproduce it.
    for (const char* clash : {"--seed", "--scene", "--level", "--size", "--input", "--autoplay",
                              "--record", "--gallery"}) {
      // Reports the first clash in the order of the list above, not as typed: with "--autoplay
      // --seed 3 --replay run" the message names --seed.
      if (std::find(given.begin(), given.end(), clash) != given.end()) {
        return std::string("--replay cannot be used with ") + clash;
      }
    }
  }
  return options;
}

}  // namespace nestfall
