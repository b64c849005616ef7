#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace nestfall {

class Log;

/// The id of a device that gives none and has no folder to keep one in.
inline constexpr std::string_view kUnidentifiedDevice = "nestfall-unidentified-device";

/// The device's unique identifier: $NESTFALL_DEVICE_ID when set and not empty, else the trimmed
/// contents of the machine id file. When neither gives one, kUnidentifiedDevice and one log line.
[[nodiscard]] std::string DeviceId(Log& log,
                                   const std::filesystem::path& machineIdFile = "/etc/machine-id");

struct DeviceIdentity {
  std::string id;
  /// The id was made by this call and kept: what was stored before under kUnidentifiedDevice
  /// was this device's.
  bool madeNow = false;
};

/// As DeviceId, but a device without a machine id (a browser, a bare container) keeps an id of
/// its own beside its saves, in `dataDir`/device-id: made at random the first time, read from
/// there after. kUnidentifiedDevice only when there is no folder or the id cannot be kept there.
[[nodiscard]] DeviceIdentity DeviceIdKeptIn(
    Log& log, const std::filesystem::path& dataDir,
    const std::filesystem::path& machineIdFile = "/etc/machine-id");

/// The id DeviceIdKeptIn finds for `dataDir` (a copy of another data folder, say), making none:
/// nothing when the folder keeps none.
[[nodiscard]] std::optional<std::string> KeptDeviceId(
    const std::filesystem::path& dataDir,
    const std::filesystem::path& machineIdFile = "/etc/machine-id");

}  // namespace nestfall
