#include <gtest/gtest.h>

#include <cstdlib>

namespace nestfall {
namespace {

// Before main, so every test and every program a test starts sees them; a variable set on
// purpose by whoever runs the tests wins.
const bool kHeadlessEnvironmentSet = [] {
  setenv("SDL_VIDEODRIVER", "dummy", 0);
  setenv("SDL_AUDIODRIVER", "dummy", 0);
  setenv("LSAN_OPTIONS", "suppressions=" NESTFALL_LEAK_SUPPRESSIONS, 0);
  return true;
}();

TEST(TestEnvironmentTest, EveryTestSeesTheHeadlessDriversAndTheLeakSuppressions) {
  ASSERT_TRUE(kHeadlessEnvironmentSet);
  for (const char* name : {"SDL_VIDEODRIVER", "SDL_AUDIODRIVER", "LSAN_OPTIONS"}) {
    SCOPED_TRACE(name);
    EXPECT_NE(std::getenv(name), nullptr);
  }
}

}  // namespace
}  // namespace nestfall
