/*
 * Checks that marked pixel boxes come back as rectangles on a grid of 8 pixel tiles, clipped to
 * the screen. Each test sizes the region with Reset, adds boxes and reads Rectangles. The first
 * compares exact results on a small screen, the second counts how often each pixel is covered.
 */
#include "platform/render/damage_region.h"

#include <gtest/gtest.h>

#include <vector>

namespace nestfall {
namespace {

TEST(DamageRegionTest, MarkedTilesBecomeFewRectanglesWithinTheScreen) {
  struct Case {
    const char* name;
    std::vector<PixelBox> marked;
    std::vector<PixelBox> expected;
  };
  // A screen of 40 x 30 pixels: 5 x 4 tiles, the last row of tiles 6 pixels tall.
  for (const Case& c : {
           // The right and bottom edges of a box are exclusive. {6, 1, 10, 3} holds columns 6 to
           // 9, which touch tiles 0 and 1, so it grows to {0, 0, 16, 8}.
           Case{"nothing", {}, {}},
           Case{"one pixel marks its tile", {{9, 9, 10, 10}}, {{8, 8, 16, 16}}},
           Case{"a box over two tiles", {{6, 1, 10, 3}}, {{0, 0, 16, 8}}},
           Case{"a column of tiles is one rectangle", {{17, 0, 18, 30}}, {{16, 0, 24, 30}}},
           Case{"two apart stay two",
                {{0, 0, 2, 2}, {30, 0, 32, 2}},
                {{0, 0, 8, 8}, {24, 0, 32, 8}}},
           Case{"a wider row below starts anew",
                {{8, 0, 9, 1}, {0, 8, 17, 9}},
                {{8, 0, 16, 8}, {0, 8, 24, 16}}},
           Case{"clipped to the screen", {{-50, 25, 100, 90}}, {{0, 24, 40, 30}}},
           Case{"off the screen", {{-20, -20, 0, 0}, {40, 0, 60, 10}}, {}},
       }) {
    SCOPED_TRACE(c.name);
    DamageRegion region;
    region.Reset(40, 30);
    for (const PixelBox& box : c.marked) region.Add(box);
    EXPECT_EQ(region.empty(), c.expected.empty());
    EXPECT_EQ(region.Rectangles(), c.expected);
  }
}

TEST(DamageRegionTest, EveryMarkedPixelIsCoveredOnce) {
  DamageRegion region;
  region.Reset(100, 60);
  // The first two boxes share columns 15 to 19 of rows 7 and 8, so returning one rectangle per box
  // would cover those pixels twice.
  const std::vector<PixelBox> marked = {
      {3, 3, 20, 9}, {15, 7, 40, 30}, {70, 0, 71, 60}, {0, 50, 100, 51}, {33, 20, 35, 22}};
  for (const PixelBox& box : marked) region.Add(box);
  std::vector<int> covered(100 * 60, 0);
  for (const PixelBox& rect : region.Rectangles()) {
    for (int y = rect.y0; y < rect.y1; ++y) {
      for (int x = rect.x0; x < rect.x1; ++x) ++covered[y * 100 + x];
    }
  }
  for (int y = 0; y < 60; ++y) {
    for (int x = 0; x < 100; ++x) {
      bool inMarked = false;
      for (const PixelBox& box : marked) {
        inMarked = inMarked || (x >= box.x0 && x < box.x1 && y >= box.y0 && y < box.y1);
      }
      // An unmarked pixel may be covered, because whole tiles are returned, but not twice.
      ASSERT_LE(covered[y * 100 + x], 1) << x << "," << y;
      if (inMarked) {
        ASSERT_EQ(covered[y * 100 + x], 1) << x << "," << y;
      }
    }
  }
  region.AddAll();
  EXPECT_TRUE(region.whole());
  EXPECT_EQ(region.Rectangles(), (std::vector<PixelBox>{{0, 0, 100, 60}}));
}

}  // namespace
}  // namespace nestfall
