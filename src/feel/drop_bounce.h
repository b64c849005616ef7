#pragma once

#include "platform/core/behaviour.h"
#include "platform/core/ref.h"

namespace nestfall {

class PopUps;

/// A dropped egg's fall, beside the rules: as it comes down to the bottom of the view it bounces
/// once, a little, and shows the points it scored there, then falls on out of sight. It sits on
/// the falling form of an egg, which collides with nothing and is gone a moment later.
class DropBounce : public Behaviour {
 public:
  using Behaviour::Behaviour;

  /// How far above the bottom edge of the view the egg bounces, world units.
  static constexpr float kAboveBottom = 0.6f;
  /// How much of its speed the bounce gives back.
  static constexpr float kBounce = 0.4f;

  /// The points a dropped egg scores, shown at the bounce; none when 0.
  int points = 0;

  void Start() override;
  void Update() override;
  [[nodiscard]] bool bounced() const { return bounced_; }

 private:
  Ref<PopUps> popUps_;
  bool bounced_ = false;
};

}  // namespace nestfall
