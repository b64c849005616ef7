#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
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

/// The window sizes the game takes, from --size, a replay or the size it remembers.
inline constexpr int kSmallestWindowWidth = 90;
inline constexpr int kSmallestWindowHeight = 160;
inline constexpr int kLargestWindowSide = 8192;

/// "WxH" within the sizes above, such as 540x960; nothing for anything else.
[[nodiscard]] std::optional<std::pair<int, int>> ParseWindowSize(std::string_view text);

enum class OptionRead { kRead, kNotARunOption };

/// Reads the run option `arguments[at]` into `options`, moving `at` onto its value when it takes
/// one. kNotARunOption leaves both untouched; a bad value gives a one-line message.
[[nodiscard]] std::variant<OptionRead, std::string> ReadRunOption(
    const std::vector<std::string>& arguments, std::size_t& at, RunOptions& options);

}  // namespace nestfall
