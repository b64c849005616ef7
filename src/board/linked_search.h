#pragma once

#include <cstddef>
#include <vector>

#include "board/cell_buckets.h"
#include "board/egg_cell.h"

namespace nestfall {

/// Marks, from the egg at `from`, every unmarked cell closer than `radius` for which
/// `joins(reached, candidate)` holds, and searches on from each one: the one linked search both
/// a match and the drop of detached eggs run. The neighbours are found through `buckets` of these
/// cells made with this radius; the marks do not depend on the order in which the eggs are
/// reached, since a step depends only on its two eggs. An explicit stack, so a wall of any size
/// cannot run out of call stack.
template <class Joins>
void MarkLinkedFrom(const EggCells& cells, const CellBuckets& buckets, std::size_t from,
                    float radius, std::vector<char>& marked, Joins joins) {
  std::vector<std::size_t> toSearch{from};
  while (!toSearch.empty()) {
    const EggCell& reached = cells[toSearch.back()];
    toSearch.pop_back();
    buckets.ForEachNear(reached.position, [&](std::size_t i) {
      if (marked[i] || Distance(cells[i].position, reached.position) >= radius) return;
      if (!joins(reached, cells[i])) return;
      marked[i] = 1;
      toSearch.push_back(i);
    });
  }
}

}  // namespace nestfall
