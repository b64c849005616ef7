#include "platform/core/random.h"

namespace nestfall {

int Random::Range(int minInclusive, int maxExclusive) {
  if (maxExclusive <= minInclusive) return minInclusive;
  // Rejection instead of a standard distribution: those differ between standard libraries, and
  // a seed must give the same game on every one. The generator itself is fixed by the standard.
  const std::uint64_t span =
      static_cast<std::uint64_t>(static_cast<std::int64_t>(maxExclusive) - minInclusive);
  constexpr std::uint64_t kOutputs = std::uint64_t{1} << 32;
  const std::uint64_t accepted = kOutputs - kOutputs % span;
  std::uint64_t draw = generator_();
  while (draw >= accepted) draw = generator_();
  return static_cast<int>(minInclusive + static_cast<std::int64_t>(draw % span));
}

float Random::Range(float minInclusive, float maxInclusive) {
  // Dividing by the generator's largest value, not one past it, lets both ends come up.
  const double unit = static_cast<double>(generator_()) / static_cast<double>(std::mt19937::max());
  return static_cast<float>(minInclusive +
                            (static_cast<double>(maxInclusive) - minInclusive) * unit);
}

}  // namespace nestfall
