#pragma once

#include "round/shot_flight.h"

namespace nestfall {

/// The flight of a fired colour or multicolour egg in the endless round. Every frame it asks the
/// round controller for a landing and removes the shot once it has been placed or has left the
/// top of the play field.
class EggController : public EggFlight {
 public:
  using EggFlight::EggFlight;

  /// Radius of an endless shot's disc; its centre bounces back this far from a wall.
  static constexpr float kEndlessShotRadius = 0.3f;

  void Update() override;
};

}  // namespace nestfall
