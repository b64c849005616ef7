#pragma once

#include <array>

namespace nestfall {

/// The highest combo level; the levels run from 1 to kTopComboLevel.
inline constexpr int kTopComboLevel = 7;

/// The combo level of one shot from `totalEggDown`, the eggs it removed (burst plus dropped):
/// the level of the first bound, from the top, that the count exceeds; 0, no combo, for 3 or
/// fewer.
[[nodiscard]] constexpr int ComboLevelFor(int totalEggDown) {
  constexpr std::array<int, kTopComboLevel> kMoreThan{3, 5, 8, 10, 12, 15, 20};
  for (int level = kTopComboLevel; level >= 1; --level) {
    if (totalEggDown > kMoreThan[level - 1]) return level;
  }
  return 0;
}

}  // namespace nestfall
