/*
 * Checks that the font cache keeps working from the bytes it first read, and that an unusable font
 * file gives null fonts and a single log line. Both tests work on files in a temporary folder and
 * use the log to tell whether loading failed.
 */
#include "platform/render/font_cache.h"

#include <SDL_ttf.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "platform/core/log.h"
#include "platform/storage/temp_directory.h"

namespace nestfall {
namespace {

// Returns 0 for a null font or a failed measurement, so a width above 0 shows that the font is
// usable.
int WidthOf(TTF_Font* font, const char* text) {
  int width = 0;
  int height = 0;
  if (!font || TTF_SizeUTF8(font, text, &width, &height) != 0) return 0;
  return width;
}

// A font file replaced or cut while the game runs (a system update) changes nothing drawn: the
// sizes opened later are read from the bytes held since the first.
TEST(FontCacheTest, SizesOpenedAfterTheFileChangesReadTheBytesFirstRead) {
  const std::filesystem::path system = FontCache::FindSystemFont(true);
  if (system.empty()) GTEST_SKIP() << "no DejaVu Sans on this machine";
  testing::TempDirectory folder;
  const std::filesystem::path chosen = folder.path() / "chosen.ttf";
  std::filesystem::copy_file(system, chosen);
  Log log;
  log.SetEchoToStderr(false);
  FontCache fonts(chosen, log);
  // This first Get must come before the file is overwritten, as it is what makes the cache read
  // the font.
  const int before = WidthOf(fonts.Get(20, false), "Combo x2");
  ASSERT_GT(before, 0);

  std::ofstream(chosen, std::ios::trunc) << "no longer a font";
  EXPECT_EQ(WidthOf(fonts.Get(20, false), "Combo x2"), before);
  // Size 40 was not asked for before the overwrite, so it cannot be a font that was already open.
  EXPECT_GT(WidthOf(fonts.Get(40, false), "Combo x2"), before);
  EXPECT_GT(WidthOf(fonts.Get(20, true), "Combo x2"), 0);
  EXPECT_TRUE(log.lines().empty());
}

TEST(FontCacheTest, AFileThatCannotBeReadAsAFontDrawsNoTextAndSaysSoOnce) {
  testing::TempDirectory folder;
  std::ofstream(folder.path() / "words.ttf") << "no font here";
  struct Case {
    std::filesystem::path chosen;
    const char* said;
  };
  // Three ways to fail: a path that does not exist, a folder, and a readable file that holds no
  // font.
  const Case cases[] = {
      {folder.path() / "missing.ttf", "missing.ttf"},
      {folder.path(), "is not a regular file"},
      {folder.path() / "words.ttf", "cannot open font"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.chosen.string());
    Log log;
    log.SetEchoToStderr(false);
    FontCache fonts(c.chosen, log);
    EXPECT_EQ(fonts.Get(20, false), nullptr);
    EXPECT_EQ(fonts.Get(30, true), nullptr);
    // Two different sizes were asked for, yet one line is logged: the failure is reported once per
    // cache, not once per Get.
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_TRUE(log.Contains(c.said)) << log.lines().front();
    EXPECT_TRUE(log.Contains("drawing no text")) << log.lines().front();
  }
}

}  // namespace
}  // namespace nestfall
