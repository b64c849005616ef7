#pragma once

#include <functional>
#include <optional>

#include "board/cluster_match.h"
#include "platform/core/vector3.h"
#include "round/placed_eggs.h"

namespace nestfall {

class Engine;

/// What a round shows, in a frame, to whoever aims a shot at it (the aim guide, the autoplayer):
/// whether a shot can be fired, where it starts and flies, the board it meets and how that
/// board's rules run. Each round makes its own, beside its controller.
struct AimView {
  /// A shot can be fired now: an egg is loaded, the cannon takes input, the round is in play.
  bool readyToShoot = false;
  int loadedKind = 0;
  /// Where a fired egg starts, in world units.
  Vector3 firePoint;
  /// The x that an egg's centre bounces back from at each side of the field.
  float leftBounceX = -3.2f;
  float rightBounceX = 3.2f;
  /// Shots above this world y are gone (the endless round's upper play limit).
  float topLimit = 1e9f;
  const EggList* board = nullptr;
  /// How the round's matches run on.
  JoinRule join = JoinRule::kMulticolourAndBombs;
  /// Eggs above this world y hang from the ceiling (the puzzle round's top row); without it the
  /// wall hangs from its highest egg (the endless round).
  std::optional<float> topRowBottom;
};

/// How to look at a round: its view this frame, or nothing when it is not running.
using LookAtRound = std::function<std::optional<AimView>(Engine&)>;

}  // namespace nestfall
