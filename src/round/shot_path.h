#pragma once

#include <optional>
#include <vector>

#include "platform/core/vector3.h"

namespace nestfall {

/// The field a shot flies in: the x its centre bounces back from at each side, the height above
/// which it is gone, and the placed eggs' world positions.
struct ShotField {
  float leftBounceX = -3.2f;
  float rightBounceX = 3.2f;
  float topLimit = 1e9f;
  std::vector<Vector3> eggs;
};

/// The straight path of a shot with its wall bounces: the corners from the start to the end, and
/// the egg the shot meets first (an index into the field's eggs), if it meets one.
struct ShotPath {
  std::vector<Vector3> corners;
  std::optional<std::size_t> firstEgg;
};

/// Follows a shot from `start` along `direction` (need not be unit length), mirroring it at each
/// side, until its centre comes within `reach` of an egg, passes the top limit or has flown
/// `longest` units. The last corner is where it stops.
[[nodiscard]] ShotPath TraceShotPath(const ShotField& field, Vector3 start, Vector3 direction,
                                     float reach, float longest = 40);

}  // namespace nestfall
