#pragma once

#include <cstddef>
#include <vector>

#include "board/egg_cell.h"

namespace nestfall {

/// Points for each egg that drops.
inline constexpr int kDropPoints = 50;

/// The eggs that hang from no anchor: those not linked to an egg of `anchors` through chains of
/// neighbours closer than `radius`, whatever their kinds, and below `upperLimit`, in board order,
/// kDropPoints each. The anchors stay.
[[nodiscard]] Removal DetachedEggs(const EggCells& cells, const std::vector<std::size_t>& anchors,
                                   float radius, float upperLimit);

/// The endless round's anchor: the highest egg, the first of equals; none on an empty board.
[[nodiscard]] std::vector<std::size_t> HighestEgg(const EggCells& cells);

/// The puzzle round's anchors: every egg whose centre lies above `rowBottom`.
[[nodiscard]] std::vector<std::size_t> TopRowEggs(const EggCells& cells, float rowBottom);

}  // namespace nestfall
