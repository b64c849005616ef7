#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace nestfall {

struct CommandLine {
  bool headless = false;
  std::optional<long> frames;
  std::optional<std::uint32_t> seed;
  int scene = 0;
  std::optional<int> level;
  std::string inputFile;
  std::string screenshotFile;
  std::string dumpStateFile;
  std::string dataDir;
  std::string logFile;
  std::string fontFile;
  int width = 540;
  int height = 960;
  /// --size was given (a remembered window size does not replace it).
  bool sizeGiven = false;
  std::string recordFile;
  std::string replayFile;
  bool fast = false;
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
