/*
 * Turns the stored text of stars per level into a list and back. Reading keeps what it can of a
 * damaged record and clears wellFormed, so the caller learns that the text was not clean.
 */
#include "shell/level_star_record.h"

#include <algorithm>
#include <optional>

#include "platform/core/text.h"

namespace nestfall {

ReadLevelStars ReadLevelStarRecord(std::string_view record) {
  ReadLevelStars read;
  if (record.empty()) return read;
  for (std::string_view entry : Split(record, ',')) {
    const std::vector<std::string_view> pieces = Split(entry, ':');
    const std::optional<int> level = ParseInt(pieces[0]);
    // An entry without a colon is one piece, so the count is taken only when a second piece
    // exists.
    const std::optional<int> stars = pieces.size() >= 2 ? ParseInt(pieces[1]) : std::nullopt;
    if (!level || !stars) {
      read.wellFormed = false;
      continue;
    }
    const auto known = std::find_if(read.stars.begin(), read.stars.end(),
                                    [&](const auto& pair) { return pair.first == *level; });
    if (known != read.stars.end()) {
      read.wellFormed = false;
      // For "2:1,2:3" level 2 keeps its first place in the list and ends with 3 stars.
      known->second = std::max(known->second, *stars);
      continue;
    }
    read.stars.emplace_back(*level, *stars);
  }
  return read;
}

std::string WriteLevelStarRecord(const LevelStars& stars) {
  std::string record;
  for (std::size_t i = 0; i < stars.size(); ++i) {
    if (i > 0) record += ',';
    record += std::to_string(stars[i].first);
    record += ':';
    record += std::to_string(stars[i].second);
  }
  return record;
}

}  // namespace nestfall
