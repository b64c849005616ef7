/*
 * Turns window events, which may come many to a frame, into calls on Input that fit one frame at a
 * time. The finger methods fold several fingers into one pointer and queue its presses, moves and
 * releases; Apply drains that queue as far as the frame allows, then the back key, the focus loss
 * and the controls, and reports the touches last.
 */
#include "platform/input/pointer_event_queue.h"

#include <algorithm>
#include <array>

#include "platform/core/input.h"

namespace nestfall {

void PointerEventQueue::FingerDown(std::int64_t finger, Vector2 at) {
  fingers_[finger] = at;
  // Fingers that join while a primary one is down stay touches, even after it lifts; the next
  // primary is a finger that comes down later.
  if (primaryFinger_) return;
  primaryFinger_ = finger;
  pending_.push_back({Kind::kPress, at});
}

void PointerEventQueue::FingerMove(std::int64_t finger, Vector2 to) {
  if (auto found = fingers_.find(finger); found != fingers_.end()) found->second = to;
  if (primaryFinger_ == finger) pending_.push_back({Kind::kMove, to});
}

void PointerEventQueue::FingerUp(std::int64_t finger, Vector2 at) {
  fingers_.erase(finger);
  if (primaryFinger_ != finger) return;
  primaryFinger_.reset();
  pending_.push_back({Kind::kRelease, at});
}

void PointerEventQueue::Apply(Input& input) {
  while (!pending_.empty()) {
    const Event event = pending_.front();
    // The event stays at the front and everything behind it waits too, so order is kept: press,
    // release, press gives the first two now and the last press in a later frame.
    if ((event.kind == Kind::kPress && input.pointerDown()) ||
        (event.kind == Kind::kRelease && input.pointerUp())) {
      break;
    }
    pending_.pop_front();
    switch (event.kind) {
      case Kind::kPress:
        input.PressPointer(event.at);
        break;
      case Kind::kMove:
        input.MovePointer(event.at);
        break;
      case Kind::kRelease:
        input.ReleasePointer(event.at);
        break;
    }
  }
  if (backKey_) input.PressBackKey();
  backKey_ = false;
  if (focusLost_) input.LoseFocus();
  focusLost_ = false;
  ApplyControls(input);

  if (!fingers_.empty()) {
    // The primary finger is in the map for as long as it is set, so find succeeds. Without one,
    // the lowest finger id gives the position.
    const auto primary = primaryFinger_ ? fingers_.find(*primaryFinger_) : fingers_.begin();
    input.SetTouches(static_cast<int>(fingers_.size()), primary->second);
  }
}

void PointerEventQueue::ApplyControls(Input& input) {
  std::array<bool, kControlCount> pressed{};
  std::array<bool, kControlCount> released{};
  std::deque<ControlEvent> later;
  for (const ControlEvent& event : controls_) {
    const auto at = static_cast<std::size_t>(event.control);
    // A control already pressed or released this frame waits, and so does all that follows it.
    bool& done = event.down ? pressed[at] : released[at];
    const bool waiting = std::any_of(later.begin(), later.end(), [&](const ControlEvent& e) {
      return e.control == event.control;
    });
    if (done || waiting) {
      later.push_back(event);
      continue;
    }
    done = true;
    // A press of a control already held makes no call, yet it uses up the frame's press for that
    // control.
    if (event.down) {
      if (!input.held(event.control)) input.PressControl(event.control);
    } else if (input.held(event.control)) {
      input.ReleaseControl(event.control);
    }
  }
  controls_ = std::move(later);
}

}  // namespace nestfall
