#pragma once

#include <box2d/box2d.h>

#include <cmath>

#include "platform/physics/rigidbody2d.h"

// What the physics files share when they speak to Box2D; private to this folder.
namespace nestfall::box2d_terms {

inline b2BodyType ToBox2D(BodyType2D type) {
  switch (type) {
    case BodyType2D::kKinematic:
      return b2_kinematicBody;
    case BodyType2D::kStatic:
      return b2_staticBody;
    case BodyType2D::kDynamic:
      break;
  }
  return b2_dynamicBody;
}

// Box2D asserts on a non-finite value, so each one is turned away before it gets there.
template <class Vector>
bool Finite(Vector v) {
  return std::isfinite(v.x) && std::isfinite(v.y);
}

}  // namespace nestfall::box2d_terms
