#pragma once

namespace nestfall {

/// The most stars a level gives.
inline constexpr int kMostStars = 3;

/// The stars a clear after `shots` shots earns: three with fewer than `forStar3` shots, else two
/// with fewer than `forStar2`, else one.
[[nodiscard]] constexpr int StarsFor(int shots, int forStar2, int forStar3) {
  if (shots < forStar3) return 3;
  if (shots < forStar2) return 2;
  return 1;
}

}  // namespace nestfall
