/*
 * Grows the group of eggs linked to a landed one and, when it is big enough, lists the eggs to
 * burst with their points.
 */
#include "board/cluster_match.h"

#include <algorithm>

#include "board/egg_kind.h"
#include "board/lattice.h"
#include "board/linked_search.h"

namespace nestfall {
namespace {

// Bombs join one way only: under kMulticolourAndBombs an armed egg of kind 2 passes the match to
// an unarmed kind 5, but not the reverse.
bool Joins(JoinRule join, const EggCell& from, const EggCell& to) {
  if (to.kind == from.kind) return true;
  if (join == JoinRule::kSameKind) return false;
  return from.kind == kMultiColorEgg || to.kind == kMultiColorEgg || from.bomb;
}

}  // namespace

std::vector<bool> LinkedGroup(const EggCells& cells, std::size_t landed, float radius,
                              JoinRule join) {
  std::vector<char> marked(cells.size(), 0);
  // `landed` must be a valid index, so `cells` cannot be empty.
  marked[landed] = 1;
  MarkLinkedFrom(cells, EveryCell{cells.size()}, landed, radius, marked,
                 [join](const EggCell& from, const EggCell& to) { return Joins(join, from, to); });
  return {marked.begin(), marked.end()};
}

Removal ClusterMatch(const EggCells& cells, std::size_t landed, float radius, JoinRule join) {
  const std::vector<bool> group = LinkedGroup(cells, landed, radius, join);
  Removal burst;
  if (std::count(group.begin(), group.end(), true) < kMinGroupSize) return burst;
  for (std::size_t i = 0; i < cells.size(); ++i) {
    // A group of three with one egg at or above the limit still bursts the other two, for 60
    // points.
    if (group[i] && cells[i].position.y < kUpperPlayLimit) {
      burst.eggs.push_back(i);
      burst.points += kBurstPoints;
    }
  }
  return burst;
}

}  // namespace nestfall
