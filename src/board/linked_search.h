#pragma once

#include <cstddef>
#include <vector>

#include "board/egg_cell.h"

namespace nestfall {

/// Marks, in board order from the egg at `from`, every unmarked cell closer than `radius` for
/// which `joins(reached, candidate)` holds, and searches on from each one at once, depth first:
/// the wall is marked in few passes over it.
template <class Joins>
void MarkLinkedFrom(const EggCells& cells, std::size_t from, float radius,
                    std::vector<char>& marked, Joins joins) {
  auto search = [&cells, &marked, radius, &joins](auto& self, const EggCell& reached) -> void {
    // Locals, so that the marks written and the recursion do not make every step reload them.
    const EggCell* const board = cells.data();
    const std::size_t count = cells.size();
    char* const marks = marked.data();
    const Vector3 centre = reached.position;
    const float reach = radius;
    for (std::size_t i = 0; i < count; ++i) {
      if (marks[i] || Distance(board[i].position, centre) >= reach) continue;
      if (!joins(reached, board[i])) continue;
      marks[i] = 1;
      self(self, board[i]);
    }
  };
  search(search, cells[from]);
}

}  // namespace nestfall
