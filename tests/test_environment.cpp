#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

namespace nestfall {
namespace {

// Before main, so every test and every program a test starts sees them; a variable set on
// purpose by whoever runs the tests wins.
const bool kHeadlessEnvironmentSet = [] {
  setenv("SDL_VIDEODRIVER", "dummy", 0);
  setenv("SDL_AUDIODRIVER", "dummy", 0);
  setenv("LSAN_OPTIONS", "suppressions=" NESTFALL_LEAK_SUPPRESSIONS, 0);
  // With no session bus, SDL's D-Bus start-up would fork a bus launcher from a threaded
  // process, which can hang under the sanitizers; an address that leads nowhere fails at once.
  setenv("DBUS_SESSION_BUS_ADDRESS", "unix:path=/nonexistent/nestfall-test-bus", 0);
  // A game run in a window keeps its place in the config folder: never the tester's own.
  const auto config = std::filesystem::temp_directory_path() / "nestfall-test-config";
  setenv("XDG_CONFIG_HOME", config.c_str(), 1);
  return true;
}();

TEST(TestEnvironmentTest, EveryTestSeesTheHeadlessDriversAndTheLeakSuppressions) {
  ASSERT_TRUE(kHeadlessEnvironmentSet);
  for (const char* name : {"SDL_VIDEODRIVER", "SDL_AUDIODRIVER", "LSAN_OPTIONS",
                           "DBUS_SESSION_BUS_ADDRESS", "XDG_CONFIG_HOME"}) {
    SCOPED_TRACE(name);
    EXPECT_NE(std::getenv(name), nullptr);
  }
}

}  // namespace
}  // namespace nestfall
