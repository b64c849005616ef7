#include "platform/core/random.h"

namespace nestfall {

int Random::Range(int minInclusive, int maxExclusive) {
  if (maxExclusive <= minInclusive) return minInclusive;
  std::uniform_int_distribution<int> draw(minInclusive, maxExclusive - 1);
  return draw(generator_);
}

float Random::Range(float minInclusive, float maxInclusive) {
  // Dividing by the generator's largest value, not one past it, lets both ends come up.
  const double unit = static_cast<double>(generator_()) / static_cast<double>(std::mt19937::max());
  return static_cast<float>(minInclusive +
                            (static_cast<double>(maxInclusive) - minInclusive) * unit);
}

}  // namespace nestfall
