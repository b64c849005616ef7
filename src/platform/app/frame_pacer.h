#pragma once

#include <chrono>

namespace nestfall {

/// Keeps the window's frames to a rate: one sleep a frame until the next is due, on the
/// monotonic clock, so a frame costs the machine no more than its own work.
class FramePacer {
 public:
  using Clock = std::chrono::steady_clock;

  explicit FramePacer(Clock::time_point start) : deadline_(start) {}

  /// When the next frame is due after the one due at `deadline`, `rate` frames a second, it
  /// being `now`: a frame later, or from now on when more than a frame behind, so a stall is
  /// not made up for by a rush of frames.
  [[nodiscard]] static Clock::time_point NextDeadline(Clock::time_point deadline,
                                                      Clock::time_point now, int rate);

  /// Sleeps until the next frame is due.
  void WaitForNextFrame(int rate);

 private:
  Clock::time_point deadline_;
};

}  // namespace nestfall
