#pragma once

#include <filesystem>
#include <string>

namespace nestfall {

class Log;

/// The device's unique identifier: $NESTFALL_DEVICE_ID when set and not empty, else the trimmed
/// contents of the machine id file. When neither gives one, a fixed fallback and one log line.
[[nodiscard]] std::string DeviceId(Log& log,
                                   const std::filesystem::path& machineIdFile = "/etc/machine-id");

}  // namespace nestfall
