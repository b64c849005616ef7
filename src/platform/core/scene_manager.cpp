/*
 * Holds scene builders by index and swaps scenes by clearing the world, running the builder,
 * awaking the objects and then announcing the load.
 */
#include "platform/core/scene_manager.h"

#include "platform/core/engine.h"

namespace nestfall {

void SceneManager::Register(int index, std::string name, Builder builder) {
  scenes_[index] = {std::move(name), std::move(builder)};
}

std::string SceneManager::activeSceneName() const {
  const auto scene = scenes_.find(active_);
  return scene == scenes_.end() ? "" : scene->second.name;
}

void SceneManager::ApplyPendingLoad(Engine& engine) {
  if (!pending_) return;
  const int index = *pending_;
  // Cleared before loading, so a request made while the new scene is being built stays pending for
  // the next call.
  pending_.reset();
  LoadNow(engine, index);
}

void SceneManager::LoadNow(Engine& engine, int index) {
  const auto scene = scenes_.find(index);
  if (scene == scenes_.end()) {
    engine.log().Line("LoadScene: there is no scene " + std::to_string(index));
    return;
  }
  engine.world().DestroyAllExceptSurvivors();
  active_ = index;
  scene->second.builder(engine);
  engine.world().AwakeAll();
  engine.NotifySceneLoaded();
}

}  // namespace nestfall
