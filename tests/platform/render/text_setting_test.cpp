/*
 * Checks how a text is broken into lines and sized, first through TextSetting alone and then
 * through a frame collected from an engine. The TextSetting tests measure strings with the same
 * font cache that the layout uses, so the expected widths follow the installed font instead of
 * fixed numbers; without that font they are skipped. The last test puts one caption on a canvas
 * and compares its drawn size on several screens.
 */
#include "platform/render/text_setting.h"

#include <SDL_ttf.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine_fixture.h"
#include "platform/core/log.h"
#include "platform/render/font_cache.h"
#include "platform/render/render_system.h"
#include "platform/ui/canvas.h"
#include "platform/ui/ui_rect.h"
#include "platform/ui/ui_text.h"

namespace nestfall {
namespace {

class TextSettingTest : public ::testing::Test {
 protected:
  TextSettingTest() { log_.SetEchoToStderr(false); }

  // Bold is set to match the fonts that WidthOf measures with, and the smallest size of 11 is the
  // floor that the tests below compare with.
  DrawItem Item(std::string text, float pixels, float width, bool wrap) {
    DrawItem item;
    item.kind = DrawItem::Kind::kText;
    item.text = std::move(text);
    item.fontPixels = pixels;
    item.width = width;
    item.wrap = wrap;
    item.smallestPixels = 11;
    item.bold = true;
    return item;
  }
  // Needs a font to be there for this size, so a test calls it after its check for a missing font.
  int WidthOf(const std::string& line, int pixels) {
    int width = 0;
    int height = 0;
    TTF_SizeUTF8(fonts_.Get(pixels, true), line.c_str(), &width, &height);
    return width;
  }
  int WordsOf(const std::string& line) {
    int words = line.empty() ? 0 : 1;
    for (const char c : line) words += c == ' ' ? 1 : 0;
    return words;
  }

  // Declared before fonts_, whose initialiser takes it: members are built in the order of
  // declaration.
  Log log_;
  FontCache fonts_{{}, log_};
};

// Each width is that of the text's longest first line and a little more, so that lines filled
// one after another would leave the last word alone.
TEST_F(TextSettingTest, AWrappedTextIsEvenedOutSoNoWordIsLeftAlone) {
  struct Case {
    const char* text;
    // Sets the width to lay out in; it is not a line the result must contain.
    const char* fullLine;
    std::size_t lines;
  };
  // Filled greedily, the first text would put "The nest will wait for" on one line and leave
  // "you." alone, so its two lines have to be divided elsewhere. In the last one the newline
  // forces a break, and the part after it takes two more lines.
  const Case cases[] = {
      {"The nest will wait for you.", "The nest will wait for", 2},
      {"Match it before its ring runs out: it takes all its neighbours too",
       "Match it before its ring runs out: it takes all its", 2},
      {"Tap the next egg to swap it with the loaded one", "Tap the next egg", 3},
      {"Short", "Short and more", 1},
      {"First line\nthe second one, longer than the first", "the second one, longer than the", 3},
  };
  if (!fonts_.Get(20, true)) GTEST_SKIP() << "no DejaVu Sans on this machine";
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    // Two pixels of slack keep the full line itself from being at the very limit.
    const auto width = static_cast<float>(WidthOf(c.fullLine, 20) + 2);
    const DrawItem item = Item(c.text, 20, width, true);
    const TextSetting setting(item);
    const TextSetting::Layout layout = setting.LayOut(fonts_, item);
    ASSERT_EQ(layout.lines.size(), c.lines);
    EXPECT_EQ(layout.pixelSize, 20);
    for (const std::string& line : layout.lines) {
      EXPECT_LE(WidthOf(line, 20), static_cast<int>(width)) << line;
    }
    // A text that stays on one line is exempt, since "Short" has just one word to show.
    if (c.lines > 1) {
      EXPECT_GE(WordsOf(layout.lines.back()), 2) << layout.lines.back();
    }
  }
}

TEST_F(TextSettingTest, AOneLineTextIsSetSmallerToFitButNeverBelowItsSmallestSize) {
  struct Case {
    const char* text;
    float pixels;
    float width;
    bool shrinks;
  };
  const Case cases[] = {
      {"Play again", 18, 200, false},
      {"Play again", 18, 80, true},
      {"Play again", 18, 10, true},  // cannot fit: set at the smallest size
  };
  if (!fonts_.Get(18, true)) GTEST_SKIP() << "no DejaVu Sans on this machine";
  for (const Case& c : cases) {
    SCOPED_TRACE(c.width);
    const DrawItem item = Item(c.text, c.pixels, c.width, false);
    const TextSetting::Layout layout = TextSetting(item).LayOut(fonts_, item);
    // Without wrapping the text stays whole on a single line, however narrow the width.
    ASSERT_EQ(layout.lines, std::vector<std::string>{c.text});
    EXPECT_EQ(layout.pixelSize < static_cast<int>(c.pixels), c.shrinks);
    EXPECT_GE(layout.pixelSize, 11);
    // At the smallest size the text may stick out of its width, as it does at a width of 10, so
    // the fit is checked above that size alone.
    if (layout.pixelSize > 11) {
      EXPECT_LE(WidthOf(c.text, layout.pixelSize), c.width);
    }
  }
  // The two items differ in wrap alone, so equal keys would mean that wrap was left out of the
  // key.
  const DrawItem wide = Item("Play again", 18, 80, false);
  EXPECT_NE(TextSetting(wide).key, TextSetting(Item("Play again", 18, 80, true)).key)
      << "kept apart from the same text wrapped";
}

class TextOnScreenTest : public testing::EngineTest {};

TEST_F(TextOnScreenTest, ACaptionIsNeverSetBelowItsSmallestSizeHoweverSmallTheScreen) {
  GameObject& canvas = world().CreateObject("Canvas");
  canvas.AddComponent<Canvas>();
  GameObject& caption = world().CreateObject("Caption", &canvas);
  caption.AddComponent<UiRect>().size = {300, 60};
  auto& label = caption.AddComponent<UiText>();
  label.text = "NEXT";
  label.fontSize = 36;
  struct Case {
    int width;
    int height;
    float grown;  // the object's own scale, as an animation sets it
    float pixels;
  };
  // The expected sizes fit a scale of the smaller of width / 1080 and height / 1920. At 360x480
  // that is 0.25, and 36 * 0.25 = 9 is raised to 11. The object's own scale comes after that
  // floor: grown 2 gives 22 and not 18, and grown 0.5 gives 5.5, which is allowed to be below 11.
  // At 3840x2160 it is 36 * 1.125 = 40.5.
  const Case cases[] = {{1080, 1920, 1, 36}, {540, 960, 1, 18},      {360, 480, 1, 11},
                        {360, 480, 2, 22},   {360, 480, 0.5f, 5.5f}, {3840, 2160, 1, 40.5f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height) + " grown " +
                 std::to_string(c.grown));
    engine().SetScreenSize(c.width, c.height);
    caption.transform().SetLocalScale({c.grown, c.grown, 1});
    const DrawList frame = RenderSystem::Collect(engine());
    // Ends the test if the caption isn't the one item drawn, as the next line reads item 0.
    ASSERT_EQ(frame.items.size(), 1u);
    EXPECT_FLOAT_EQ(frame.items[0].fontPixels, c.pixels);
  }
}

}  // namespace
}  // namespace nestfall
