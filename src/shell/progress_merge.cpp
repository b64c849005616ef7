/*
 * Combines stored progress with a game's own so that neither side's higher value is lost.
 */
#include "shell/progress_merge.h"

#include <algorithm>

namespace nestfall {

int MergedLevelCleared(int stored, int ours) { return std::max(stored, ours); }

int MergedBestScore(int stored, int ours) { return std::max(stored, ours); }

// Stored 1:3,2:1 with ours 4:2,2:3 gives 1:3,2:3,4:2: level 2 rises in place and level 4 is
// appended. The search covers `merged`, so a level repeated in `ours` gets no second entry.
LevelStars MergedLevelStars(const LevelStars& stored, const LevelStars& ours) {
  LevelStars merged = stored;
  for (const auto& [level, stars] : ours) {
    const auto known =
        std::find_if(merged.begin(), merged.end(),
                     [level = level](const auto& entry) { return entry.first == level; });
    if (known == merged.end()) {
      merged.emplace_back(level, stars);
    } else {
      known->second = std::max(known->second, stars);
    }
  }
  return merged;
}

std::string MergedLevelStarRecord(std::string_view stored, std::string_view ours) {
  return WriteLevelStarRecord(
      MergedLevelStars(ReadLevelStarRecord(stored).stars, ReadLevelStarRecord(ours).stars));
}

}  // namespace nestfall
