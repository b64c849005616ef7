#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "platform/core/vector3.h"

namespace nestfall {

/// The keys and gamepad buttons the game reads, whichever device they come from: the arrows
/// (and A/D for left and right) or the pad's stick and cross, Space or the pad's A to fire,
/// Enter to press the focused button, the pad's Start to pause, Tab, the right mouse button or
/// the pad's X to swap the cannon's eggs.
enum class Control { kLeft, kRight, kUp, kDown, kFire, kConfirm, kPause, kSwap };
inline constexpr std::size_t kControlCount = 8;

/// The names scripts and replays use for the controls, in the order of Control.
inline constexpr std::array<std::string_view, kControlCount> kControlNames{
    "left", "right", "up", "down", "fire", "confirm", "pause", "swap"};
[[nodiscard]] std::optional<Control> ControlNamed(std::string_view name);
[[nodiscard]] inline std::string_view NameOf(Control control) {
  return kControlNames[static_cast<std::size_t>(control)];
}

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
  /// The back key (Escape on a desktop, the back button on a phone, B on a gamepad) was let go
  /// in this frame: it acts on release, as on every platform.
  [[nodiscard]] bool backKeyDown() const { return backKeyDown_; }

  /// A control is held from its press to its release; went down and went up are this frame's.
  [[nodiscard]] bool held(Control control) const { return Of(held_, control); }
  [[nodiscard]] bool wentDown(Control control) const { return Of(wentDown_, control); }
  [[nodiscard]] bool wentUp(Control control) const { return Of(wentUp_, control); }
  /// The window lost the focus or was minimised this frame.
  [[nodiscard]] bool focusLost() const { return focusLost_; }
  /// Text typed this frame (UTF-8), for a screen that asks for some, and how many times the
  /// player took a character back.
  [[nodiscard]] const std::string& typed() const { return typed_; }
  [[nodiscard]] int erased() const { return erased_; }

  // Fed by the input source in the first step of each frame.
  void BeginFrame() {
    pointerDown_ = pointerUp_ = backKeyDown_ = focusLost_ = false;
    wentDown_ = {};
    wentUp_ = {};
    typed_.clear();
    erased_ = 0;
  }
  void Type(std::string_view text) { typed_ += text; }
  void Erase() { ++erased_; }
  void PressPointer(Vector2 at);
  void MovePointer(Vector2 to);
  void ReleasePointer(Vector2 at);
  void SetTouches(int count, Vector2 first) {
    touchCount_ = count;
    firstTouch_ = first;
  }
  void PressBackKey() { backKeyDown_ = true; }
  void PressControl(Control control) {
    Set(held_, control, true);
    Set(wentDown_, control, true);
  }
  void ReleaseControl(Control control) {
    Set(held_, control, false);
    Set(wentUp_, control, true);
  }
  void LoseFocus() { focusLost_ = true; }

 private:
  using Flags = std::array<bool, kControlCount>;
  static bool Of(const Flags& flags, Control control) {
    return flags[static_cast<std::size_t>(control)];
  }
  static void Set(Flags& flags, Control control, bool value) {
    flags[static_cast<std::size_t>(control)] = value;
  }

  bool pointerDown_ = false;
  bool pointerUp_ = false;
  bool pointerHeld_ = false;
  bool backKeyDown_ = false;
  bool focusLost_ = false;
  std::string typed_;
  int erased_ = 0;
  Vector3 mousePosition_;
  int touchCount_ = 0;
  Vector2 firstTouch_;
  Flags held_{};
  Flags wentDown_{};
  Flags wentUp_{};
};

inline std::optional<Control> ControlNamed(std::string_view name) {
  for (std::size_t i = 0; i < kControlCount; ++i) {
    if (kControlNames[i] == name) return static_cast<Control>(i);
  }
  return std::nullopt;
}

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
