#pragma once

#include "board/lattice.h"
#include "platform/core/behaviour.h"
#include "platform/core/vector3.h"

namespace nestfall {

/// The flight of a fired puzzle egg: disabled on the flying form until the shot enables it, then
/// every frame it asks the round controller to place the egg, probing back along the last frame's
/// path when the shot touches the wall without a free cell. It has no height limit: a shot that
/// passes the wall sticks in the top row, and one that never lands ends with its lifetime.
class EggAdventureController : public Behaviour {
 public:
  using Behaviour::Behaviour;

  /// A flying egg's collider: as wide as a lattice cell, so that a shot's centre stays a cell's
  /// half-width inside the side walls.
  static constexpr float kShotRadius = kOddRowOffset;

  /// The shot's colour, the same as its EggState's.
  int eggIndex = 0;
  /// The shot's world position at the end of its previous frame step.
  Vector3 prePos;

  void Start() override;
  void Update() override;
};

}  // namespace nestfall
