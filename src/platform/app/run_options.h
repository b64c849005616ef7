#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace nestfall {

/// How the engine runs: headless or in a window, for how long, what it reads and writes.
struct RunOptions {
  bool headless = false;
  std::optional<long> frames;
  std::optional<std::uint32_t> seed;
  /// The scene loaded first; the game says which indices exist.
  int scene = 0;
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
  /// The level the game starts in, where it has levels; a replay carries it.
  std::optional<int> level;
  std::string recordFile;
  std::string replayFile;
  /// In a window, frames run as fast as the machine allows rather than at the target rate.
  bool fast = false;
  /// The online server ("http://host:port"); empty plays offline; nothing given means the
  /// build's default.
  std::optional<std::string> serverUrl;
};

enum class OptionRead { kRead, kNotARunOption };

/// Reads the run option `arguments[at]` into `options`, moving `at` onto its value when it takes
/// one. kNotARunOption leaves both untouched; a bad value gives a one-line message.
[[nodiscard]] std::variant<OptionRead, std::string> ReadRunOption(
    const std::vector<std::string>& arguments, std::size_t& at, RunOptions& options);

}  // namespace nestfall
