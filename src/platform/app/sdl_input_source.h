#pragma once

#include <memory>

#include "platform/core/input_source.h"
#include "platform/core/vector3.h"
#include "platform/input/pointer_event_queue.h"

namespace nestfall {

class Window;

/// The window's events as the game's input: the left mouse button or the first touch is the
/// primary pointer, Escape and the phone's back button are the back key, closing the window
/// quits, and resizing changes the screen size.
class SdlInputSource : public InputSource {
 public:
  /// Reads the events of `window`, which must outlive the source. When `script` is given, its
  /// events are played too (a replay in a window).
  explicit SdlInputSource(Window& window, std::unique_ptr<InputSource> script = nullptr);
  ~SdlInputSource() override;

  void Feed(long frame, Input& input, Engine& engine) override;

 private:
  void Poll(Engine& engine);
  Vector2 WindowToPixel(float x, float y) const;
  Vector2 TouchToPixel(float x, float y) const;

  Window& window_;
  std::unique_ptr<InputSource> script_;
  PointerEventQueue queue_;
};

}  // namespace nestfall
