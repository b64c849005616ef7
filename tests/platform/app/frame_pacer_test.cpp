/*
 * Checks how the next frame's deadline follows from the last one, the present time and the rate.
 */
#include "platform/app/frame_pacer.h"

#include <gtest/gtest.h>

namespace nestfall {
namespace {

TEST(FramePacerTest, TheNextFrameIsDueAFrameLaterUnlessTheLoopFellFarBehind) {
  using namespace std::chrono_literals;
  const FramePacer::Clock::time_point start{};
  struct Case {
    const char* name;
    FramePacer::Clock::duration now;
    int rate;
    FramePacer::Clock::duration due;
  };
  // A second over 60 is cut to whole nanoseconds. At 20ms the beat of 16.7ms is kept; 40ms is over
  // a frame past it, so the deadline becomes now.
  for (const Case& c : {
           Case{"early: a frame after the last deadline", 3ms, 60, 16'666'666ns},
           Case{"a little late: still on the old beat", 20ms, 60, 16'666'666ns},
           Case{"more than a frame behind: from now on", 40ms, 60, 40ms},
           Case{"another rate", 1ms, 30, 33'333'333ns},
           Case{"no rate counts as one a second", 1ms, 0, 1s},
       }) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(FramePacer::NextDeadline(start, start + c.now, c.rate) - start, c.due);
  }
}

}  // namespace
}  // namespace nestfall
