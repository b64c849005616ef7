#pragma once

#include <cstddef>
#include <functional>
#include <vector>

namespace nestfall {

/// A short script of waits and steps, run by the scheduler in scaled time:
///   StartSequence().Wait(0.5f).Then([this] { ShowStar(1); }).Wait(0.3f).Then(...);
/// A wait starts counting when the sequence reaches it.
class Sequence {
 public:
  /// Waits this many seconds of scaled time (so a time scale of 0 holds the sequence).
  Sequence& Wait(float seconds);
  /// Waits until the next frame's sequence pass.
  Sequence& WaitFrame();
  Sequence& Then(std::function<void()> step);

  /// Runs the steps that are due; true when the sequence has finished. `stillOwned` is asked
  /// after every step, since a step may destroy the sequence's owner.
  bool Advance(double now, long frame, const std::function<bool()>& stillOwned);

 private:
  enum class Kind { kWaitSeconds, kWaitFrame, kStep };
  struct Entry {
    Kind kind;
    float seconds = 0;
    std::function<void()> step;
  };
  std::vector<Entry> entries_;
  std::size_t next_ = 0;
  bool waiting_ = false;
  double resumeAt_ = 0;
  long resumeFrame_ = 0;
};

}  // namespace nestfall
