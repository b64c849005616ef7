/*
 * Picks the eggs that fall by marking outward from the given anchors and taking what stays
 * unmarked below the limit. The two anchor choosers supply the starting indices, one for each kind
 * of round.
 */
#include "board/detached_eggs.h"

#include <limits>

#include "board/linked_search.h"

namespace nestfall {

Removal DetachedEggs(const EggCells& cells, const std::vector<std::size_t>& anchors, float radius,
                     float upperLimit) {
  std::vector<char> held(cells.size(), 0);
  for (const std::size_t anchor : anchors) {
    held[anchor] = 1;
    // The join test accepts every pair, so kind plays no part; the marks carry over from one
    // anchor to the next, which spares later searches the eggs already held.
    MarkLinkedFrom(cells, anchor, radius, held,
                   [](const EggCell&, const EggCell&) { return true; });
  }
  Removal dropped;
  for (std::size_t i = 0; i < cells.size(); ++i) {
    if (!held[i] && cells[i].position.y < upperLimit) {
      dropped.eggs.push_back(i);
      dropped.points += kDropPoints;
    }
  }
  return dropped;
}

std::vector<std::size_t> HighestEgg(const EggCells& cells) {
  std::vector<std::size_t> highest;
  float topY = std::numeric_limits<float>::lowest();
  for (std::size_t i = 0; i < cells.size(); ++i) {
    if (cells[i].position.y > topY) {
      topY = cells[i].position.y;
      highest = {i};
    }
  }
  return highest;
}

std::vector<std::size_t> TopRowEggs(const EggCells& cells, float rowBottom) {
  std::vector<std::size_t> top;
  for (std::size_t i = 0; i < cells.size(); ++i) {
    if (cells[i].position.y > rowBottom) top.push_back(i);
  }
  return top;
}

}  // namespace nestfall
