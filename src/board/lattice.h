#pragma once

#include <array>

#include "platform/core/vector3.h"

namespace nestfall {

// The hexagonal lattice of the wall, in world units.

/// Horizontal distance between neighbouring cells of one row.
inline constexpr float kColumnPitch = 0.7f;
/// Vertical distance between rows.
inline constexpr float kRowPitch = 0.624f;
/// Horizontal shift of every second row: half a column pitch.
inline constexpr float kOddRowOffset = 0.35f;
/// Two eggs are neighbours when their centres are less than this apart; it takes exactly the six
/// cells around an egg, the next ring being at least 1.248 away.
inline constexpr float kNeighbourRadius = 0.9f;
/// World y above which eggs are neither removed nor scored, and endless shots are discarded.
inline constexpr float kUpperPlayLimit = 9.1f;
/// An egg reaches the danger line when its centre is less than this above it.
inline constexpr float kDangerLineMargin = 0.35f;
/// Cells of a wide row (x = 0.7 k) and of a narrow row (x = 0.35 + 0.7 k).
inline constexpr int kWideRowCells = 9;
inline constexpr int kNarrowRowCells = 8;

/// The six neighbour cells of the cell centred at `centre`, in the order a landing tries them:
/// left, right, upper right, upper left, lower left, lower right.
[[nodiscard]] constexpr std::array<Vector3, 6> NeighbourCells(Vector3 centre) {
  return {
      centre + Vector3(-kColumnPitch, 0),           centre + Vector3(kColumnPitch, 0),
      centre + Vector3(kOddRowOffset, kRowPitch),   centre + Vector3(-kOddRowOffset, kRowPitch),
      centre + Vector3(-kOddRowOffset, -kRowPitch), centre + Vector3(kOddRowOffset, -kRowPitch)};
}

}  // namespace nestfall
