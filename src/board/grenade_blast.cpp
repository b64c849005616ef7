/*
 * Tests a grenade's contact and picks the eggs its blast takes, both by distance from one point;
 * neither touches the board, so the caller removes the eggs and adds the points.
 */
#include "board/grenade_blast.h"

#include <algorithm>

namespace nestfall {

bool GrenadeTouches(const EggCells& cells, Vector3 at) {
  return std::any_of(cells.begin(), cells.end(), [at](const EggCell& egg) {
    return Distance(egg.position, at) <= kGrenadeContact;
  });
}

Removal GrenadeBlast(const EggCells& cells, Vector3 at) {
  Removal blasted;
  for (std::size_t i = 0; i < cells.size(); ++i) {
    const Vector3 position = cells[i].position;
    if (Distance(position, at) < kBlastRadius && position.y < kUpperPlayLimit) {
      blasted.eggs.push_back(i);
      blasted.points += kBlastPoints;
    }
  }
  return blasted;
}

}  // namespace nestfall
