#include "endless/wall_feed.h"

namespace nestfall {
namespace {

/// The speed by the world y of the lowest egg: the first row whose bound it is above.
struct DescentStep {
  float above;
  float speed;
};
constexpr std::array<DescentStep, 9> kDescentSteps{{
    {4, -3},
    {3.6f, -2.5f},
    {3.3f, -2.3f},
    {3.2f, -1.8f},
    {3, -0.8f},
    {2.8f, -0.5f},
    {1.5f, -0.2f},
    {1, -0.13f},
    {std::numeric_limits<float>::lowest(), -0.12f},
}};

}  // namespace

float DescentSpeedFor(float lowestY) {
  for (const DescentStep& step : kDescentSteps) {
    if (lowestY > step.above) return step.speed;
  }
  return kDescentSteps.back().speed;
}

}  // namespace nestfall
