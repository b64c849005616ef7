#pragma once

#include <cstddef>
#include <vector>

#include "board/cell_buckets.h"
#include "board/egg_cell.h"

namespace nestfall {

/// Every cell, for a search that reaches few eggs (a match): cheaper than sorting the wall into
/// CellBuckets first.
struct EveryCell {
  std::size_t count;

  template <class Visit>
  void ForEachNear(Vector3 /*at*/, Visit&& visit) const {
    for (std::size_t i = 0; i < count; ++i) visit(i);
  }
};

/// Marks, from the egg at `from`, every unmarked cell closer than `radius` for which
/// `joins(reached, candidate)` holds, and searches on from each one: the one linked search both
/// a match and the drop of detached eggs run. `near` offers the candidates around a reached egg
/// (EveryCell, or CellBuckets of these cells made with this radius); the marks do not depend on
/// the order in which the eggs are reached, since a step depends only on its two eggs. An
/// explicit stack, so a wall of any size cannot run out of call stack.
template <class Near, class Joins>
void MarkLinkedFrom(const EggCells& cells, const Near& near, std::size_t from, float radius,
                    std::vector<char>& marked, Joins joins) {
  std::vector<std::size_t> toSearch{from};
  while (!toSearch.empty()) {
    const EggCell& reached = cells[toSearch.back()];
    toSearch.pop_back();
    near.ForEachNear(reached.position, [&](std::size_t i) {
      if (marked[i] || Distance(cells[i].position, reached.position) >= radius) return;
      if (!joins(reached, cells[i])) return;
      marked[i] = 1;
      toSearch.push_back(i);
    });
  }
}

}  // namespace nestfall
