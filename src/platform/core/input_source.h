#pragma once

namespace nestfall {

class Engine;
class Input;

/// Where a frame's input comes from: the window's events, a scripted file, or a test.
class InputSource {
 public:
  virtual ~InputSource() = default;
  /// Applies the events of `frame` to `input`, which has been cleared of last frame's presses.
  virtual void Feed(long frame, Input& input, Engine& engine) = 0;
  /// A script or replay has played all it holds; live sources never finish.
  [[nodiscard]] virtual bool finished() const { return false; }
};

}  // namespace nestfall
