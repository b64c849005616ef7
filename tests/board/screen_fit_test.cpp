/*
 * Checks that the camera's half height follows the screen's shape so that the visible half width
 * stays put, and that the layout object is moved to match.
 */
#include <gtest/gtest.h>

#include <vector>

#include "board/screen_fit.h"
#include "engine_fixture.h"
#include "platform/render/camera.h"

namespace nestfall {
namespace {

using ScreenFitTest = testing::EngineTest;

struct ScreenCase {
  int width;
  int height;
  float halfHeight;
};

TEST_F(ScreenFitTest, TheVisibleHalfWidthIsTheSameOnEveryScreen) {
  Camera& camera = world().CreateObject("Main Camera").AddComponent<Camera>();
  GameObject& layout = world().CreateObject("Layout");
  // The width comes out equal: 6.33 * 1080 / 1920 and 4.7475 * 1536 / 2048 are both 3.560625.
  const std::vector<ScreenCase> cases = {{1080, 1920, 6.33f}, {1536, 2048, 4.7475f}};
  for (const ScreenCase& c : cases) {
    SCOPED_TRACE(c.width);
    engine().SetScreenSize(c.width, c.height);
    EXPECT_FLOAT_EQ(FitScreen(engine(), RefTo(layout)), c.halfHeight);
    EXPECT_FLOAT_EQ(camera.orthographicSize, c.halfHeight);
    EXPECT_NEAR(camera.orthographicSize * c.width / c.height, 3.5606f, 1e-4f);
    EXPECT_EQ(layout.transform().position(), Vector3(0, -camera.orthographicSize, -1));
  }
}

TEST_F(ScreenFitTest, WithoutACameraOrLayoutTheFitOnlyComputes) {
  engine().SetScreenSize(1080, 1920);
  // The empty reference stands for no layout; the half height is still returned.
  EXPECT_FLOAT_EQ(FitScreen(engine(), {}), 6.33f);
}

}  // namespace
}  // namespace nestfall
