#pragma once

#include <cstddef>
#include <vector>

#include "platform/core/vector3.h"

namespace nestfall {

/// A board egg as the rules see it: where it is, its kind, and whether it carries an armed bomb.
struct EggCell {
  Vector3 position;
  int kind = 0;
  bool bomb = false;
};
using EggCells = std::vector<EggCell>;

/// What a rule takes off the board: indices into the cells it was given, in their order, and
/// the points they score.
struct Removal {
  std::vector<std::size_t> eggs;
  int points = 0;
};

}  // namespace nestfall
