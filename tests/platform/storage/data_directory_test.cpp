/*
 * Runs UserDataDirectory through a table of settings to pin its order of choice: the given folder,
 * an absolute XDG_DATA_HOME, an absolute HOME, then no folder at all.
 */
#include "platform/storage/data_directory.h"

#include <gtest/gtest.h>

#include "platform/storage/temp_directory.h"

namespace nestfall {
namespace {

TEST(DataDirectoryTest, FollowsTheXdgRulesAndHasNoFolderWithoutAHome) {
  struct Case {
    const char* what;
    const char* xdg;   // nullptr: unset
    const char* home;  // nullptr: unset
    const char* given;
    // A given folder comes back unchanged, while "/xdg" gains "/nestfall"; std::nullopt means that
    // no folder is expected.
    std::optional<std::filesystem::path> folder;
  };
  const Case cases[] = {
      {"the option wins", "/xdg", "/home/ann", "saves", "saves"},
      {"an absolute XDG_DATA_HOME", "/xdg", "/home/ann", "", "/xdg/nestfall"},
      {"a relative XDG_DATA_HOME is ignored", "xdg", "/home/ann", "",
       "/home/ann/.local/share/nestfall"},
      {"an empty XDG_DATA_HOME is ignored", "", "/home/ann", "", "/home/ann/.local/share/nestfall"},
      {"no home at all", nullptr, nullptr, "", std::nullopt},
      {"a relative home counts as none", "xdg", "ann", "", std::nullopt},
  };
  for (const Case& c : cases) {
    // Both variables are set in every case, so the real environment cannot decide the result.
    testing::ScopedEnvironment xdg("XDG_DATA_HOME", c.xdg);
    testing::ScopedEnvironment home("HOME", c.home);
    EXPECT_EQ(UserDataDirectory(c.given), c.folder) << c.what;
  }
}

}  // namespace
}  // namespace nestfall
