/*
 * Checks how anchors, pivot, offset, size, parent and scale combine into a rectangle in screen
 * pixels, and how the reference canvas is fitted to screens of other shapes. Rectangles are laid
 * out in reference pixels and read back through ScreenRect without stepping a frame. On the
 * stage's 540x960 screen, lengths halve on the way.
 */
#include "platform/ui/ui_rect.h"

#include <gtest/gtest.h>

#include "platform/ui/canvas.h"
#include "ui_fixture.h"

namespace nestfall {
namespace {

using testing::UiStage;

// Compares with a small tolerance, since scaling in floating point need not land on exact values.
void ExpectRect(const PixelRect& actual, const PixelRect& expected) {
  EXPECT_NEAR(actual.x, expected.x, 1e-3f);
  EXPECT_NEAR(actual.y, expected.y, 1e-3f);
  EXPECT_NEAR(actual.width, expected.width, 1e-3f);
  EXPECT_NEAR(actual.height, expected.height, 1e-3f);
}

TEST(UiRectTest, AnchorsPivotAndOffsetPlaceTheRectangleOnA540x960Screen) {
  struct Case {
    const char* what;
    Vector2 anchorMin, anchorMax, pivot, anchoredPosition, size;
    PixelRect expected;  // screen pixels, origin bottom-left
  };
  // For the top-left row, the anchor (0, 1) is screen point (0, 960) and the offset (40, -40)
  // halves to (20, -20), which puts the pivot at (20, 940). With the pivot at the top-left of a
  // 100x50 box, its bottom is at 890. Between stretched anchors, size is added to their span: -200
  // becomes -100, leaving 440 by 860.
  const Case cases[] = {
      {"centred",
       {0.5f, 0.5f},
       {0.5f, 0.5f},
       {0.5f, 0.5f},
       {0, 0},
       {400, 200},
       {170, 430, 200, 100}},
      {"moved up",
       {0.5f, 0.5f},
       {0.5f, 0.5f},
       {0.5f, 0.5f},
       {0, 600},
       {400, 200},
       {170, 730, 200, 100}},
      {"top-left corner", {0, 1}, {0, 1}, {0, 1}, {40, -40}, {200, 100}, {20, 890, 100, 50}},
      {"bottom-right corner", {1, 0}, {1, 0}, {1, 0}, {0, 0}, {300, 300}, {390, 0, 150, 150}},
      {"stretched over all", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}, {0, 0, 540, 960}},
      {"stretched, inset 100",
       {0, 0},
       {1, 1},
       {0.5f, 0.5f},
       {0, 0},
       {-200, -200},
       {50, 50, 440, 860}},
      {"a top bar", {0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, 240}, {0, 840, 540, 120}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    UiStage stage;
    auto& rect = *stage.AddRect("Rect", c.anchoredPosition, c.size).GetComponent<UiRect>();
    rect.anchorMin = c.anchorMin;
    rect.anchorMax = c.anchorMax;
    rect.pivot = c.pivot;
    ExpectRect(rect.ScreenRect(), c.expected);
  }
}

TEST(UiRectTest, TheWholeReferenceCanvasFitsScreensOfOtherShapes) {
  struct Case {
    int width, height;
    float scale;
    Vector2 canvasSize;
  };
  // The scale is the smaller of width / 1080 and height / 1920. For the tablet these are 1.422 and
  // 1.0667, so height decides and the canvas is 1536 / 1.0667 = 1440 wide.
  const Case cases[] = {
      {1080, 1920, 1, {1080, 1920}},
      {540, 960, 0.5f, {1080, 1920}},
      {1080, 2400, 1, {1080, 2400}},           // a tall phone: more room between top and bottom
      {1536, 2048, 1.0666667f, {1440, 1920}},  // a tablet: more room at the sides
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
    EXPECT_NEAR(Canvas::ScaleFactor(c.width, c.height), c.scale, 1e-5f);
    const Vector2 size = Canvas::SizeInReferencePixels(c.width, c.height);
    EXPECT_NEAR(size.x, c.canvasSize.x, 1e-2f);
    EXPECT_NEAR(size.y, c.canvasSize.y, 1e-2f);
  }
}

TEST(UiRectTest, EdgeAnchoredObjectsStayOnTheEdgesOfATallScreen) {
  UiStage stage;
  // The scale is 1 here, so a 200-pixel bar touching the top edge starts at 2400 - 200 = 2200.
  stage.engine().SetScreenSize(1080, 2400);
  auto& top = *stage.AddRect("TopBar", {0, 0}, {0, 200}).GetComponent<UiRect>();
  top.anchorMin = {0, 1};
  top.anchorMax = {1, 1};
  top.pivot = {0.5f, 1};
  ExpectRect(top.ScreenRect(), {0, 2200, 1080, 200});
}

TEST(UiRectTest, ChildrenArePlacedInTheirParentAndScaleWithIt) {
  UiStage stage;
  GameObject& panel = stage.AddRect("Panel", {0, 400}, {800, 600});
  auto& child = *stage.AddRect("Corner", {0, 0}, {100, 100}, &panel).GetComponent<UiRect>();
  child.Anchor({1, 1});
  child.pivot = {1, 1};
  // Panel: 400x300 screen pixels centred at (270, 680), so its top-right corner is (470, 830).
  ExpectRect(child.ScreenRect(), {420, 780, 50, 50});

  // The panel grows about its centre pivot at (270, 680), so its top-right corner moves to (670,
  // 980). The child doubles to 100x100 and stays in that corner, which puts it at (570, 880).
  panel.transform().SetLocalScale({2, 2, 1});
  ExpectRect(panel.GetComponent<UiRect>()->ScreenRect(), {-130, 380, 800, 600});
  ExpectRect(child.ScreenRect(), {570, 880, 100, 100});
}

}  // namespace
}  // namespace nestfall
