#pragma once

#include <string_view>
#include <vector>

#include "platform/core/vector3.h"

namespace nestfall {

class GameObject;

/// Position, rotation about z (degrees, counter-clockwise) and scale of a game object, relative
/// to its parent. World values are computed through the parents on every read.
class Transform {
 public:
  explicit Transform(GameObject& owner) : owner_(owner) {}
  Transform(const Transform&) = delete;
  Transform& operator=(const Transform&) = delete;

  [[nodiscard]] GameObject& gameObject() const { return owner_; }

  [[nodiscard]] Vector3 localPosition() const { return localPosition_; }
  void SetLocalPosition(Vector3 position) { localPosition_ = position; }
  [[nodiscard]] float localRotation() const { return localRotation_; }
  void SetLocalRotation(float degrees) { localRotation_ = degrees; }
  [[nodiscard]] Vector3 localScale() const { return localScale_; }
  void SetLocalScale(Vector3 scale) { localScale_ = scale; }

  [[nodiscard]] Vector3 position() const;
  void SetPosition(Vector3 worldPosition);
  [[nodiscard]] float rotation() const;
  void SetRotation(float worldDegrees);
  [[nodiscard]] Vector3 lossyScale() const;
  /// The unit vector that local +y points along in the world.
  [[nodiscard]] Vector3 up() const;

  [[nodiscard]] Vector3 TransformPoint(Vector3 local) const;
  [[nodiscard]] Vector3 InverseTransformPoint(Vector3 world) const;

  [[nodiscard]] Transform* parent() const { return parent_; }
  /// Re-parents; by default the world position, rotation and scale stay as they were.
  void SetParent(Transform* newParent, bool keepWorldPosition = true);
  [[nodiscard]] const std::vector<Transform*>& children() const { return children_; }
  /// The first direct child with this name, or nullptr.
  [[nodiscard]] Transform* Find(std::string_view childName) const;

 private:
  GameObject& owner_;
  Vector3 localPosition_;
  float localRotation_ = 0;
  Vector3 localScale_{1, 1, 1};
  Transform* parent_ = nullptr;
  std::vector<Transform*> children_;
};

}  // namespace nestfall
