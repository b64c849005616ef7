#pragma once

#include <string>
#include <string_view>

#include "shell/level_star_record.h"

namespace nestfall {

// Two games running on one data folder (two windows, a game left open while another starts)
// each hold the progress in memory and write it back. Progress that only grows is never written
// back as it stands: each write meets, inside its own transaction, what the store holds then,
// and stores the better of the two; a game also takes up what others stored when a scene loads.
// Both follow this rule:
//
// - levels cleared: the higher of the two, so that 26 (every level cleared) stays 26;
// - the best score: the higher of the two;
// - the level stars: every level either side holds, each with the higher count, the levels in
//   the order they first got entries: the stored record's own order first, then the levels
//   only this game holds, in its order.
//
// Settings (the sound switch, the review values) do not merge: the last writer wins.

[[nodiscard]] int MergedLevelCleared(int stored, int ours);
[[nodiscard]] int MergedBestScore(int stored, int ours);
[[nodiscard]] LevelStars MergedLevelStars(const LevelStars& stored, const LevelStars& ours);
/// The same rule on two stored level-star records ("1:3,2:1").
[[nodiscard]] std::string MergedLevelStarRecord(std::string_view stored, std::string_view ours);

}  // namespace nestfall
