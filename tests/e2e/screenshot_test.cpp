/*
 * Runs the game binary headless and checks the screenshot option from outside: the size of the
 * picture written, and the exit status and message when a file cannot be used. The size is read
 * straight from the PNG's bytes, so no image library is needed.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "e2e/run_binary.h"

namespace nestfall::testing {
namespace {

struct PngSize {
  std::uint32_t width = 0;
  std::uint32_t height = 0;
};

/// The size in a PNG's header chunk, or 0x0 when the bytes are not a PNG.
PngSize ReadPngSize(const std::string& bytes) {
  const std::string signature = "\x89PNG\r\n\x1a\n";
  // The header puts the width at byte 16 and the height at byte 20, four bytes each, so 24 bytes
  // are enough. The length is tested first to keep the later comparisons within the string.
  if (bytes.size() < 24 || bytes.compare(0, 8, signature) != 0 || bytes.compare(12, 4, "IHDR")) {
    return {};
  }
  // Goes through an unsigned byte, as a plain char of 0x80 or more could turn negative and spoil
  // the higher bits. The bytes 00 00 02 1C give 540.
  auto bigEndian = [&](std::size_t at) {
    std::uint32_t value = 0;
    for (std::size_t i = 0; i < 4; ++i)
      value = value << 8 | static_cast<std::uint8_t>(bytes[at + i]);
    return value;
  };
  return {bigEndian(16), bigEndian(20)};
}

class ScreenshotTest : public ::testing::Test {
 protected:
  void SetUp() override { dir_ = MakeTempDir("nestfall-shot"); }
  void TearDown() override { std::filesystem::remove_all(dir_); }
  std::string Path(const char* name) const { return (dir_ / name).string(); }
  std::string DataDir() const { return " --data-dir '" + Path("data") + "'"; }

  std::filesystem::path dir_;
};

TEST_F(ScreenshotTest, AHeadlessRunWritesTheLastFrameAsAPng) {
  struct Case {
    std::string size;
    PngSize expected;
  };
  // Without a size option the picture is 540 by 960.
  const Case cases[] = {{"", {540, 960}}, {" --size 360x640", {360, 640}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.size);
    const auto run = RunGame("--headless --scene 0 --frames 30 --screenshot '" + Path("home.png") +
                             "'" + c.size + DataDir());
    ASSERT_EQ(run.exitStatus, 0) << run.output;
    const PngSize size = ReadPngSize(ReadFile(Path("home.png")));
    EXPECT_EQ(size.width, c.expected.width);
    EXPECT_EQ(size.height, c.expected.height);
  }
}

TEST_F(ScreenshotTest, AScreenshotThatCannotBeWrittenFailsTheRun) {
  const auto run =
      RunGame("--headless --frames 2 --screenshot '" + Path("missing/dir/x.png") + "'" + DataDir());
  EXPECT_EQ(run.exitStatus, 2);
  EXPECT_NE(run.output.find("nestfall: cannot write screenshot"), std::string::npos) << run.output;
}

TEST_F(ScreenshotTest, AFontFileThatIsNoFontIsABadFile) {
  const auto run =
      RunGame("--headless --frames 2 --font '" + Path("missing.ttf") + "'" + DataDir());
  EXPECT_EQ(run.exitStatus, 2);
  // Compares the entire output, so any extra line would fail this too.
  EXPECT_EQ(run.output, "nestfall: " + Path("missing.ttf") + ": cannot be opened as a font\n");
}

}  // namespace
}  // namespace nestfall::testing
