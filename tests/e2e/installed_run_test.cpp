#include <gtest/gtest.h>

#include <fstream>
#include <set>

#include "dumped_state.h"
#include "e2e/run_binary.h"

namespace nestfall::testing {
namespace {

namespace fs = std::filesystem;

/// Every file under `root`, as paths relative to it.
std::set<std::string> FilesUnder(const fs::path& root) {
  std::set<std::string> files;
  for (const auto& entry : fs::recursive_directory_iterator(root)) {
    if (!entry.is_directory()) files.insert(fs::relative(entry.path(), root).string());
  }
  return files;
}

/// The game installed into a fresh prefix with `cmake --install`, run from outside the source
/// tree as a player's menu or shell starts it.
class InstalledRunTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = MakeTempDir("nestfall-installed");
    prefix_ = dir_ / "prefix";
    const RunResult install =
        RunCommand("'" CMAKE_COMMAND "' --install '" NESTFALL_BUILD_DIR "' --prefix '" +
                   prefix_.string() + "' 2>&1");
    ASSERT_EQ(install.exitStatus, 0) << install.output;
  }
  void TearDown() override { fs::remove_all(dir_); }

  /// Runs the installed game found on PATH, from the root folder, with a home of its own and
  /// nothing in the environment pointing at the assets.
  RunResult RunInstalled(const std::string& arguments) const {
    return RunCommand(
        "cd / && env -u NESTFALL_ASSET_DIR -u XDG_DATA_HOME -u XDG_CONFIG_HOME "
        "HOME='" +
        (dir_ / "home").string() + "' PATH='" + (prefix_ / "bin").string() +
        ":/usr/bin:/bin' SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy nestfall " + arguments +
        " 2>&1");
  }

  fs::path dir_;
  fs::path prefix_;
};

TEST_F(InstalledRunTest, LaysOutTheFreedesktopFolders) {
  const std::set<std::string> files = FilesUnder(prefix_);
  for (const char* expected :
       {"bin/nestfall", "share/nestfall/Data/Level/level_data_001.txt",
        "share/nestfall/Data/Level/level_025.txt", "share/applications/" NESTFALL_APP_ID ".desktop",
        "share/metainfo/" NESTFALL_APP_ID ".metainfo.xml",
        "share/icons/hicolor/48x48/apps/nestfall.png",
        "share/icons/hicolor/512x512/apps/nestfall.png", "share/man/man6/nestfall.6.gz",
        "share/doc/nestfall/copyright", "share/doc/nestfall/changelog.gz"}) {
    EXPECT_TRUE(files.count(expected)) << expected;
  }
#ifdef NESTFALL_SERVER_BINARY
  // The online leaderboard's server installs beside the game, with its system service and its
  // manual page.
  EXPECT_TRUE(files.count("bin/nestfall-server"));
  EXPECT_TRUE(files.count("lib/systemd/system/nestfall-server.service"));
  EXPECT_TRUE(files.count("share/man/man8/nestfall-server.8.gz"));
#endif
}

TEST_F(InstalledRunTest, PlaysFromPathWithTheInstalledLevels) {
  // A one-egg wall (purple, kind 4) in the installed copy of level 1 tells the installed assets
  // from the source tree's, which the binary could also reach.
  const fs::path levels = prefix_ / "share/nestfall/Data/Level";
  std::ofstream(levels / "level_data_001.txt") << "0 0 0 0 5 0 0 0 0\n";
  const std::set<std::string> installed = FilesUnder(prefix_);

  const RunResult version = RunInstalled("--version");
  EXPECT_EQ(version.exitStatus, 0) << version.output;
  EXPECT_EQ(version.output, "nestfall " NESTFALL_VERSION "\n");

  const fs::path dump = dir_ / "state.json";
  const RunResult run = RunInstalled("--headless --scene 3 --level 1 --frames 30 --dump-state '" +
                                     dump.string() + "'");
  ASSERT_EQ(run.exitStatus, 0) << run.output;
  const nlohmann::json state = ReadState(dump);
  ASSERT_EQ(state["eggs"].size(), 1u) << state["eggs"].dump();
  EXPECT_EQ(state["eggs"][0]["kind"], 4) << state["eggs"].dump();

  // The run's saves went to the player's data folder, and nothing beside the binary changed.
  EXPECT_TRUE(fs::is_regular_file(dir_ / "home/.local/share/nestfall/nestfall.sqlite3"));
  EXPECT_EQ(FilesUnder(prefix_), installed);
}

}  // namespace
}  // namespace nestfall::testing
