/*
 * Advances the game one frame at a time, passing control through the clock, input, systems, world,
 * scheduler and scene manager in a fixed order. At each hook the systems run in the order they
 * were added, so that order decides which acts first. A state dump joins a few engine values with
 * what the registered reporters add.
 */
#include "platform/core/engine.h"

namespace nestfall {

Engine::Engine(EngineOptions options)
    : options_(std::move(options)),
      random_(options_.seed),
      resources_(options_.assetDir),
      world_(std::make_unique<World>(*this)),
      screenWidth_(options_.screenWidth),
      screenHeight_(options_.screenHeight) {
  log_.SetEchoToStderr(options_.logToStderr);
}

Engine::~Engine() {
  // Objects go first, while the systems their components talk to are still there.
  world_.reset();
  // The lookup cache holds raw pointers into systems_, so it is emptied before the systems they
  // point to are destroyed.
  foundSystems_.clear();
  systems_.clear();
}

void Engine::Step(float realDeltaSeconds) {
  time_.BeginFrame(realDeltaSeconds);

  input_.BeginFrame();
  if (inputSource_) inputSource_->Feed(time_.frameCount(), input_, *this);
  for (const auto& system : systems_) system->OnInput(*this);
  for (const auto& system : systems_) system->OnInputHandled(*this);

  for (const auto& system : systems_) system->OnPhysics(*this, time_.deltaTime());

  world_->RunStartAndUpdate();
  scheduler_.Run(*world_);
  world_->RunLateUpdate();

  world_->FlushEndOfFrame();
  scenes_.ApplyPendingLoad(*this);

  for (const auto& system : systems_) system->OnRender(*this);
}

void Engine::RunFrames(long frames) {
  // Quitting is checked between frames, so a frame that requests it still runs to its end.
  for (long frame = 0; frame < frames && !quitRequested_; ++frame) Step(kFixedFrameSeconds);
}

void Engine::SetStateReporter(std::string id, StateReporter reporter) {
  for (auto& [existing, current] : stateReporters_) {
    if (existing == id) {
      current = std::move(reporter);
      return;
    }
  }
  stateReporters_.emplace_back(std::move(id), std::move(reporter));
}

Json Engine::DumpState() {
  Json state = Json::MakeObject();
  // frameCount() starts at -1, so adding 1 gives the frames begun: 0 before any Step, 3 after
  // three.
  state["frame"] = time_.frameCount() + 1;
  state["scene"] = scenes_.activeSceneIndex();
  state["sceneName"] = scenes_.activeSceneName();
  state["timeScale"] = time_.timeScale;
  state["time"] = time_.time();
  state["liveObjects"] = world_->liveObjectCount();
  for (const auto& [id, reporter] : stateReporters_) reporter(state);
  return state;
}

void Engine::NotifySceneLoaded() {
  for (const auto& system : systems_) system->OnSceneLoaded(*this);
}

}  // namespace nestfall
