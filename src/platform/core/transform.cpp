/*
 * Keeps each transform's local values and derives its world placement from them on demand. Setters
 * store a local value and mark the subtree stale; the next read pulls fresh placements down from
 * the root and caches them. World setters convert their argument through the parent and then use
 * the local setters, so the local values remain the only source. Cosine and sine are cached
 * separately and worked out only when a child, a point conversion or up() needs them.
 */
#include "platform/core/transform.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <numbers>

#include "platform/core/game_object.h"

namespace nestfall {
namespace {

float Radians(float degrees) { return degrees * std::numbers::pi_v<float> / 180.0f; }

Vector3 RotatedBy(Vector3 v, float c, float s) {
  return {v.x * c - v.y * s, v.x * s + v.y * c, v.z};
}

Vector3 Rotated(Vector3 v, float degrees) {
  const float radians = Radians(degrees);
  return RotatedBy(v, std::cos(radians), std::sin(radians));
}

Vector3 Scaled(Vector3 v, Vector3 scale) { return {v.x * scale.x, v.y * scale.y, v.z * scale.z}; }

Vector3 Unscaled(Vector3 v, Vector3 scale) {
  // An axis scaled to 0 cannot be undone; it gives 0 instead of an infinity or NaN that would
  // spread into local values.
  auto divide = [](float value, float by) { return by == 0 ? 0 : value / by; };
  return {divide(v.x, scale.x), divide(v.y, scale.y), divide(v.z, scale.z)};
}

// std::bit_cast is missing from the libc++ the browser build uses.
std::uint32_t BitsOf(float value) {
  std::uint32_t bits = 0;
  std::memcpy(&bits, &value, sizeof bits);
  return bits;
}

}  // namespace

void Transform::SetLocalPosition(Vector3 position) {
  localPosition_ = position;
  MarkWorldStale();
}

void Transform::SetLocalRotation(float degrees) {
  localRotation_ = degrees;
  MarkWorldStale();
}

void Transform::SetLocalScale(Vector3 scale) {
  localScale_ = scale;
  MarkWorldStale();
}

void Transform::MarkWorldStale() {
  if (worldStale_) return;
  worldStale_ = true;
  for (Transform* child : children_) child->MarkWorldStale();
}

// The same float operations, in the same order, as walking the parents on every read did, so
// placements (and what is drawn and dumped from them) come out bit for bit as before.
const Transform::WorldPlacement& Transform::worldPlacement() const {
  if (!worldStale_) return world_;
  const float previousRotation = world_.rotation;
  if (parent_) {
    // Recurses up to the nearest fresh ancestor and refreshes everything on the way, so a fresh
    // transform never sits below a stale one. MarkWorldStale relies on that when it stops early.
    const WorldPlacement& above = parent_->turnedWorldPlacement();
    world_.position =
        above.position + RotatedBy(Scaled(localPosition_, above.scale), above.cosine, above.sine);
    // Degrees add up without wrapping: a parent at 350 and a local 20 give 370.
    world_.rotation = above.rotation + localRotation_;
    world_.scale = Scaled(localScale_, above.scale);
  } else {
    world_.position = localPosition_;
    world_.rotation = localRotation_;
    world_.scale = localScale_;
  }
  // Bits, not ==: the sine of -0 is -0.
  if (BitsOf(world_.rotation) != BitsOf(previousRotation)) {
    turnStale_ = true;
  }
  worldStale_ = false;
  return world_;
}

const Transform::WorldPlacement& Transform::turnedWorldPlacement() const {
  worldPlacement();
  if (turnStale_) {
    const float radians = Radians(world_.rotation);
    world_.cosine = std::cos(radians);
    world_.sine = std::sin(radians);
    turnStale_ = false;
  }
  return world_;
}

Vector3 Transform::position() const { return worldPlacement().position; }

void Transform::SetPosition(Vector3 worldPosition) {
  SetLocalPosition(parent_ ? parent_->InverseTransformPoint(worldPosition) : worldPosition);
}

float Transform::rotation() const { return worldPlacement().rotation; }

void Transform::SetRotation(float worldDegrees) {
  // Under a parent turned to 90, a world rotation of 30 is stored as -60.
  SetLocalRotation(parent_ ? worldDegrees - parent_->rotation() : worldDegrees);
}

Vector3 Transform::lossyScale() const { return worldPlacement().scale; }

Vector3 Transform::up() const {
  const WorldPlacement& placement = turnedWorldPlacement();
  return RotatedBy({0, 1, 0}, placement.cosine, placement.sine);
}

Vector3 Transform::TransformPoint(Vector3 local) const {
  const WorldPlacement& placement = turnedWorldPlacement();
  return placement.position +
         RotatedBy(Scaled(local, placement.scale), placement.cosine, placement.sine);
}

Vector3 Transform::InverseTransformPoint(Vector3 world) const {
  // Undoes TransformPoint in reverse order: position, turn, scale. With position (5, 0), rotation
  // 90 and scale 2, local (1, 0) maps to world (5, 2); back again, (0, 2) turns to (2, 0) and
  // divides to (1, 0), up to rounding.
  return Unscaled(Rotated(world - position(), -rotation()), lossyScale());
}

void Transform::SetParent(Transform* newParent, bool keepWorldPosition) {
  if (newParent == parent_) return;
  for (Transform* ancestor = newParent; ancestor; ancestor = ancestor->parent_) {
    if (ancestor == this) return;  // would make a cycle
  }
  // Read before the parent changes, since afterwards the same calls would answer relative to the
  // new parent.
  const Vector3 worldPosition = position();
  const float worldRotation = rotation();
  const Vector3 worldScale = lossyScale();
  if (parent_) std::erase(parent_->children_, this);
  parent_ = newParent;
  if (parent_) parent_->children_.push_back(this);
  MarkWorldStale();
  // Without this the local values stay as they are, and the object takes its place relative to the
  // new parent.
  if (keepWorldPosition) {
    SetPosition(worldPosition);
    SetRotation(worldRotation);
    SetLocalScale(parent_ ? Unscaled(worldScale, parent_->lossyScale()) : worldScale);
  }
}

Transform* Transform::Find(std::string_view childName) const {
  for (Transform* child : children_) {
    if (child->gameObject().name() == childName) return child;
  }
  return nullptr;
}

}  // namespace nestfall
