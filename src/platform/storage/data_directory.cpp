#include "platform/storage/data_directory.h"

#include <cstdlib>

namespace nestfall {

std::filesystem::path UserDataDirectory(const std::string& override) {
  if (!override.empty()) return override;
#ifdef __EMSCRIPTEN__
  // The page keeps this folder in the browser's storage (see web/storage.js).
  return std::filesystem::path("/data");
#endif
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) {
    return std::filesystem::path(xdg) / "nestfall";
  }
  if (const char* home = std::getenv("HOME"); home && *home) {
    return std::filesystem::path(home) / ".local" / "share" / "nestfall";
  }
  return std::filesystem::path(".nestfall");
}

}  // namespace nestfall
