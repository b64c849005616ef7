/*
 * Reads the command line one option at a time into RunOptions. The caller passes the position of
 * an option and gets back that it was read, that it belongs to someone else, or a one-line error.
 * Options that take a value move the position onto that value.
 */
#include "platform/app/run_options.h"

#include "platform/core/text.h"

namespace nestfall {

// "540x960" splits at the first x into 540 and 960. Both numbers must parse and lie within the
// window limits. Replay start lines are read through this too, so a changed limit also changes
// which replays load.
std::optional<std::pair<int, int>> ParseWindowSize(std::string_view text) {
  const std::size_t x = text.find('x');
  int width = 0;
  int height = 0;
  if (x == std::string_view::npos || !ParseNumber(text.substr(0, x), width) ||
      !ParseNumber(text.substr(x + 1), height) || width < kSmallestWindowWidth ||
      height < kSmallestWindowHeight || width > kLargestWindowSide || height > kLargestWindowSide) {
    return std::nullopt;
  }
  return std::pair{width, height};
}

// On return `at` stands on the last argument used, so the caller still has to step past it. For an
// option that is not a run option, neither `at` nor `options` is touched.
std::variant<OptionRead, std::string> ReadRunOption(const std::vector<std::string>& arguments,
                                                    std::size_t& at, RunOptions& options) {
  // Bound before `at` moves, so messages name the option and not its value.
  const std::string& option = arguments[at];
  // Moves `at` only when there is a next argument, and takes that argument whatever it looks like,
  // even one that starts with dashes.
  auto value = [&]() -> std::optional<std::string> {
    if (at + 1 >= arguments.size()) return std::nullopt;
    return arguments[++at];
  };
  auto needs = [&](std::string_view what) { return option + " needs " + std::string(what); };

  if (option == "--headless") {
    options.headless = true;
  } else if (option == "--fast") {
    options.fast = true;
  } else if (option == "--frames") {
    const auto text = value();
    long frames = 0;
    if (!text || !ParseNumber(*text, frames) || frames < 0) {
      return needs("a frame count (0 or more)");
    }
    options.frames = frames;
  } else if (option == "--seed") {
    const auto text = value();
    std::uint32_t seed = 0;
    if (!text || !ParseNumber(*text, seed)) return needs("a number from 0 to 4294967295");
    options.seed = seed;
  } else if (option == "--size") {
    const auto text = value();
    const auto size = text ? ParseWindowSize(*text) : std::nullopt;
    if (!size) {
      return needs("a size WxH from " + std::to_string(kSmallestWindowWidth) + "x" +
                   std::to_string(kSmallestWindowHeight) + " to " +
                   std::to_string(kLargestWindowSide) + "x" + std::to_string(kLargestWindowSide) +
                   ", such as 540x960");
    }
    options.width = size->first;
    options.height = size->second;
    options.sizeGiven = true;
  } else if (option == "--input" || option == "--screenshot" || option == "--dump-state" ||
             option == "--data-dir" || option == "--log" || option == "--font" ||
             option == "--record" || option == "--replay") {
    const auto text = value();
    // An empty path is refused because an empty string in the options means the option was not
    // given, as StartOnlineServices takes it for `replayFile`.
    if (!text || text->empty()) return needs("a path");
    if (option == "--input") options.inputFile = *text;
    if (option == "--screenshot") options.screenshotFile = *text;
    if (option == "--dump-state") options.dumpStateFile = *text;
    if (option == "--data-dir") options.dataDir = *text;
    if (option == "--log") options.logFile = *text;
    if (option == "--font") options.fontFile = *text;
    if (option == "--record") options.recordFile = *text;
    if (option == "--replay") options.replayFile = *text;
  } else if (option == "--server") {
    auto text = value();
    const bool plain = text && (text->starts_with("http://") || text->starts_with("https://")) &&
                       text->find_first_of(" \t\r\n?#") == std::string::npos && text->size() > 8 &&
                       text->size() < 200;
    if (text && *text == "off") {
      // Empty differs from unset: StartOnlineServices falls back to the build's server only when
      // nothing is set, and stays offline on an empty address.
      options.serverUrl = "";
    } else if (!plain) {
      // Also reached when the value is missing, since `plain` is then false; past this point
      // `text` holds a value.
      return needs("an address such as http://127.0.0.1:8080, or off");
    } else {
      while (text->ends_with('/')) text->pop_back();
      options.serverUrl = *text;
    }
  } else {
    return OptionRead::kNotARunOption;
  }
  return OptionRead::kRead;
}

}  // namespace nestfall
