#pragma once

#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <utility>

namespace nestfall {

/// A value made the first time it is read, from any thread, once. Copies share it, so a copy
/// taken before the value is made reads the same one. An empty one (made with no maker) holds
/// nothing; ask before reading.
template <class T>
class MadeWhenRead {
 public:
  MadeWhenRead() = default;
  explicit MadeWhenRead(std::function<T()> make) : shared_(std::make_shared<Shared>()) {
    shared_->make = std::move(make);
  }

  [[nodiscard]] explicit operator bool() const { return shared_ != nullptr; }

  [[nodiscard]] const T& Get() const {
    std::call_once(shared_->once, [this] {
      shared_->value = shared_->make();
      shared_->make = nullptr;
      shared_->made.store(true, std::memory_order_release);
    });
    return shared_->value;
  }
  /// Whether the value exists yet (reading it makes it).
  [[nodiscard]] bool made() const { return shared_->made.load(std::memory_order_acquire); }

 private:
  struct Shared {
    std::once_flag once;
    std::function<T()> make;
    T value;
    std::atomic<bool> made{false};
  };
  std::shared_ptr<Shared> shared_;
};

}  // namespace nestfall
