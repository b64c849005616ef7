#include "platform/core/transform.h"

#include <algorithm>
#include <numbers>

#include "platform/core/game_object.h"

namespace nestfall {
namespace {

Vector3 Rotated(Vector3 v, float degrees) {
  const float radians = degrees * std::numbers::pi_v<float> / 180.0f;
  const float c = std::cos(radians);
  const float s = std::sin(radians);
  return {v.x * c - v.y * s, v.x * s + v.y * c, v.z};
}

Vector3 Scaled(Vector3 v, Vector3 scale) { return {v.x * scale.x, v.y * scale.y, v.z * scale.z}; }

Vector3 Unscaled(Vector3 v, Vector3 scale) {
  auto divide = [](float value, float by) { return by == 0 ? 0 : value / by; };
  return {divide(v.x, scale.x), divide(v.y, scale.y), divide(v.z, scale.z)};
}

}  // namespace

Vector3 Transform::position() const {
  return parent_ ? parent_->TransformPoint(localPosition_) : localPosition_;
}

void Transform::SetPosition(Vector3 worldPosition) {
  localPosition_ = parent_ ? parent_->InverseTransformPoint(worldPosition) : worldPosition;
}

float Transform::rotation() const {
  return parent_ ? parent_->rotation() + localRotation_ : localRotation_;
}

void Transform::SetRotation(float worldDegrees) {
  localRotation_ = parent_ ? worldDegrees - parent_->rotation() : worldDegrees;
}

Vector3 Transform::lossyScale() const {
  return parent_ ? Scaled(localScale_, parent_->lossyScale()) : localScale_;
}

Vector3 Transform::up() const { return Rotated({0, 1, 0}, rotation()); }

Vector3 Transform::TransformPoint(Vector3 local) const {
  return position() + Rotated(Scaled(local, lossyScale()), rotation());
}

Vector3 Transform::InverseTransformPoint(Vector3 world) const {
  return Unscaled(Rotated(world - position(), -rotation()), lossyScale());
}

void Transform::SetParent(Transform* newParent, bool keepWorldPosition) {
  if (newParent == parent_) return;
  for (Transform* ancestor = newParent; ancestor; ancestor = ancestor->parent_) {
    if (ancestor == this) return;  // would make a cycle
  }
  const Vector3 worldPosition = position();
  const float worldRotation = rotation();
  const Vector3 worldScale = lossyScale();
  if (parent_) std::erase(parent_->children_, this);
  parent_ = newParent;
  if (parent_) parent_->children_.push_back(this);
  if (keepWorldPosition) {
    SetPosition(worldPosition);
    SetRotation(worldRotation);
    localScale_ = parent_ ? Unscaled(worldScale, parent_->lossyScale()) : worldScale;
  }
}

Transform* Transform::Find(std::string_view childName) const {
  for (Transform* child : children_) {
    if (child->gameObject().name() == childName) return child;
  }
  return nullptr;
}

}  // namespace nestfall
