#include <gtest/gtest.h>

#include <fstream>

#include "platform/core/engine.h"
#include "platform/services/services.h"
#include "platform/storage/device_id.h"
#include "platform/storage/temp_directory.h"

namespace nestfall {
namespace {

// A browser's saves from before each browser had an id of its own were stored under the one
// fixed id; the first run that makes the device's own id carries them over.
TEST(DeviceProgressTest, ProgressStoredUnderTheFixedIdBecomesTheNewDeviceIdsOwn) {
  testing::TempDirectory folder;
  testing::ScopedEnvironment device("NESTFALL_DEVICE_ID", nullptr);
  const auto machineId = [&folder](const char* contents) {
    const auto file = folder.path() / "machine-id";
    std::ofstream(file, std::ios::trunc) << contents;
    return file;
  };
  const auto engineOn = [&folder](const std::filesystem::path& machineIdFile) {
    EngineOptions options;
    options.dataDir = folder.path() / "data";
    options.machineIdFile = machineIdFile;
    options.logToStderr = false;
    return std::make_unique<Engine>(options);
  };
  const std::vector<PreferenceEntry> progress = {{"best_score", std::int64_t{700}},
                                                 {"list_level_star", std::string("1:3,2:1")}};
  {
    // An earlier build on a device without an id of its own.
    auto earlier = engineOn(machineId(std::string(kUnidentifiedDevice).c_str()));
    Services::Install(*earlier).WriteProgress(progress);
  }
  for (int run = 0; run < 2; ++run) {
    SCOPED_TRACE(run);
    auto now = engineOn(folder.path() / "no-machine-id");
    const std::vector<PreferenceEntry> read = Services::Install(*now).ReadProgress();
    ASSERT_EQ(read.size(), progress.size());
    for (const PreferenceEntry& entry : progress) {
      const bool found = std::any_of(read.begin(), read.end(), [&entry](const auto& kept) {
        return kept.key == entry.key && kept.value == entry.value;
      });
      EXPECT_TRUE(found) << entry.key;
    }
    EXPECT_EQ(now->log().Contains("is now this device's"), run == 0);
  }
  EXPECT_TRUE(std::filesystem::is_regular_file(folder.path() / "data" / "device-id"));
}

}  // namespace
}  // namespace nestfall
