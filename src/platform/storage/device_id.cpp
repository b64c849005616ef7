/*
 * Picks the string that identifies this device, trying an environment variable, then a machine id
 * file, then a constant, and logs a line only when it falls back to the constant.
 */
#include "platform/storage/device_id.h"

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string_view>

#include "platform/core/log.h"
#include "platform/core/text.h"

namespace nestfall {
namespace {

constexpr std::string_view kFallbackDeviceId = "nestfall-unidentified-device";

}  // namespace

std::string DeviceId(Log& log, const std::filesystem::path& machineIdFile) {
  // The null test comes first because getenv gives null for an unset variable; the override is
  // returned untrimmed.
  if (const char* overridden = std::getenv("NESTFALL_DEVICE_ID"); overridden && *overridden) {
    return overridden;
  }
  if (std::ifstream file(machineIdFile); file) {
    std::ostringstream contents;
    contents << file.rdbuf();
    const std::string text = contents.str();
    if (const std::string_view id = Trim(text); !id.empty()) return std::string(id);
  }
  log.Line("Device id: " + machineIdFile.string() +
           " is missing or empty and NESTFALL_DEVICE_ID is not set; using the fixed id \"" +
           std::string(kFallbackDeviceId) + "\"");
  return std::string(kFallbackDeviceId);
}

}  // namespace nestfall
