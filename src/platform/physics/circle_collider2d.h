#pragma once

#include "platform/physics/collider2d.h"

namespace nestfall {

/// A disc; the radius is in local units and grows with the object's scale.
class CircleCollider2D : public Collider2D {
 public:
  using Collider2D::Collider2D;

  float radius = 0.5f;
};

}  // namespace nestfall
