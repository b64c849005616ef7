#pragma once

namespace nestfall {

/// The frame clock. Scaled time drives the game; unscaled time drives the frame loop.
struct GameTime {
  /// Delayed calls and waits this close to their moment count as due, so that a delay that is a
  /// whole number of fixed frames ends on that frame despite rounding.
  static constexpr double kDueTolerance = 1e-6;

  /// The global time scale; 0 stops scaled time, physics, delayed calls and sequences.
  float timeScale = 1;
  /// Frames per second that the window loop is capped at.
  int targetFrameRate = 60;

  [[nodiscard]] float deltaTime() const { return deltaTime_; }
  [[nodiscard]] float unscaledDeltaTime() const { return unscaledDeltaTime_; }
  /// Scaled seconds since the engine started.
  [[nodiscard]] double time() const { return time_; }
  [[nodiscard]] double unscaledTime() const { return unscaledTime_; }
  /// The number of the frame being run, counted from 0.
  [[nodiscard]] long frameCount() const { return frameCount_; }

  /// Called by the engine at the start of every frame with that frame's real length.
  void BeginFrame(float realDeltaSeconds) {
    ++frameCount_;
    unscaledDeltaTime_ = realDeltaSeconds;
    deltaTime_ = realDeltaSeconds * timeScale;
    time_ += deltaTime_;
    unscaledTime_ += realDeltaSeconds;
  }

 private:
  float deltaTime_ = 0;
  float unscaledDeltaTime_ = 0;
  double time_ = 0;
  double unscaledTime_ = 0;
  long frameCount_ = -1;
};

}  // namespace nestfall
