/*
 * Spaces frames by carrying one deadline forward from frame to frame, so small oversleeps do not
 * add up, and sleeps only while that deadline is still ahead.
 */
#include "platform/app/frame_pacer.h"

#include <algorithm>
#include <thread>

#if defined(__linux__)
#include <ctime>
#endif

namespace nestfall {
namespace {

void SleepUntil(FramePacer::Clock::time_point deadline) {
#if defined(__linux__)
  // The steady clock is the monotonic clock here: one absolute sleep, woken at the deadline,
  // however many signals come in between.
  const auto since = deadline.time_since_epoch();
  const auto seconds = std::chrono::duration_cast<std::chrono::seconds>(since);
  timespec until{};
  until.tv_sec = static_cast<time_t>(seconds.count());
  until.tv_nsec = static_cast<long>(std::chrono::nanoseconds(since - seconds).count());
  while (clock_nanosleep(CLOCK_MONOTONIC, TIMER_ABSTIME, &until, nullptr) != 0) {
  }
#else
  std::this_thread::sleep_until(deadline);
#endif
}

}  // namespace

// At 50 frames a second the period is 20 ms. A deadline of 100 ms gives 120 ms even when it is
// already 135 ms, so the late frame starts at once and the schedule holds; at 150 ms, past 140 ms,
// the schedule restarts from now.
FramePacer::Clock::time_point FramePacer::NextDeadline(Clock::time_point deadline,
                                                       Clock::time_point now, int rate) {
  const auto period = std::chrono::duration_cast<Clock::duration>(
      std::chrono::duration<double>(1.0 / std::max(rate, 1)));
  const Clock::time_point next = deadline + period;
  return now > next + period ? now : next;
}

void FramePacer::WaitForNextFrame(int rate) {
  const Clock::time_point now = Clock::now();
  deadline_ = NextDeadline(deadline_, now, rate);
  if (deadline_ > now) SleepUntil(deadline_);
}

}  // namespace nestfall
