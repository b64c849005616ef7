#pragma once

#include <functional>
#include <map>
#include <optional>
#include <string>

namespace nestfall {

class Engine;

/// The game's scenes by index. A scene is a builder that makes its objects; loading one destroys
/// every object not marked to survive, then builds and awakes the new scene.
class SceneManager {
 public:
  using Builder = std::function<void(Engine&)>;

  void Register(int index, std::string name, Builder builder);
  [[nodiscard]] bool Has(int index) const { return scenes_.contains(index); }
  /// Asks for a load at the end of the current frame; the last request of a frame wins.
  void LoadScene(int index) { pending_ = index; }
  [[nodiscard]] int activeSceneIndex() const { return active_; }
  [[nodiscard]] std::string activeSceneName() const;
  [[nodiscard]] bool loadPending() const { return pending_.has_value(); }

  /// Carries out a requested load; the engine calls it at the end of the frame.
  void ApplyPendingLoad(Engine& engine);
  /// Loads a scene at once; for start-up and tests, outside the frame loop.
  void LoadNow(Engine& engine, int index);

 private:
  struct Scene {
    std::string name;
    Builder builder;
  };
  std::map<int, Scene> scenes_;
  std::optional<int> pending_;
  int active_ = -1;
};

}  // namespace nestfall
