/*
 * Checks how the camera is chosen, how it maps between pixels and world units, and what it leaves
 * at the sides of a wide screen. The tests build cameras and sprites in the fixture's world and
 * set the engine's screen size, on which both mappings depend. The last one goes a step further
 * and inspects the draw list that RenderSystem::Collect builds from that state, without drawing a
 * pixel.
 */
#include "platform/render/camera.h"

#include <gtest/gtest.h>

#include "engine_fixture.h"
#include "platform/render/render_system.h"
#include "platform/render/sprite_renderer.h"

namespace nestfall {
namespace {

using CameraTest = testing::EngineTest;

TEST_F(CameraTest, TheMainCameraIsTheFirstOnAnActiveObject) {
  EXPECT_EQ(Camera::Main(world()), nullptr);
  GameObject& off = world().CreateObject("Off Camera");
  off.AddComponent<Camera>();
  off.SetActive(false);
  auto& main = world().CreateObject("Main Camera").AddComponent<Camera>();
  world().CreateObject("Second Camera").AddComponent<Camera>();
  // The inactive camera was created first, so this proves that it is skipped and that creation
  // order decides among the rest.
  EXPECT_EQ(Camera::Main(world()), &main);
  world().DestroyImmediate(main.gameObject());
  EXPECT_EQ(Camera::Main(world())->gameObject().name(), "Second Camera");
}

TEST_F(CameraTest, ScreenAndWorldPointsMapBothWays) {
  engine().SetScreenSize(1080, 1920);
  auto& camera = world().CreateObject("Main Camera").AddComponent<Camera>();
  camera.orthographicSize = 4;  // 240 pixels per unit
  struct Case {
    Vector3 pixel;
    Vector3 world;
  };
  // Pixels count from the bottom-left corner and the world origin sits at mid-screen. Pixel (780,
  // 1200) is 240 right of and 240 above the centre (540, 960), which is 1 unit each way.
  const Case cases[] = {
      {{540, 960, 0}, {0, 0, 0}},
      {{0, 0, 0}, {-2.25f, -4, 0}},
      {{1080, 1920, 0}, {2.25f, 4, 0}},
      {{780, 1200, 0}, {1, 1, 0}},
  };
  for (const Case& c : cases) {
    const Vector3 world = camera.ScreenToWorldPoint(c.pixel);
    EXPECT_NEAR(world.x, c.world.x, 1e-4f);
    EXPECT_NEAR(world.y, c.world.y, 1e-4f);
    const Vector3 pixel = camera.WorldToScreenPoint(c.world);
    EXPECT_NEAR(pixel.x, c.pixel.x, 1e-3f);
    EXPECT_NEAR(pixel.y, c.pixel.y, 1e-3f);
  }
}

TEST_F(CameraTest, BeyondTheShownWidthAWideScreenShowsOnlyTheBackground) {
  engine().SetScreenSize(200, 100);
  auto& camera = world().CreateObject("Main Camera").AddComponent<Camera>();
  camera.orthographicSize = 1;  // 50 pixels per unit: the screen shows 2 units either side
  camera.backgroundColor = {10, 20, 30, 255};
  // The second egg lands at pixel 100 + 1.8 * 50 = 190, on the screen but beyond a shown
  // half-width of 1.
  for (const float x : {0.0f, 1.8f}) {
    GameObject& egg = world().CreateObject("Egg");
    egg.transform().SetPosition({x, 0, 0});
    egg.AddComponent<SpriteRenderer>().size = {0.2f, 0.2f};
  }
  struct Case {
    float shownHalfWidth;
    std::size_t items;  // the eggs drawn, then a cover for each side
    float coverWidth;
  };
  // Zero sets no limit and 3 exceeds the 2 units on screen, so neither brings covers. At 1.01 the
  // shown half is 50.5 pixels, and the 49.5 left over on each side is rounded down to 49.
  const Case cases[] = {{0, 2, 0}, {3, 2, 0}, {1, 3, 50}, {1.01f, 3, 49}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.shownHalfWidth);
    camera.shownHalfWidth = c.shownHalfWidth;
    const DrawList frame = RenderSystem::Collect(engine());
    ASSERT_EQ(frame.items.size(), c.items);
    if (c.coverWidth == 0) continue;
    EXPECT_FLOAT_EQ(frame.items[0].centreX, 100) << "the egg in the covered side is not drawn";
    for (const DrawItem& cover : {frame.items[1], frame.items[2]}) {
      EXPECT_EQ(cover.image, nullptr);
      EXPECT_EQ(cover.color, camera.backgroundColor);
      EXPECT_FLOAT_EQ(cover.width, c.coverWidth);
      EXPECT_FLOAT_EQ(cover.height, 100);
    }
    EXPECT_FLOAT_EQ(frame.items[1].centreX, c.coverWidth / 2);
    EXPECT_FLOAT_EQ(frame.items[2].centreX, 200 - c.coverWidth / 2);
  }
}

}  // namespace
}  // namespace nestfall
