#pragma once

#include <cstdint>
#include <random>

namespace nestfall {

/// The game's one source of random numbers. Seed it for repeatable runs.
class Random {
 public:
  explicit Random(std::uint32_t seed = 0) : generator_(seed) {}
  void Seed(std::uint32_t seed) { generator_.seed(seed); }

  /// A uniform integer from minInclusive up to but not including maxExclusive; minInclusive
  /// when the range is empty.
  int Range(int minInclusive, int maxExclusive);
  /// A uniform float from min to max, both ends included.
  float Range(float minInclusive, float maxInclusive);

 private:
  std::mt19937 generator_;
};

}  // namespace nestfall
