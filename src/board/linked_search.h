#pragma once

#include <cstddef>
#include <vector>

#include "board/egg_cell.h"

namespace nestfall {

/// Marks, in board order from the egg at `from`, every unmarked cell closer than `radius` for
/// which `joins(reached, candidate)` holds, and searches on from each one it marks.
template <class Joins>
void MarkLinkedFrom(const EggCells& cells, std::size_t from, float radius,
                    std::vector<bool>& marked, Joins joins) {
  std::vector<std::size_t> open{from};
  while (!open.empty()) {
    const std::size_t at = open.back();
    open.pop_back();
    for (std::size_t i = 0; i < cells.size(); ++i) {
      if (marked[i] || Distance(cells[i].position, cells[at].position) >= radius) continue;
      if (!joins(cells[at], cells[i])) continue;
      marked[i] = true;
      open.push_back(i);
    }
  }
}

}  // namespace nestfall
