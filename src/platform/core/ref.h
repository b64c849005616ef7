#pragma once

#include <cassert>
#include <cstddef>
#include <memory>
#include <type_traits>

namespace nestfall {

/// A non-owning handle to a game object or one of its components. It reads as empty once the
/// object has been destroyed, so scripts may keep it across frames.
template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}
  Ref(T* target, std::weak_ptr<void> life) : target_(target), life_(std::move(life)) {}

  template <class U>
  requires std::is_convertible_v<U*, T*> Ref(const Ref<U>& other)
      : target_(other.target_), life_(other.life_) {}

  /// The target, or nullptr once its object is gone. Use the result within the current call.
  [[nodiscard]] T* Get() const { return life_.expired() ? nullptr : target_; }
  T* operator->() const {
    T* target = Get();
    assert(target && "dereferenced an empty Ref");
    return target;
  }
  T& operator*() const { return *operator->(); }
  explicit operator bool() const { return Get() != nullptr; }
  [[nodiscard]] bool operator==(const Ref& other) const { return Get() == other.Get(); }
  [[nodiscard]] bool operator==(std::nullptr_t) const { return Get() == nullptr; }
  void Reset() { *this = Ref(); }

 private:
  template <class U>
  friend class Ref;
  T* target_ = nullptr;
  std::weak_ptr<void> life_;
};

/// A handle to anything that lives as long as a game object (the object or its components).
template <class T>
[[nodiscard]] Ref<T> RefTo(T& target) {
  return Ref<T>(&target, target.LifeToken());
}
template <class T>
[[nodiscard]] Ref<T> RefTo(T* target) {
  return target ? RefTo(*target) : Ref<T>();
}

}  // namespace nestfall
