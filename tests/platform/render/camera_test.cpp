#include "platform/render/camera.h"

#include <gtest/gtest.h>

#include "engine_fixture.h"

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

}  // namespace
}  // namespace nestfall
