/*
 * Checks ParseCommandLine both ways: a full argument list whose values must reach their fields,
 * and a table of bad lists that must each give one exact message. The result is a variant of
 * CommandLine or an error string, so each test asserts which one it holds before reading it.
 */
#include "app/command_line.h"

#include <gtest/gtest.h>

namespace nestfall {
namespace {

TEST(CommandLineTest, ReadsTheOptions) {
  const auto parsed = ParseCommandLine({"--headless", "--frames", "120", "--seed", "42", "--scene",
                                        "3", "--level", "7", "--size", "720x1280", "--dump-state",
                                        "out.json", "--input", "in.txt", "--data-dir", "/tmp/d"});
  // On failure the streamed text is the parser's own error, and the test stops before std::get
  // would throw on the wrong alternative.
  ASSERT_TRUE(std::holds_alternative<CommandLine>(parsed)) << std::get<std::string>(parsed);
  const auto& options = std::get<CommandLine>(parsed);
  EXPECT_TRUE(options.headless);
  EXPECT_EQ(options.frames, 120);
  EXPECT_EQ(options.seed, 42u);
  EXPECT_EQ(options.scene, 3);
  EXPECT_EQ(options.level, 7);
  EXPECT_EQ(options.width, 720);
  EXPECT_EQ(options.height, 1280);
  EXPECT_EQ(options.dumpStateFile, "out.json");
  EXPECT_EQ(options.inputFile, "in.txt");
  EXPECT_EQ(options.dataDir, "/tmp/d");
}

TEST(CommandLineTest, RejectsBadOptionsWithOneLine) {
  struct Case {
    std::vector<std::string> arguments;
    const char* message;
  };
  // Several values lie one step past a limit: 4294967296 is one more than 32 unsigned bits hold,
  // scene 4 follows the last scene, and levels 0 and 26 enclose 1 to 25. A missing, a negative and
  // a half-numeric frame count share one message.
  const Case cases[] = {
      {{"--frobnicate"}, "unknown option '--frobnicate' (see --help)"},
      {{"--frames"}, "--frames needs a frame count (0 or more)"},
      {{"--frames", "-3"}, "--frames needs a frame count (0 or more)"},
      {{"--frames", "12x"}, "--frames needs a frame count (0 or more)"},
      {{"--seed", "4294967296"}, "--seed needs a number from 0 to 4294967295"},
      {{"--scene", "4"}, "--scene needs a scene number from 0 to 3"},
      {{"--level", "0"}, "--level needs a level number from 1 to 25"},
      {{"--level", "26"}, "--level needs a level number from 1 to 25"},
      {{"--size", "540"}, "--size needs a size WxH from 90x160 to 8192x8192, such as 540x960"},
      {{"--size", "0x0"}, "--size needs a size WxH from 90x160 to 8192x8192, such as 540x960"},
      {{"--input", ""}, "--input needs a path"},
      {{"--dump-state"}, "--dump-state needs a path"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.arguments.front());
    const auto parsed = ParseCommandLine(c.arguments);
    // A case that parses by mistake ends the whole test here, while a wrong message below is
    // recorded and the loop goes on.
    ASSERT_TRUE(std::holds_alternative<std::string>(parsed));
    EXPECT_EQ(std::get<std::string>(parsed), c.message);
  }
}

}  // namespace
}  // namespace nestfall
