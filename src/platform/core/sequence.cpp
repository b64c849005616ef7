/*
 * Records a script of waits and steps and plays it back through the cursor next_. The builder
 * calls append entries; Advance resumes at the cursor on each call and runs steps until a wait or
 * the end stops it.
 */
#include "platform/core/sequence.h"

#include "platform/core/game_time.h"

namespace nestfall {

Sequence& Sequence::Wait(float seconds) {
  entries_.push_back({Kind::kWaitSeconds, seconds, {}});
  return *this;
}

Sequence& Sequence::WaitFrame() {
  entries_.push_back({Kind::kWaitFrame, 0, {}});
  return *this;
}

Sequence& Sequence::Then(std::function<void()> step) {
  entries_.push_back({Kind::kStep, 0, std::move(step)});
  return *this;
}

bool Sequence::Advance(double now, long frame, const std::function<bool()>& stillOwned) {
  if (waiting_) {
    const Entry& wait = entries_[next_];
    const bool due = wait.kind == Kind::kWaitSeconds ? now + GameTime::kDueTolerance >= resumeAt_
                                                     : frame >= resumeFrame_;
    if (!due) return false;
    waiting_ = false;
    ++next_;
  }
  while (next_ < entries_.size()) {
    Entry& entry = entries_[next_];
    switch (entry.kind) {
      case Kind::kStep:
        ++next_;
        entry.step();
        if (!stillOwned()) return true;
        break;
      case Kind::kWaitSeconds:
        waiting_ = true;
        // Counts from this pass, not from when the previous wait fell due: a 0.3 wait reached at
        // 1.52 ends at 1.82, even if the last was due at 1.5.
        resumeAt_ = now + entry.seconds;
        return false;
      case Kind::kWaitFrame:
        waiting_ = true;
        resumeFrame_ = frame + 1;
        return false;
    }
  }
  return true;
}

}  // namespace nestfall
