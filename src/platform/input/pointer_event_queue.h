#pragma once

#include <cstdint>
#include <deque>
#include <map>
#include <optional>

#include "platform/core/input.h"
#include "platform/core/vector3.h"

namespace nestfall {

/// The window's pointer and key events, waiting to become frames of Input. The left mouse
/// button and the first finger down are the primary pointer; further fingers only count as
/// touches. A frame takes at most one press and one release of the pointer and of each control,
/// so a tap quicker than a frame is seen as a press in one frame and a release in a later one,
/// never lost.
/// Positions are pixels, origin bottom-left, y up.
class PointerEventQueue {
 public:
  void MouseDown(Vector2 at) { pending_.push_back({Kind::kPress, at}); }
  void MouseMove(Vector2 to) { pending_.push_back({Kind::kMove, to}); }
  void MouseUp(Vector2 at) { pending_.push_back({Kind::kRelease, at}); }
  void FingerDown(std::int64_t finger, Vector2 at);
  void FingerMove(std::int64_t finger, Vector2 to);
  void FingerUp(std::int64_t finger, Vector2 at);
  void BackKey() { backKey_ = true; }
  void ControlDown(Control control) { controls_.push_back({control, true}); }
  void ControlUp(Control control) { controls_.push_back({control, false}); }
  void FocusLost() { focusLost_ = true; }

  /// Moves the events that fit in one frame into `input`, which the engine has cleared of last
  /// frame's presses. With no finger down, touches are left to `input`'s other sources.
  void Apply(Input& input);

  [[nodiscard]] bool empty() const {
    return pending_.empty() && controls_.empty() && !backKey_ && !focusLost_;
  }

 private:
  enum class Kind { kPress, kMove, kRelease };
  struct Event {
    Kind kind;
    Vector2 at;
  };

  struct ControlEvent {
    Control control;
    bool down;
  };
  void ApplyControls(Input& input);

  std::deque<Event> pending_;
  std::deque<ControlEvent> controls_;
  bool backKey_ = false;
  bool focusLost_ = false;
  std::map<std::int64_t, Vector2> fingers_;
  std::optional<std::int64_t> primaryFinger_;
};

}  // namespace nestfall
