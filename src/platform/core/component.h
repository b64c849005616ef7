#pragma once

#include <memory>

namespace nestfall {

class Engine;
class GameObject;
class Transform;

/// Base of everything attached to a game object. The object owns its components; they live
/// exactly as long as it does.
class Component {
 public:
  explicit Component(GameObject& owner) : owner_(owner) {}
  virtual ~Component() = default;
  Component(const Component&) = delete;
  Component& operator=(const Component&) = delete;

  [[nodiscard]] GameObject& gameObject() const { return owner_; }
  [[nodiscard]] Transform& transform() const;
  [[nodiscard]] Engine& engine() const;
  /// Expires when the owning object is destroyed; what Ref checks.
  [[nodiscard]] std::weak_ptr<void> LifeToken() const;

  /// Called once when the owning object is destroyed, before it leaves the scene.
  virtual void OnDestroy() {}

 private:
  GameObject& owner_;
};

}  // namespace nestfall
