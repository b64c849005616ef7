#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace nestfall {

/// Stars per cleared level, in the order the levels first got their entries.
using LevelStars = std::vector<std::pair<int, int>>;

struct ReadLevelStars {
  LevelStars stars;
  /// False when some entry was not a level:stars pair or repeated a level.
  bool wellFormed = true;
};

/// The stored level-star record "1:3,2:1,4:2" as written by WriteLevelStarRecord; empty for no
/// entries. Entries that do not parse are skipped, and a repeated level keeps its best count.
[[nodiscard]] ReadLevelStars ReadLevelStarRecord(std::string_view record);

/// The record of `stars`: each level, ":", its count, joined by ",".
[[nodiscard]] std::string WriteLevelStarRecord(const LevelStars& stars);

}  // namespace nestfall
