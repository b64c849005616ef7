#include "feel/landings_this_frame.h"

#include "board/egg_kind.h"

namespace nestfall {

void LandingsThisFrame::Hear(const LandingRecord& record) {
  if (record.placed != 0) placed_.insert(record.placed);
  for (const auto* eggs : {&record.burst, &record.blasted, &record.dropped}) {
    for (const GoneEgg& egg : *eggs) {
      if (placed_.contains(egg.serial)) continue;
      goneSum += egg.position;
      ++gone;
    }
  }
  points += record.points;
  blasted = blasted || IsGrenade(record.shotKind);
  totalEggDown = record.totalEggDown;
  comboLevel = record.comboLevel;
}

}  // namespace nestfall
