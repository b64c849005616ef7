/*
 * Checks where DeviceId takes its value from, in order: the NESTFALL_DEVICE_ID variable, the
 * machine-id file, then a fixed fallback. The path of that file is a parameter, so the tests use
 * one in a temporary folder. Just the fallback leaves a line in the log.
 */
#include "platform/storage/device_id.h"

#include <gtest/gtest.h>

#include <fstream>

#include "platform/core/log.h"
#include "platform/storage/temp_directory.h"

namespace nestfall {
namespace {

class DeviceIdTest : public ::testing::Test {
 protected:
  DeviceIdTest() { log.SetEchoToStderr(false); }
  // Each call replaces the file's contents, and the file is closed before its path is returned.
  std::filesystem::path MachineIdFile(const std::string& contents) {
    const auto path = folder.path() / "machine-id";
    std::ofstream(path) << contents;
    return path;
  }

  testing::TempDirectory folder;
  Log log;
};

TEST_F(DeviceIdTest, TheEnvironmentComesFirst) {
  testing::ScopedEnvironment device("NESTFALL_DEVICE_ID", "test-device-7");
  EXPECT_EQ(DeviceId(log, MachineIdFile("0123abcd\n")), "test-device-7");
  EXPECT_TRUE(log.lines().empty());
}

TEST_F(DeviceIdTest, ElseTheMachineIdTrimmed) {
  // An empty variable counts as unset. The cast gives both list elements one type, which a bare
  // nullptr and a text do not have.
  for (const char* unset : {static_cast<const char*>(nullptr), ""}) {
    testing::ScopedEnvironment device("NESTFALL_DEVICE_ID", unset);
    EXPECT_EQ(DeviceId(log, MachineIdFile("  0123abcd\n")), "0123abcd");
  }
  EXPECT_TRUE(log.lines().empty());
}

TEST_F(DeviceIdTest, ElseAFixedFallbackWithOneLogLine) {
  testing::ScopedEnvironment device("NESTFALL_DEVICE_ID", nullptr);
  const std::string missing = DeviceId(log, folder.path() / "no-such-file");
  // Nothing is left of this file after trimming, so it is treated like a missing one.
  const std::string blank = DeviceId(log, MachineIdFile(" \n"));
  EXPECT_FALSE(missing.empty());
  EXPECT_EQ(missing, blank) << "the same in every run";
  // One line for each of the two calls.
  ASSERT_EQ(log.lines().size(), 2u);
  EXPECT_NE(log.lines()[0].find("no-such-file"), std::string::npos) << log.lines()[0];
}

}  // namespace
}  // namespace nestfall
