/*
 * Checks that fitting the camera keeps the whole field in view on screens of many shapes.
 * FitScreen returns half the visible height in world units, sets it on the camera and moves the
 * layout to the bottom edge.
 */
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "engine_fixture.h"
#include "platform/render/camera.h"
#include "round/screen_fit.h"

namespace nestfall {
namespace {

using ScreenFitTest = testing::EngineTest;

struct ScreenCase {
  int width;
  int height;
  float halfHeight;
};

TEST_F(ScreenFitTest, EveryScreenShowsTheWholeField) {
  Camera& camera = world().CreateObject("Main Camera").AddComponent<Camera>();
  GameObject& layout = world().CreateObject("Layout");
  // Narrower than 9:16 the field keeps its width and gains height; wider, it keeps its height
  // and gains room at the sides.
  const std::vector<ScreenCase> cases = {
      {1080, 1920, 6.33f}, {540, 960, 6.33f},  {1080, 2400, 7.9125f}, {1536, 2048, 6.33f},
      {768, 1024, 6.33f},  {360, 480, 6.33f},  {1024, 1024, 6.33f},   {1280, 720, 6.33f},
      {1920, 1080, 6.33f}, {3840, 2160, 6.33f}};
  // At 9:16 a half height of 6.33 gives a half width of 6.33 * 9 / 16 = 3.5606. At 1080x2400
  // keeping that width takes 2400 / 1920 times the height, 7.9125.
  for (const ScreenCase& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.width << "x" << c.height);
    engine().SetScreenSize(c.width, c.height);
    EXPECT_FLOAT_EQ(FitScreen(engine(), RefTo(layout)), c.halfHeight);
    EXPECT_FLOAT_EQ(camera.orthographicSize, c.halfHeight);
    const float pixelsPerUnit = camera.PixelsPerUnit(c.width, c.height);
    EXPECT_GE(c.width / pixelsPerUnit / 2, 3.5606f - 1e-4f) << "the field's width is in view";
    EXPECT_NEAR(c.height / pixelsPerUnit / 2, c.halfHeight, 1e-3f);
    EXPECT_EQ(layout.transform().position(), Vector3(0, -camera.orthographicSize, -1));
  }
}

TEST_F(ScreenFitTest, AWindowNarrowedAfterTheFitStillShowsTheFieldsWidth) {
  Camera& camera = world().CreateObject("Main Camera").AddComponent<Camera>();
  engine().SetScreenSize(1280, 720);
  FitScreen(engine(), {});
  // The fit is not run again here, so PixelsPerUnit itself must keep the width: 400x1000 shows
  // 3.5606 * 2.5 = 8.9 units of half height.
  for (const auto& [width, height] : {std::pair{540, 960}, std::pair{400, 1000}}) {
    SCOPED_TRACE(width);
    const float pixelsPerUnit = camera.PixelsPerUnit(width, height);
    EXPECT_NEAR(width / pixelsPerUnit / 2, 3.5606f, 1e-3f);
    EXPECT_GE(height / pixelsPerUnit / 2, 6.33f - 1e-3f);
  }
}

// The world holds no camera here and the layout reference is empty, yet the half height still
// comes back.
TEST_F(ScreenFitTest, WithoutACameraOrLayoutTheFitOnlyComputes) {
  engine().SetScreenSize(1080, 1920);
  EXPECT_FLOAT_EQ(FitScreen(engine(), {}), 6.33f);
}

}  // namespace
}  // namespace nestfall
