/*
 * Settles which identifier stands for the device and, where the machine offers none, makes one and
 * keeps it on disk. The environment variable and the machine id file are asked first, so a kept
 * file counts only when both give nothing. DeviceIdKeptIn looks through KeptDeviceId before making
 * anything, so the two agree on a folder's id, and it returns a new random id only once that id
 * has been written.
 */
#include "platform/storage/device_id.h"

#include <array>
#include <cstdlib>
#include <fstream>
#include <optional>
#include <random>
#include <sstream>

#include "platform/core/file_text.h"
#include "platform/core/log.h"
#include "platform/core/text.h"
#include "platform/storage/stored_data_changes.h"

namespace nestfall {
namespace {

constexpr const char* kKeptIdFile = "device-id";
// A kept id is "nestfall-" and 32 hexadecimal digits; anything longer is not one of ours.
constexpr std::size_t kLongestKeptId = 200;

std::optional<std::string> GivenId(const std::filesystem::path& machineIdFile) {
  // The variable is returned untrimmed, unlike the file's text; set but empty counts as unset.
  if (const char* overridden = std::getenv("NESTFALL_DEVICE_ID"); overridden && *overridden) {
    return overridden;
  }
  if (std::ifstream file(machineIdFile); file) {
    std::ostringstream contents;
    contents << file.rdbuf();
    const std::string text = contents.str();
    if (const std::string_view id = Trim(text); !id.empty()) return std::string(id);
  }
  return std::nullopt;
}

/// 128 bits from the system's source of randomness (the browser's crypto in a page).
std::string RandomId() {
  std::random_device entropy;
  std::string id = "nestfall-";
  constexpr std::array<char, 16> kDigits = {'0', '1', '2', '3', '4', '5', '6', '7',
                                            '8', '9', 'a', 'b', 'c', 'd', 'e', 'f'};
  // Each 32-bit draw gives eight digits, lowest four bits first: 0x1234ABCD adds "dcba4321". Four
  // draws make the 32 digits.
  for (int word = 0; word < 4; ++word) {
    std::uint32_t bits = entropy();
    for (int digit = 0; digit < 8; ++digit, bits >>= 4) id += kDigits[bits & 0xF];
  }
  return id;
}

bool Keep(const std::filesystem::path& file, const std::string& id) {
  std::error_code error;
  // The error is not looked at here: without the folder the stream below fails to open, and the
  // flush test catches that.
  std::filesystem::create_directories(file.parent_path(), error);
  std::filesystem::path temporary = file;
  temporary += ".new";
  {
    // The block closes the stream before the rename, which some platforms refuse for an open file.
    // Until then the final name still holds whatever was kept before.
    std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
    out << id << '\n';
    if (!out.flush()) {
      std::filesystem::remove(temporary, error);
      return false;
    }
  }
  // Renaming replaces whatever stands at the name (a link included) and never writes through it.
  std::filesystem::rename(temporary, file, error);
  if (error) {
    std::filesystem::remove(temporary, error);
    return false;
  }
  NoteStoredDataChanged();
  return true;
}

std::string Unidentified(Log& log, const std::string& why) {
  log.Line("Device id: " + why + "; using the fixed id \"" + std::string(kUnidentifiedDevice) +
           "\"");
  return std::string(kUnidentifiedDevice);
}

}  // namespace

std::string DeviceId(Log& log, const std::filesystem::path& machineIdFile) {
  if (auto given = GivenId(machineIdFile)) return std::move(*given);
  return Unidentified(
      log, machineIdFile.string() + " is missing or empty and NESTFALL_DEVICE_ID is not set");
}

DeviceIdentity DeviceIdKeptIn(Log& log, const std::filesystem::path& dataDir,
                              const std::filesystem::path& machineIdFile) {
  if (auto given = GivenId(machineIdFile)) return {std::move(*given), false};
  if (dataDir.empty()) {
    return {Unidentified(log, "no machine id and no data folder to keep one in"), false};
  }
  // A kept file that KeptDeviceId turns down counts as none, so the steps below make a fresh id
  // and rename it over that file.
  if (auto kept = KeptDeviceId(dataDir, machineIdFile)) return {std::move(*kept), false};
  const std::filesystem::path file = dataDir / kKeptIdFile;
  std::string made = RandomId();
  if (!Keep(file, made)) {
    return {Unidentified(log, "no machine id, and " + file.string() + " cannot be written"), false};
  }
  log.Line("Device id: no machine id; this device's own is kept in " + file.string());
  return {std::move(made), true};
}

std::optional<std::string> KeptDeviceId(const std::filesystem::path& dataDir,
                                        const std::filesystem::path& machineIdFile) {
  if (auto given = GivenId(machineIdFile)) return given;
  if (dataDir.empty()) return std::nullopt;
  const BoundedFile kept = ReadBoundedFile(dataDir / kKeptIdFile, kLongestKeptId);
  if (!kept.bytes) return std::nullopt;
  const std::string_view id = Trim(*kept.bytes);
  // An id that Printable would alter is turned down whole rather than used in its altered form.
  if (id.empty() || Printable(id, kLongestKeptId) != id) return std::nullopt;
  return std::string(id);
}

}  // namespace nestfall
