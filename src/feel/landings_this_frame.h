#pragma once

#include <cstdint>
#include <unordered_set>
#include <vector>

#include "platform/core/vector3.h"
#include "round/round_news.h"

namespace nestfall {

/// What a frame's landings and blasts did, gathered from the round's records for a feel that
/// shows it once a frame: their points, where the eggs that stood on the wall before the frame's
/// landings went, whether one was a blast, and the combo the last one reached.
class LandingsThisFrame {
 public:
  void Hear(const LandingRecord& record);
  /// Forgets this frame's, for the next.
  void Clear() { *this = {}; }

  int points = 0;
  /// The eggs that burst or were blasted (they break into pieces), and how many dropped.
  std::vector<GoneEgg> broken;
  int dropped = 0;
  /// Where those eggs stood, summed in the order they went, and how many went.
  Vector3 goneSum;
  int gone = 0;
  bool blasted = false;
  int totalEggDown = 0;
  int comboLevel = 0;

 private:
  /// The eggs this frame's landings placed: they stood on the wall only since then.
  std::unordered_set<std::uint64_t> placed_;
};

}  // namespace nestfall
