/*
 * Traces a shot leg by leg: each leg runs to the nearest side or limit, ends early at the closest
 * egg, and otherwise flips the sideways direction for the next.
 */
#include "round/shot_path.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "board/landing.h"

namespace nestfall {

ShotPath TraceShotPath(const ShotField& field, Vector3 start, Vector3 direction, float reach,
                       float longest) {
  ShotPath path;
  const float length = std::hypot(direction.x, direction.y);
  if (length == 0) return path;
  Vector3 dir{direction.x / length, direction.y / length, 0};
  Vector3 at{start.x, start.y, start.z};
  path.corners.push_back(at);
  float left = longest;
  while (left > 0) {
    // How far to the side the shot is heading for, and to the top limit.
    float leg = left;
    // Both terms are negative when heading left, so the quotient is a positive distance along the
    // unit direction.
    if (dir.x < 0) leg = std::min(leg, (field.leftBounceX - at.x) / dir.x);
    if (dir.x > 0) leg = std::min(leg, (field.rightBounceX - at.x) / dir.x);
    if (dir.y > 0) leg = std::min(leg, (field.topLimit - at.y) / dir.y);
    // A start already past a side would give a negative leg; at zero it turns round on the spot.
    leg = std::max(leg, 0.0f);

    float meet = std::numeric_limits<float>::max();
    for (std::size_t i = 0; i < field.eggs.size(); ++i) {
      const Vector3 egg = field.eggs[i];
      const auto t = MeetingFraction(at, dir, {egg.x, egg.y, at.z}, reach, leg);
      if (t && *t <= leg && *t < meet) {
        meet = *t;
        path.firstEgg = i;
      }
    }
    if (path.firstEgg) {
      path.corners.push_back(at + dir * meet);
      return path;
    }
    at += dir * leg;
    path.corners.push_back(at);
    left -= leg;
    // Rounding can leave the point just short of the side, which without this margin would end the
    // path there.
    const bool atSide = at.x <= field.leftBounceX + 1e-4f || at.x >= field.rightBounceX - 1e-4f;
    if (dir.y > 0 && at.y >= field.topLimit - 1e-4f) return path;
    if (!atSide) return path;
    dir.x = -dir.x;
  }
  return path;
}

}  // namespace nestfall
