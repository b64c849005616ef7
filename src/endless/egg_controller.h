#pragma once

#include "platform/core/behaviour.h"
#include "platform/core/vector3.h"

namespace nestfall {

/// The flight of a fired colour or multicolour egg in the endless round. Disabled while the egg
/// sits in the cannon; the shot enables it. Every frame it asks the round controller for a
/// landing and removes the shot once it has been placed or has left the top of the play field.
class EggController : public Behaviour {
 public:
  using Behaviour::Behaviour;

  /// Where along the last frame's path the probes look, as fractions from the previous position
  /// toward the current one: from kFirstProbe down by kProbeStep while above 0.
  static constexpr float kFirstProbe = 0.9f;
  static constexpr float kProbeStep = 0.1f;

  /// Radius of a shot's disc; an egg's centre bounces back this far from a wall.
  static constexpr float kShotRadius = 0.3f;

  /// The kind of this shot, the same as its EggState's; passed to every landing request.
  int eggIndex = 0;
  /// World position at the end of the previous frame step.
  Vector3 prePos;

  void Start() override;
  void Update() override;

 private:
  /// Retries the landing along the last frame's path; true when the shot was placed.
  [[nodiscard]] bool ProbePath(Vector3 current) const;
};

}  // namespace nestfall
