/*
 * Checks the order in which a device id is looked for: the environment variable, then the trimmed
 * content of the machine id file. After these DeviceId falls back to a fixed id, while
 * DeviceIdKeptIn makes one and keeps it in the data folder. Paths are handed in from a temporary
 * folder and the variable is set per test, so the results do not depend on the machine.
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
  // Writes the same path at each call, so a second call replaces the content of the first.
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
  // An empty variable counts as one that is not set.
  for (const char* unset : {static_cast<const char*>(nullptr), ""}) {
    testing::ScopedEnvironment device("NESTFALL_DEVICE_ID", unset);
    EXPECT_EQ(DeviceId(log, MachineIdFile("  0123abcd\n")), "0123abcd");
  }
  EXPECT_TRUE(log.lines().empty());
}

TEST_F(DeviceIdTest, ElseAFixedFallbackWithOneLogLine) {
  testing::ScopedEnvironment device("NESTFALL_DEVICE_ID", nullptr);
  const std::string missing = DeviceId(log, folder.path() / "no-such-file");
  // Blanks alone trim down to nothing, so this file counts as having no id, just like a missing
  // one. Each of the two calls adds its own log line.
  const std::string blank = DeviceId(log, MachineIdFile(" \n"));
  EXPECT_FALSE(missing.empty());
  EXPECT_EQ(missing, blank) << "the same in every run";
  ASSERT_EQ(log.lines().size(), 2u);
  EXPECT_NE(log.lines()[0].find("no-such-file"), std::string::npos) << log.lines()[0];
}

}  // namespace
}  // namespace nestfall

namespace nestfall {
namespace {

// Clears the variable for the whole test, since an id found there would win and none would be made
// or kept.
class KeptDeviceIdTest : public DeviceIdTest {
 protected:
  KeptDeviceIdTest() : device_("NESTFALL_DEVICE_ID", nullptr) {}
  std::filesystem::path NoMachineId() const { return folder.path() / "no-machine-id"; }
  std::filesystem::path DataDir() const { return folder.path() / "data"; }

  testing::ScopedEnvironment device_;
};

TEST_F(KeptDeviceIdTest, ADeviceWithoutAMachineIdMakesItsOwnOnceAndKeepsIt) {
  const DeviceIdentity first = DeviceIdKeptIn(log, DataDir(), NoMachineId());
  EXPECT_TRUE(first.madeNow);
  // rfind with position 0 asks whether the id starts with the prefix.
  EXPECT_EQ(first.id.rfind("nestfall-", 0), 0u) << first.id;
  EXPECT_NE(first.id, kUnidentifiedDevice);
  const DeviceIdentity again = DeviceIdKeptIn(log, DataDir(), NoMachineId());
  EXPECT_FALSE(again.madeNow);
  EXPECT_EQ(again.id, first.id);

  // Another device (another data folder) makes another.
  const DeviceIdentity other = DeviceIdKeptIn(log, folder.path() / "other", NoMachineId());
  EXPECT_NE(other.id, first.id);
}

TEST_F(KeptDeviceIdTest, AMachineIdOrTheEnvironmentWinsAndNothingIsKept) {
  EXPECT_EQ(DeviceIdKeptIn(log, DataDir(), MachineIdFile("0123abcd\n")).id, "0123abcd");
  {
    testing::ScopedEnvironment given("NESTFALL_DEVICE_ID", "test-device-7");
    EXPECT_EQ(DeviceIdKeptIn(log, DataDir(), NoMachineId()).id, "test-device-7");
  }
  EXPECT_FALSE(std::filesystem::exists(DataDir() / "device-id"));
}

TEST_F(KeptDeviceIdTest, ADamagedKeptIdIsMadeAgainAndAFolderThatCannotHoldOneGivesTheFixedId) {
  // An output stream does not make folders, so the data folder must exist before the damaged id is
  // put in it.
  std::filesystem::create_directories(DataDir());
  std::ofstream(DataDir() / "device-id") << std::string(300, 'x');
  const DeviceIdentity remade = DeviceIdKeptIn(log, DataDir(), NoMachineId());
  EXPECT_TRUE(remade.madeNow);
  // The prefix "nestfall-" takes 9 characters and the made part 32; the 300 characters found in
  // the file are not used.
  EXPECT_EQ(remade.id.size(), 41u) << remade.id;

  std::ofstream(folder.path() / "blocked") << "a file where the data folder should be";
  const DeviceIdentity blocked = DeviceIdKeptIn(log, folder.path() / "blocked", NoMachineId());
  EXPECT_EQ(blocked.id, kUnidentifiedDevice);
  EXPECT_FALSE(blocked.madeNow);
  // An empty data folder path leaves nowhere to keep an id, so it ends in the fixed one as well.
  EXPECT_EQ(DeviceIdKeptIn(log, {}, NoMachineId()).id, kUnidentifiedDevice);
}

}  // namespace
}  // namespace nestfall
