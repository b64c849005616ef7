#pragma once

#include <string>
#include <vector>

namespace nestfall::testing {

/// The eggs one shot removed and the combo level they earn (0: no combo sound), at every bound.
struct ComboCase {
  int totalEggDown;
  int level;
};

inline const std::vector<ComboCase> kComboCases = {
    {3, 0},  {4, 1},  {5, 1},  {6, 2},  {8, 2},  {9, 3},  {10, 3},
    {11, 4}, {12, 4}, {13, 5}, {15, 5}, {16, 6}, {20, 6}, {21, 7},
};

/// The audio source of a combo level's sound, as the controllers' fields name it.
[[nodiscard]] inline std::string ComboSound(int level) {
  return "soundComboLevel" + std::to_string(level);
}

}  // namespace nestfall::testing
