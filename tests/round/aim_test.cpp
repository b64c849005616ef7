#include "round/aim.h"

#include <gtest/gtest.h>

#include <string>

namespace nestfall {
namespace {

TEST(AimTest, TheAngleIsMeasuredFromThePivotAndHeldWithinTheLimits) {
  struct Case {
    const char* what;
    Vector3 pointer;
    Vector2 pivot;
    float degrees;
  };
  const Case cases[] = {
      {"straight above the pivot", {270, 600, 0}, {270, 110}, 0},
      {"level with the pivot's height, far above the screen's bottom",
       {270, 111, 0},
       {270, 110},
       0},
      {"up and to the right", {370, 210, 0}, {270, 110}, -45},
      {"up and to the left", {170, 210, 0}, {270, 110}, 45},
      // The case: measured from the bottom-centre this turned the cannon 31 degrees.
      {"53 degrees off the pivot", {270 - 132.7f, 210, 0}, {270, 110}, 53},
      {"below the pivot, to the right", {400, 40, 0}, {270, 110}, -75},
      {"below the pivot, to the left", {100, 40, 0}, {270, 110}, 75},
      {"right under the pivot", {270, 20, 0}, {270, 110}, 0},
      {"a pivot off the middle of the screen", {700, 500, 0}, {640, 440}, -45},
  };
  for (const Case& c : cases) {
    EXPECT_NEAR(AimAngle(c.pointer, c.pivot), c.degrees, 0.02f) << c.what;
  }
}

// The autoplayer and the keys aim through a pointer: wherever the pivot stands and whatever the
// aim, the cannon must read back the aim they chose, to the rounding of the pixel.
TEST(AimTest, APointerForAnAimReadsBackAsThatAim) {
  const Vector2 pivots[] = {{270, 64.5f}, {640, 48.4f}, {180, 35.9f}, {1920, 161.3f}};
  for (const Vector2 pivot : pivots) {
    for (float degrees = -75; degrees <= 75; degrees += 0.25f) {
      const Vector2 pointer = PointerForAim(degrees, pivot, 480);
      ASSERT_NEAR(AimAngle({pointer.x, pointer.y, 0}, pivot), degrees, 1e-4f)
          << "pivot " << pivot.x << "," << pivot.y;
    }
  }
  const Vector2 beyond = PointerForAim(90, {270, 64.5f}, 480);
  EXPECT_EQ(AimAngle({beyond.x, beyond.y, 0}, {270, 64.5f}), kWidestAim)
      << "an aim beyond the limit is the limit";
}

}  // namespace
}  // namespace nestfall
