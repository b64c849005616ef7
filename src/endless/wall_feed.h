#pragma once

#include <array>
#include <limits>

namespace nestfall {

// The endless wall's set-up, feed and descent, as rules of their own: how many rows it starts
// with, when more colours and bomb eggs come, and how fast it comes down.

/// Pairs of rows (a wide row and a narrow row) the wall starts with.
inline constexpr int kStartPairs = 3;
/// The colour count a round begins with, and the most colours it brings into play.
inline constexpr int kStartColourCount = 3;
inline constexpr int kMostColours = 8;
/// Scaled seconds between feed ticks.
inline constexpr float kFeedTickSeconds = 0.3f;
/// A pair of rows is fed when the top of the wall has come below this world y.
inline constexpr float kFeedHeight = 6.5f;
/// Fed eggs before the first bomb egg (the upper end excluded).
inline constexpr int kFirstBombFrom = 80;
inline constexpr int kFirstBombTo = 90;

/// When each further colour comes into play, seconds played (both ends can be drawn): the
/// count becomes 4 in the first range, 5 in the second, and so on.
struct UnlockRange {
  float from;
  float to;
};
inline constexpr std::array<UnlockRange, kMostColours - kStartColourCount> kColourUnlocks{{
    {30, 40},
    {100, 140},
    {340, 380},
    {500, 540},
    {800, 900},
}};

/// Fed eggs from one bomb egg to the next, by the colour count: the first row the count does
/// not exceed (the upper end excluded).
struct BombSpacing {
  int upToColours;
  int from;
  int to;
};
inline constexpr std::array<BombSpacing, 3> kBombSpacings{{
    {3, 30, 50},
    {5, 25, 45},
    {std::numeric_limits<int>::max(), 25, 40},
}};

/// The wall's speed, world units per second (negative is down), when its lowest egg stands at
/// world y `lowestY`: it rushes down while high and creeps once its lowest egg nears the cannon.
[[nodiscard]] float DescentSpeedFor(float lowestY);

}  // namespace nestfall
