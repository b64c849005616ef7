#pragma once

#include <cstddef>

#include "board/egg_cell.h"

namespace nestfall {

/// A group bursts when it holds at least this many eggs.
inline constexpr int kMinGroupSize = 3;
/// Points for each egg a match bursts.
inline constexpr int kBurstPoints = 30;

/// Which neighbours a match runs on to, from the egg it has reached.
enum class JoinRule {
  /// The same kind only (the puzzle round).
  kSameKind,
  /// The same kind, a multicolour egg on either side, or anything from an egg with an armed bomb
  /// (the endless round).
  kMulticolourAndBombs,
};

/// The eggs that the egg at `landed` bursts: the group linked to it through neighbours closer
/// than `radius` that `join` lets through. When the group holds at least kMinGroupSize eggs,
/// counted at any height, those below kUpperPlayLimit burst, in board order, kBurstPoints each.
[[nodiscard]] Removal ClusterMatch(const EggCells& cells, std::size_t landed, float radius,
                                   JoinRule join);

/// The group linked to the egg at `landed` as ClusterMatch grows it, whatever its size: a mark
/// per cell, the landed egg's included.
[[nodiscard]] std::vector<bool> LinkedGroup(const EggCells& cells, std::size_t landed, float radius,
                                            JoinRule join);

}  // namespace nestfall
