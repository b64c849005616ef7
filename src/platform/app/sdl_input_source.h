#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/input_source.h"
#include "platform/core/vector3.h"
#include "platform/input/pointer_event_queue.h"
#include "platform/render/sdl_handle.h"

struct SDL_KeyboardEvent;

namespace nestfall {

class Window;

/// The window's events as the game's input: the left mouse button or the first touch is the
/// primary pointer; Escape, the phone's back button and a pad's B are the back key, which counts
/// when it is let go; the keys and a pad's buttons and left stick are the controls; losing the
/// focus or being minimised is a focus loss; F11 and Alt+Enter switch full screen; closing the
/// window quits, and resizing changes the screen size.
class SdlInputSource : public InputSource {
 public:
  /// Reads the events of `window`, which must outlive the source. When `script` is given, its
  /// events are played too; when it is `scriptOnly` (a replay), the player's own input waits
  /// until the script has finished.
  explicit SdlInputSource(Window& window, std::unique_ptr<InputSource> script = nullptr,
                          bool scriptOnly = false);
  ~SdlInputSource() override;

  void Feed(long frame, Input& input, Engine& engine) override;

 private:
  struct StickHalf {
    bool pressed = false;
  };

  void Poll(Engine& engine);
  void OnKey(const SDL_KeyboardEvent& key);
  /// A press or release of one of the back keys, `held` being that key's own state.
  void BackKey(bool down, bool& held);
  static std::optional<Control> ControlForKey(int key);
  void OpenPad(int deviceIndex);
  void ClosePad(int instanceId);
  void OnPadButton(int button, bool down);
  void QueueControl(Control control, bool down);
  void OnPadAxis(int axis, int value);
  Vector2 WindowToPixel(float x, float y) const;
  Vector2 TouchToPixel(float x, float y) const;

  Window& window_;
  std::unique_ptr<InputSource> script_;
  PointerEventQueue queue_;
  /// Text typed and characters taken back since the last frame.
  std::string typed_;
  int erased_ = 0;
  std::vector<SdlHandle<SDL_GameController>> pads_;
  bool padsStarted_ = false;
  bool scriptOnly_ = false;
  bool backKeyHeld_ = false;
  bool padBackHeld_ = false;
  StickHalf stickLeft_;
  StickHalf stickRight_;
  StickHalf stickUp_;
  StickHalf stickDown_;
};

}  // namespace nestfall
