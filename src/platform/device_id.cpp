/*
 * Picks a device id from three sources in turn: the environment variable, the machine id file,
 * then a fixed string. The first that gives a non-empty text wins, and reaching the last one
 * writes a log line.
 */
#include "platform/device_id.h"

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string_view>

#include "platform/log.h"

namespace nestfall {
namespace {

constexpr std::string_view kFallbackDeviceId = "nestfall-unidentified-device";

std::string Trimmed(std::string_view text) {
  constexpr std::string_view kBlank = " \t\r\n\v\f";
  const auto first = text.find_first_not_of(kBlank);
  if (first == std::string_view::npos) return {};
  const auto last = text.find_last_not_of(kBlank);
  return std::string(text.substr(first, last - first + 1));
}

}  // namespace

std::string DeviceId(Log& log, const std::filesystem::path& machineIdFile) {
  // A variable that is set but empty counts as unset. Its value is returned as it stands, without
  // the trimming that the file's text gets.
  if (const char* overridden = std::getenv("NESTFALL_DEVICE_ID"); overridden && *overridden) {
    return overridden;
  }
  if (std::ifstream file(machineIdFile); file) {
    std::ostringstream contents;
    contents << file.rdbuf();
    if (std::string id = Trimmed(contents.str()); !id.empty()) return id;
  }
  log.Line("Device id: " + machineIdFile.string() +
           " is missing or empty and NESTFALL_DEVICE_ID is not set; using the fixed id \"" +
           std::string(kFallbackDeviceId) + "\"");
  return std::string(kFallbackDeviceId);
}

}  // namespace nestfall
