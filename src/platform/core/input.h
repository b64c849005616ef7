#pragma once

#include "platform/core/vector3.h"

namespace nestfall {

/// What the player did this frame. Positions are pixels with the origin at the bottom-left of
/// the screen, y up. The primary pointer is the left mouse button or the first touch.
class Input {
 public:
  [[nodiscard]] bool pointerDown() const { return pointerDown_; }
  [[nodiscard]] bool pointerUp() const { return pointerUp_; }
  [[nodiscard]] bool pointerHeld() const { return pointerHeld_; }
  [[nodiscard]] Vector3 mousePosition() const { return mousePosition_; }
  [[nodiscard]] int touchCount() const { return touchCount_; }
  [[nodiscard]] Vector2 firstTouchPosition() const { return firstTouch_; }
  /// The back key: Escape on a desktop, the back button on a phone.
  [[nodiscard]] bool backKeyDown() const { return backKeyDown_; }

  // Fed by the input source in the first step of each frame.
  void BeginFrame() { pointerDown_ = pointerUp_ = backKeyDown_ = false; }
  void PressPointer(Vector2 at);
  void MovePointer(Vector2 to);
  void ReleasePointer(Vector2 at);
  void SetTouches(int count, Vector2 first) {
    touchCount_ = count;
    firstTouch_ = first;
  }
  void PressBackKey() { backKeyDown_ = true; }

 private:
  bool pointerDown_ = false;
  bool pointerUp_ = false;
  bool pointerHeld_ = false;
  bool backKeyDown_ = false;
  Vector3 mousePosition_;
  int touchCount_ = 0;
  Vector2 firstTouch_;
};

inline void Input::PressPointer(Vector2 at) {
  pointerDown_ = true;
  pointerHeld_ = true;
  mousePosition_ = {at.x, at.y, 0};
}

inline void Input::MovePointer(Vector2 to) { mousePosition_ = {to.x, to.y, 0}; }

inline void Input::ReleasePointer(Vector2 at) {
  pointerUp_ = true;
  pointerHeld_ = false;
  mousePosition_ = {at.x, at.y, 0};
}

}  // namespace nestfall
