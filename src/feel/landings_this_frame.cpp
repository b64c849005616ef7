/*
 * Folds each landing record into one frame's totals: counts and points add up, while totalEggDown
 * and comboLevel keep the latest record's values.
 */
#include "feel/landings_this_frame.h"

#include "board/egg_kind.h"

namespace nestfall {

void LandingsThisFrame::Hear(const LandingRecord& record) {
  if (record.placed != 0) placed_.insert(record.placed);
  for (const auto* eggs : {&record.burst, &record.blasted, &record.dropped}) {
    for (const GoneEgg& egg : *eggs) {
      // Eggs placed this frame stay out of goneSum and gone, though broken and dropped still
      // include them.
      if (placed_.contains(egg.serial)) continue;
      goneSum += egg.position;
      ++gone;
    }
  }
  for (const auto* eggs : {&record.burst, &record.blasted}) {
    broken.insert(broken.end(), eggs->begin(), eggs->end());
  }
  dropped += static_cast<int>(record.dropped.size());
  points += record.points;
  blasted = blasted || IsGrenade(record.shotKind);
  totalEggDown = record.totalEggDown;
  comboLevel = record.comboLevel;
}

}  // namespace nestfall
