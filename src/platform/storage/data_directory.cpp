#include "platform/storage/data_directory.h"

#include <cstdlib>

namespace nestfall {
namespace {

// The XDG rules: a variable that is unset, empty or not an absolute path is ignored.
std::optional<std::filesystem::path> AbsoluteFrom(const char* variable) {
  const char* value = std::getenv(variable);
  if (!value || *value != '/') return std::nullopt;
  return std::filesystem::path(value);
}

}  // namespace

std::optional<std::filesystem::path> UserDataDirectory(const std::string& override) {
  if (!override.empty()) return override;
#ifdef __EMSCRIPTEN__
  // The page keeps this folder in the browser's storage (see web/storage.js).
  return std::filesystem::path("/data");
#endif
  if (const auto xdg = AbsoluteFrom("XDG_DATA_HOME")) return *xdg / "nestfall";
  if (const auto home = AbsoluteFrom("HOME")) return *home / ".local" / "share" / "nestfall";
  return std::nullopt;
}

std::optional<std::filesystem::path> UserConfigDirectory() {
#ifdef __EMSCRIPTEN__
  return std::nullopt;
#endif
  if (const auto xdg = AbsoluteFrom("XDG_CONFIG_HOME")) return *xdg / "nestfall";
  if (const auto home = AbsoluteFrom("HOME")) return *home / ".config" / "nestfall";
  return std::nullopt;
}

}  // namespace nestfall
