/*
 * Checks that a window placement comes back from the settings file as it was written, and that the
 * reader takes what it can from broken text. The fixture's tests call Write and Read directly on a
 * path inside a temporary folder. The last test runs the game itself in a window, twice on the
 * same folders, and reads the file it leaves.
 */
#include "platform/app/window_settings.h"

#include <gtest/gtest.h>

#include <fstream>

#include "e2e/run_binary.h"
#include "platform/core/log.h"

namespace nestfall {
namespace {

class WindowSettingsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = testing::MakeTempDir("nestfall-window-settings");
    log_.SetEchoToStderr(false);
  }
  void TearDown() override { std::filesystem::remove_all(dir_); }
  std::filesystem::path File() const { return dir_ / "config" / WindowSettings::kFileName; }
  // The folder is made first because an ofstream creates files but no folders. The stream is a
  // temporary, so the text is flushed and the file closed at the end of that statement, before
  // Read opens it. Binary mode keeps "\r\n" exactly as a case gives it, and opening truncates what
  // the previous case left.
  std::optional<Window::Placement> ReadText(const std::string& text) const {
    std::filesystem::create_directories(File().parent_path());
    std::ofstream(File(), std::ios::binary) << text;
    return WindowSettings::Read(File());
  }

  std::filesystem::path dir_;
  Log log_;
};

TEST_F(WindowSettingsTest, WritesAndReadsBackAPlacement) {
  const Window::Placement placement{-40, 25, 720, 1280, true};
  // SetUp makes only dir_, so Write has to create the "config" folder itself.
  ASSERT_TRUE(WindowSettings::Write(File(), placement, log_));
  const auto read = WindowSettings::Read(File());
  ASSERT_TRUE(read);
  EXPECT_EQ(read->x, -40);
  EXPECT_EQ(read->y, 25);
  EXPECT_EQ(read->width, 720);
  EXPECT_EQ(read->height, 1280);
  EXPECT_TRUE(read->fullScreen);
  EXPECT_FALSE(std::filesystem::exists(dir_ / "config" / "window.conf.new"));
}

TEST_F(WindowSettingsTest, ReadsWhatItCanAndPassesOverTheRest) {
  struct Case {
    std::string text;
    std::optional<Window::Placement> expected;
  };
  // x and y are both needed for a result, while a missing or unreadable size stays 0. Sizes are
  // brought into range: 99999 becomes 8192 and -5 becomes 0. An x of 99999999999 does not fit a
  // 32-bit int and counts as no x at all, so nothing is read.
  const Case cases[] = {
      {"x=1\ny=2\nwidth=300\nheight=500\nfull_screen=0\n",
       Window::Placement{1, 2, 300, 500, false}},
      {"# a comment\n  x = 7 \r\ny=8\nlanguage=fr\nwidth=wide\n",
       Window::Placement{7, 8, 0, 0, false}},
      {"x=1\ny=2\nwidth=99999\nheight=-5\n", Window::Placement{1, 2, 8192, 0, false}},
      {"x=1\nwidth=300\n", std::nullopt},
      {"x=99999999999\ny=2\n", std::nullopt},
      {"", std::nullopt},
      {std::string(10000, 'x'), std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text.substr(0, 60));
    const auto read = ReadText(c.text);
    // Stops the test when only one side has a value, so the comparisons below never look into an
    // empty optional.
    ASSERT_EQ(read.has_value(), c.expected.has_value());
    if (!read) continue;
    EXPECT_EQ(read->x, c.expected->x);
    EXPECT_EQ(read->y, c.expected->y);
    EXPECT_EQ(read->width, c.expected->width);
    EXPECT_EQ(read->height, c.expected->height);
    EXPECT_EQ(read->fullScreen, c.expected->fullScreen);
  }
}

TEST_F(WindowSettingsTest, AFolderThatCannotBeMadeKeepsNothingAndSaysSo) {
  // A plain file takes the folder's name, so the folder cannot be created whatever rights the test
  // runs with.
  std::ofstream(dir_ / "config") << "a file where the folder should be";
  EXPECT_FALSE(WindowSettings::Write(File(), {1, 2, 300, 500, false}, log_));
  EXPECT_FALSE(WindowSettings::Read(File()));
  EXPECT_TRUE(log_.Contains("cannot keep the window's place"))
      << ::testing::PrintToString(log_.lines());
}

}  // namespace
}  // namespace nestfall

namespace nestfall::testing {
namespace {

TEST(WindowPlaceTest, TheWindowOpensWhereTheLastRunLeftItFromTheConfigFolder) {
  if (!CanRunInWindow()) GTEST_SKIP() << "no xvfb-run";
  const std::filesystem::path dir = MakeTempDir("nestfall-window-place");
  const std::string environment = "XDG_CONFIG_HOME='" + (dir / "config").string() + "'";
  const std::string data = " --data-dir '" + (dir / "data").string() + "'";
  // Config and data get separate folders, so the test can tell which of the two holds the window's
  // size.
  const std::filesystem::path file = dir / "config" / "nestfall" / WindowSettings::kFileName;

  const RunResult sized = RunGameInWindow("--size 400x720 --frames 5 --fast" + data, environment);
  ASSERT_EQ(sized.exitStatus, 0) << sized.output;
  auto kept = WindowSettings::Read(file);
  ASSERT_TRUE(kept) << ReadFile(file);
  EXPECT_EQ(kept->width, 400);
  EXPECT_EQ(kept->height, 720);

  // Opened without a size, the window takes the kept one, and keeps it again.
  const RunResult again = RunGameInWindow("--frames 5 --fast" + data, environment);
  ASSERT_EQ(again.exitStatus, 0) << again.output;
  kept = WindowSettings::Read(file);
  ASSERT_TRUE(kept) << ReadFile(file);
  EXPECT_EQ(kept->width, 400);
  EXPECT_EQ(kept->height, 720);
  // Nothing of the window is in the saved progress any more.
  EXPECT_EQ(ReadFile(dir / "data" / "nestfall.sqlite3").find("window_width"), std::string::npos);
  std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace nestfall::testing
