#pragma once

#include <filesystem>
#include <optional>

#include "platform/app/window.h"

namespace nestfall {

class Log;

/// The window's size, place and full screen between runs: a small text file in the user's
/// config folder (UserConfigDirectory()/window.conf), one "key=value" a line:
///
///   x=120
///   y=80
///   width=540
///   height=960
///   full_screen=0
///
/// Lines it does not know, and values that are not numbers, are passed over; a file without x
/// and y places nothing. Sizes read are clamped to what a window may be.
class WindowSettings {
 public:
  static constexpr const char* kFileName = "window.conf";
  /// A window is at most this many pixels wide or high.
  static constexpr int kLargestSide = 8192;

  /// The placement in `file`, or none when there is no usable one.
  [[nodiscard]] static std::optional<Window::Placement> Read(const std::filesystem::path& file);
  /// Writes `placement` to `file` whole (through a temporary file), making its folder; on a
  /// failure one log line, and the file as it was.
  static bool Write(const std::filesystem::path& file, const Window::Placement& placement,
                    Log& log);
};

}  // namespace nestfall
