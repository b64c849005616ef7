#pragma once

#include "board/lattice.h"
#include "round/shot_flight.h"

namespace nestfall {

/// The flight of a fired puzzle egg: every frame it asks the round controller to place the egg,
/// probing back along the last frame's path when the shot touches the wall without a free cell.
/// It has no height limit: a shot that passes the wall sticks in the top row, and one that never
/// lands ends with its lifetime.
class EggAdventureController : public EggFlight {
 public:
  using EggFlight::EggFlight;

  /// A puzzle shot's collider: as wide as a lattice cell, so that a shot's centre stays a cell's
  /// half-width inside the side walls.
  static constexpr float kPuzzleShotRadius = kOddRowOffset;

  void Update() override;
};

}  // namespace nestfall
