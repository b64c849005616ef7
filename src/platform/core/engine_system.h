#pragma once

namespace nestfall {

class Engine;

/// A service that takes part in the frame loop: the UI event system, physics, the renderer,
/// audio. Systems run in the order they were added.
class EngineSystem {
 public:
  virtual ~EngineSystem() = default;
  /// Step 1, after the input source has fed this frame's input.
  virtual void OnInput(Engine&) {}
  /// Still step 1, once every system has had OnInput: a system that keeps the frame's input from
  /// the scripts (a screen over the game) takes it here.
  virtual void OnInputHandled(Engine&) {}
  /// Step 2, with this frame's scaled time.
  virtual void OnPhysics(Engine&, float /*scaledDeltaSeconds*/) {}
  /// After a scene has been built and awoken.
  virtual void OnSceneLoaded(Engine&) {}
  /// Step 7.
  virtual void OnRender(Engine&) {}
};

}  // namespace nestfall
