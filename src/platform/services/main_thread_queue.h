#pragma once

#include <functional>
#include <utility>
#include <vector>

namespace nestfall {

/// Callbacks that services hand back to the game, run on the main thread at the start of the
/// next frame, before input reaches the scripts.
class MainThreadQueue {
 public:
  void Post(std::function<void()> callback) { pending_.push_back(std::move(callback)); }

  /// Runs what was posted before this call; callbacks posted meanwhile wait for the next one.
  void RunPending() {
    std::vector<std::function<void()>> due;
    due.swap(pending_);
    for (auto& callback : due) callback();
  }
  [[nodiscard]] bool empty() const { return pending_.empty(); }

 private:
  std::vector<std::function<void()>> pending_;
};

}  // namespace nestfall
