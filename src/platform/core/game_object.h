#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/ref.h"
#include "platform/core/transform.h"

namespace nestfall {

class Engine;
class World;

/// One address per component type, telling the types apart without comparing their names.
template <class T>
inline constexpr char kComponentTypeTag = 0;

/// A named object of the scene with a transform and components. The world owns every object;
/// keep a Ref<GameObject> (RefTo) to refer to one across frames.
class GameObject {
 public:
  GameObject(World& world, std::string name, std::uint64_t serial);
  ~GameObject();
  GameObject(const GameObject&) = delete;
  GameObject& operator=(const GameObject&) = delete;

  [[nodiscard]] World& world() const { return world_; }
  [[nodiscard]] Engine& engine() const;
  [[nodiscard]] Transform& transform() { return transform_; }
  [[nodiscard]] const Transform& transform() const { return transform_; }

  [[nodiscard]] const std::string& name() const { return name_; }
  void SetName(std::string name) { name_ = std::move(name); }
  [[nodiscard]] int layer() const { return layer_; }
  void SetLayer(int layer) { layer_ = layer; }

  [[nodiscard]] bool activeSelf() const { return activeSelf_; }
  [[nodiscard]] bool activeInHierarchy() const;
  /// Shows or hides the object with its children; a first activation runs pending Awake steps.
  void SetActive(bool active);

  /// False once the object has been destroyed (at once, or at the flush of a deferred destroy).
  [[nodiscard]] bool alive() const { return alive_; }
  /// Keeps this object, with its children, through scene loads.
  void DontDestroyOnLoad() { survivesSceneLoad_ = true; }
  [[nodiscard]] bool survivesSceneLoad() const { return survivesSceneLoad_; }
  /// Increases with every object made; the tie-breaker for drawing order.
  [[nodiscard]] std::uint64_t serial() const { return serial_; }

  /// Constructs a T(owner, args...) on this object. Behaviours added here are awoken by the
  /// instantiation or scene load that is building the object, or before their first Start.
  template <class T, class... Args>
  T& AddComponent(Args&&... args) {
    auto component = std::make_unique<T>(*this, std::forward<Args>(args)...);
    T& added = *component;
    components_.push_back(std::move(component));
    found_.clear();
    Register(added);
    return added;
  }

  /// The first component that is a T (derived types included), or nullptr. Use the pointer
  /// within the current call; keep a Ref to hold on to it.
  template <class T>
  [[nodiscard]] T* GetComponent() const {
    // Components are only ever added, so each type's answer is worked out once.
    const void* tag = &kComponentTypeTag<T>;
    for (const FoundComponent& found : found_) {
      if (found.type == tag) return static_cast<T*>(found.component);
    }
    T* match = nullptr;
    for (const auto& component : components_) {
      if ((match = dynamic_cast<T*>(component.get()))) break;
    }
    found_.push_back({tag, match});
    return match;
  }

  [[nodiscard]] const std::vector<std::unique_ptr<Component>>& components() const {
    return components_;
  }

  [[nodiscard]] std::weak_ptr<void> LifeToken() const { return life_; }

 private:
  friend class World;
  void Register(Component& component);

  World& world_;
  std::string name_;
  std::uint64_t serial_;
  int layer_ = 0;
  bool activeSelf_ = true;
  bool alive_ = true;
  bool destroyAtEndOfFrame_ = false;
  bool survivesSceneLoad_ = false;
  Transform transform_{*this};
  std::vector<std::unique_ptr<Component>> components_;
  struct FoundComponent {
    const void* type;
    void* component;  // a T* for the T of `type`, or nullptr
  };
  mutable std::vector<FoundComponent> found_;
  std::shared_ptr<int> life_ = std::make_shared<int>(0);
};

}  // namespace nestfall
