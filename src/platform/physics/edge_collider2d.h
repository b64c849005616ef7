#pragma once

#include <vector>

#include "platform/core/vector3.h"
#include "platform/physics/collider2d.h"

namespace nestfall {

/// An open line through `points` (local space, at least two), solid from both sides.
class EdgeCollider2D : public Collider2D {
 public:
  using Collider2D::Collider2D;

  std::vector<Vector2> points{{-0.5f, 0}, {0.5f, 0}};
};

}  // namespace nestfall
