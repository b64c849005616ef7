#pragma once

#include "platform/core/component.h"
#include "platform/core/vector3.h"

namespace nestfall {

/// Base of the 2D colliders. Fields may be changed at any time; the simulation picks the change
/// up at its next step. A collider on an object without a Rigidbody2D is static.
class Collider2D : public Component {
 public:
  explicit Collider2D(GameObject& owner);
  ~Collider2D() override;

  bool enabled = true;
  /// A trigger detects overlaps but does not collide.
  bool isTrigger = false;
  /// Restitution: 0 stops dead, 1 bounces back without loss.
  float bounciness = 0;
  float friction = 0.4f;
  /// In the object's local space.
  Vector2 offset;

  void OnDestroy() override;
};

}  // namespace nestfall
