/*
 * Keeps the window's placement in a small text file between runs. Read parses the file line by
 * line, tolerating what it does not understand, and Write replaces it in one step, so a failed
 * save leaves the earlier placement readable.
 */
#include "platform/app/window_settings.h"

#include <algorithm>
#include <fstream>
#include <string>
#include <string_view>

#include "platform/core/file_text.h"
#include "platform/core/log.h"
#include "platform/core/text.h"

namespace nestfall {
namespace {

// A placement file is a few dozen bytes; anything far larger is not one.
constexpr std::size_t kLargestFile = 4096;

}  // namespace

std::optional<Window::Placement> WindowSettings::Read(const std::filesystem::path& file) {
  const BoundedFile read = ReadBoundedFile(file, kLargestFile);
  if (!read.bytes) return std::nullopt;
  Window::Placement placement;
  bool hasX = false;
  bool hasY = false;
  std::string_view rest = *read.bytes;
  while (!rest.empty()) {
    // The last line may lack a newline: find then gives npos, cut down to the rest's size. In
    // "x=1\ny=2" the first pass removes 4 characters, the second the remaining 3, not 4.
    const std::size_t end = std::min(rest.find('\n'), rest.size());
    const std::string_view line = Trim(rest.substr(0, end));
    rest.remove_prefix(std::min(end + 1, rest.size()));
    const std::size_t equals = line.find('=');
    if (equals == std::string_view::npos) continue;
    const std::string_view key = Trim(line.substr(0, equals));
    int value = 0;
    if (!ParseNumber(Trim(line.substr(equals + 1)), value)) continue;
    if (key == "x") {
      placement.x = value;
      hasX = true;
    } else if (key == "y") {
      placement.y = value;
      hasY = true;
    } else if (key == "width") {
      // Negative sizes become 0 and 10000 becomes 8192; a missing size stays 0.
      placement.width = std::clamp(value, 0, kLargestSide);
    } else if (key == "height") {
      placement.height = std::clamp(value, 0, kLargestSide);
    } else if (key == "full_screen") {
      placement.fullScreen = value != 0;
    }
  }
  if (!hasX || !hasY) return std::nullopt;
  return placement;
}

bool WindowSettings::Write(const std::filesystem::path& file, const Window::Placement& placement,
                           Log& log) {
  std::error_code error;
  // A failure here is not checked, because the stream below then fails to open and the flush
  // reports it.
  std::filesystem::create_directories(file.parent_path(), error);
  std::filesystem::path temporary = file;
  temporary += ".new";
  {
    std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
    out << "# The Nestfall window as it was when the game last closed.\n"
        << "x=" << placement.x << "\ny=" << placement.y << "\nwidth=" << placement.width
        << "\nheight=" << placement.height << "\nfull_screen=" << (placement.fullScreen ? 1 : 0)
        << '\n';
    if (out.flush()) {
      // Closed before the rename, since Windows does not rename a file that is still open.
      out.close();
      std::filesystem::rename(temporary, file, error);
      if (!error) return true;
    }
  }
  // Reached when either the write or the rename failed; the half-finished copy goes and `file`
  // itself was never opened.
  std::filesystem::remove(temporary, error);
  log.Line("Window: cannot keep the window's place in " + file.string());
  return false;
}

}  // namespace nestfall
