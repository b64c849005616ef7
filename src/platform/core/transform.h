#pragma once

#include <string_view>
#include <vector>

#include "platform/core/vector3.h"

namespace nestfall {

class GameObject;

/// Position, rotation about z (degrees, counter-clockwise) and scale of a game object, relative
/// to its parent. World values are kept from the last read and worked out again, through the
/// parents, only after this transform or one above it has changed.
class Transform {
 public:
  explicit Transform(GameObject& owner) : owner_(owner) {}
  Transform(const Transform&) = delete;
  Transform& operator=(const Transform&) = delete;

  [[nodiscard]] GameObject& gameObject() const { return owner_; }

  [[nodiscard]] Vector3 localPosition() const { return localPosition_; }
  void SetLocalPosition(Vector3 position);
  [[nodiscard]] float localRotation() const { return localRotation_; }
  void SetLocalRotation(float degrees);
  [[nodiscard]] Vector3 localScale() const { return localScale_; }
  void SetLocalScale(Vector3 scale);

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
  struct WorldPlacement {
    Vector3 position;
    float rotation = 0;
    Vector3 scale{1, 1, 1};
    // Of the world rotation, so children and up() need no trigonometry of their own.
    float cosine = 1;
    float sine = 0;
  };

  /// Marks this transform and everything below it for working out again.
  void MarkWorldStale();
  const WorldPlacement& worldPlacement() const;
  /// The placement with the cosine and sine of its rotation worked out too.
  const WorldPlacement& turnedWorldPlacement() const;

  GameObject& owner_;
  Vector3 localPosition_;
  float localRotation_ = 0;
  Vector3 localScale_{1, 1, 1};
  Transform* parent_ = nullptr;
  std::vector<Transform*> children_;
  mutable WorldPlacement world_;
  // When set, every transform below is set too, so marking can stop at one already stale.
  mutable bool worldStale_ = true;
  // Most objects never turn, and a leaf's own turn is rarely asked for.
  mutable bool turnStale_ = true;
};

}  // namespace nestfall
